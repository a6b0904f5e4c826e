// The round trip through the solution: a known pen transfer gives the pen positions at the four
// crosses, the solution fits them, and the solved calibration must put every corner back on its
// line 20 pixels inside the screen edges, within the 1 % resolution of the gain and a pixel or two
// of truncation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/corner_solution.h"
#include "calibration/touch_acceptance.h"
#include "math/normalization.h"
#include "tests/math/screen_state.h"

namespace {

// Where the panel reports a touch at pixel (x, y): shifted, stretched about the screen's centre
// by a per-mille factor, and skewed by the other axis. Rounded to the nearest pixel.
struct Transfer {
  const char* name;
  std::int32_t shift_x, shift_y;
  std::int32_t stretch_x, stretch_y;  // per mille
  std::int32_t skew_x, skew_y;        // per mille of the other axis's distance from the centre
};

std::int32_t per_mille(std::int64_t distance, std::int32_t factor) {
  const std::int64_t scaled = distance * factor;
  return static_cast<std::int32_t>((scaled >= 0 ? scaled + 500 : scaled - 500) / 1000);
}

std::int32_t distance(std::int32_t a, std::int32_t b) {
  return a > b ? a - b : b - a;
}

struct Screen {
  std::int32_t width, height;
};

struct Case {
  Screen screen;
  Transfer transfer;
};

const Screen kScreens[] = {{1024, 600}, {1366, 768}, {800, 480}, {1025, 601}};
const Transfer kTransfers[] = {
    {"Identity", 0, 0, 0, 0, 0, 0},
    {"Offset", 15, -12, 0, 0, 0, 0},
    {"OffsetBack", -9, 14, 0, 0, 0, 0},
    {"Stretch", 0, 0, 30, 25, 0, 0},
    {"Shrink", 0, 0, -30, -35, 0, 0},
    {"Skew", 0, 0, 0, 0, 4, -4},
    {"StretchOffsetSkew", 8, -6, 20, -15, -3, 3},
};

// The transfer model as the solution means it, the gain a signed number of hundredths. For a gain
// of 0 or more this is predict_position exactly; a negative gain, which the solution produces for
// touches spread wider than the crosses (and on some screens from truncation alone), turns into a
// huge unsigned term there, the acceptance test's reading of a stored gain.
std::int32_t signed_model(std::int32_t n, std::int32_t size, std::int32_t offset, std::int32_t gain,
                          std::int32_t gain_div) {
  const std::int64_t m = std::int64_t{offset} - std::int64_t{gain} * n / gain_div - n;
  return static_cast<std::int32_t>(m * size / 1024);
}

class RoundTrip : public testing::TestWithParam<Case> {};

TEST_P(RoundTrip, SolvedCalibrationPutsEveryCornerOnItsLine) {
  const Screen& scr = GetParam().screen;
  const Transfer& t = GetParam().transfer;
  core::CalibrationState s = math_test::identity_state(scr.width, scr.height);

  // The crosses as drawn, and the lines the solution is asked to map them to: the right column
  // counts as width - 20 even where its crosses sit at width - 24.
  const std::int32_t right = scr.width % 10 == 0 ? scr.width - 20 : scr.width - 24;
  const std::int32_t cross_x[4] = {20, 20, right, right};
  const std::int32_t cross_y[4] = {20, scr.height - 20, scr.height - 20, 20};
  const std::int32_t line_x[4] = {20, 20, scr.width - 20, scr.width - 20};
  const std::int32_t line_y[4] = {20, scr.height - 20, scr.height - 20, 20};

  // A model per axis has no cross term, so it cannot take a skew out: each corner keeps the
  // displacement the skew gave it, on top of the solution's own tolerance.
  std::int32_t skew_px_x[4];
  std::int32_t skew_px_y[4];
  for (int k = 0; k < core::kCornerCount; ++k) {
    const std::int32_t dx = cross_x[k] - scr.width / 2;
    const std::int32_t dy = cross_y[k] - scr.height / 2;
    skew_px_x[k] = per_mille(dy, t.skew_x);
    skew_px_y[k] = per_mille(dx, t.skew_y);
    const std::int32_t pen_x = cross_x[k] + t.shift_x + per_mille(dx, t.stretch_x) + skew_px_x[k];
    const std::int32_t pen_y = cross_y[k] + t.shift_y + per_mille(dy, t.stretch_y) + skew_px_y[k];
    s.corner_avg_x[k] = core::normalize_x(s, pen_x);
    s.corner_avg_y[k] = core::normalize_y(s, pen_y);
  }

  ASSERT_EQ(core::solve_gain_offset(s), core::SOLVE_OK);
  EXPECT_EQ(s.calibration.x_gain_div, 100);
  EXPECT_EQ(s.calibration.y_gain_div, 100);

  const std::int32_t tol_x = (scr.width - 40) / 100 + 2;
  const std::int32_t tol_y = (scr.height - 40) / 100 + 2;
  for (int k = 0; k < core::kCornerCount; ++k) {
    const std::int32_t px = signed_model(s.corner_avg_x[k], scr.width, s.calibration.x_offset,
                                         s.calibration.x_gain, s.calibration.x_gain_div);
    const std::int32_t py = signed_model(s.corner_avg_y[k], scr.height, s.calibration.y_offset,
                                         s.calibration.y_gain, s.calibration.y_gain_div);
    if (s.calibration.x_gain >= 0) {
      EXPECT_EQ(core::predict_position(s.corner_avg_x[k], scr.width, s.calibration.x_offset,
                                       s.calibration.x_gain, s.calibration.x_gain_div),
                px)
          << "corner " << k;
    }
    if (s.calibration.y_gain >= 0) {
      EXPECT_EQ(core::predict_position(s.corner_avg_y[k], scr.height, s.calibration.y_offset,
                                       s.calibration.y_gain, s.calibration.y_gain_div),
                py)
          << "corner " << k;
    }
    EXPECT_LE(distance(px, line_x[k]), tol_x + distance(skew_px_x[k], 0))
        << "corner " << k << " x at " << px << ", line " << line_x[k];
    EXPECT_LE(distance(py, line_y[k]), tol_y + distance(skew_px_y[k], 0))
        << "corner " << k << " y at " << py << ", line " << line_y[k];
  }
}

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (const Screen& scr : kScreens) {
    for (const Transfer& t : kTransfers) {
      cases.push_back({scr, t});
    }
  }
  return cases;
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
  return std::to_string(info.param.screen.width) + "x" + std::to_string(info.param.screen.height) +
         info.param.transfer.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, RoundTrip, testing::ValuesIn(all_cases()), case_name);

}  // namespace
