// The worked figures of the calibration arithmetic on the 1024 x 600 tablet, one row each:
// normalisation, the acceptance window and its records, the solution and the range derivation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calibration/corner_solution.h"
#include "calibration/touch_acceptance.h"
#include "math/normalization.h"
#include "store/stored_form.h"
#include "tests/math/screen_state.h"

namespace {

using math_test::tablet_1024x600;
using math_test::waiting_at;

constexpr std::int32_t kRight = 1000;  // right-hand crosses: 1024 is not a multiple of 10
constexpr std::int32_t kBottom = 580;
constexpr std::int32_t kUntouched = -777;  // a corner record no test wrote
constexpr std::int32_t kFailed = -999;     // what a row yields when its status was not OK

core::CalibrationState top_left() {
  return tablet_1024x600();
}
core::CalibrationState bottom_right() {
  return waiting_at(tablet_1024x600(), 4, kRight, kBottom);
}

std::int32_t accept(core::CalibrationState s, std::int32_t x, std::int32_t y) {
  s.pen_x = x;
  s.pen_y = y;
  return core::accept_touch(s);
}

// Walks the pen along one axis from `from` toward `to` (the other axis held at `other`) and
// returns the last coordinate that still passed, or -1 when the first one fails.
std::int32_t last_passing(const core::CalibrationState& s, bool along_x, std::int32_t from,
                          std::int32_t to, std::int32_t other) {
  const std::int32_t dir = from <= to ? 1 : -1;
  std::int32_t last = -1;
  for (std::int32_t p = from; p != to + dir; p += dir) {
    if (accept(s, along_x ? p : other, along_x ? other : p) != 1) {
      break;
    }
    last = p;
  }
  return last;
}

// The stored gain 65534 (a solved -2 after its 16-bit field) with offset 1013 on x.
core::CalibrationState unsigned_gain() {
  core::CalibrationState s = top_left();
  s.calibration.x_gain = 65534;
  s.calibration.x_offset = 1013;
  return s;
}
std::int32_t unsigned_gain_predict(std::int32_t pen_x) {
  const core::CalibrationState s = unsigned_gain();
  return core::predict_position(core::normalize_x(s, pen_x), 1024, s.calibration.x_offset,
                                s.calibration.x_gain, s.calibration.x_gain_div);
}
// What the acceptance test makes of it: the stored 65534 applied as -2.
std::int32_t stored_gain_predict(std::int32_t pen_x) {
  const core::DriverCalibration c = core::applied_calibration(unsigned_gain().calibration);
  return core::predict_applied_position(core::normalize_x(unsigned_gain(), pen_x), 1024, c.x_offset,
                                        c.x_gain, c.x_gain_div);
}
std::int32_t unsigned_gain_highest_below_1023() {
  std::int32_t best = unsigned_gain_predict(0);
  for (std::int32_t x = 1; x < 1023; ++x) {
    const std::int32_t p = unsigned_gain_predict(x);
    best = p > best ? p : best;
  }
  return best;
}

// With y offset 899 the top-left window's upper end falls between two pen rows.
std::int32_t truncation_accept(std::int32_t pen_y) {
  core::CalibrationState s = top_left();
  s.calibration.y_offset = 899;
  return accept(s, 20, pen_y);
}

// One test against a cross at (20, 20) in `step`, every corner record preset. Yields what `pick`
// selects, or kFailed when a record other than the current corner's changed.
enum Pick { RESULT, LAST_X, LAST_Y };
std::int32_t record_after(std::int32_t step, std::int32_t x, std::int32_t y, Pick pick) {
  core::CalibrationState s = waiting_at(tablet_1024x600(), step, 20, 20);
  for (int k = 0; k < core::kCornerCount; ++k) {
    s.corner_last_x[k] = kUntouched;
    s.corner_last_y[k] = kUntouched;
  }
  s.pen_x = x;
  s.pen_y = y;
  const std::int32_t result = core::accept_touch(s);
  const bool waiting = step % 2 == 0 && step <= core::STEP_TOP_RIGHT;
  for (int k = 0; k < core::kCornerCount; ++k) {
    if ((!waiting || k != core::corner_of(step)) &&
        (s.corner_last_x[k] != kUntouched || s.corner_last_y[k] != kUntouched)) {
      return kFailed;
    }
  }
  const int k = waiting ? core::corner_of(step) : 0;
  return pick == RESULT ? result : pick == LAST_X ? s.corner_last_x[k] : s.corner_last_y[k];
}

// Corner averages in corner order (top-left, bottom-left, bottom-right, top-right), solved.
core::CalibrationState solved(const std::int32_t (&ax)[4], const std::int32_t (&ay)[4]) {
  core::CalibrationState s = tablet_1024x600();
  for (int k = 0; k < core::kCornerCount; ++k) {
    s.corner_avg_x[k] = ax[k];
    s.corner_avg_y[k] = ay[k];
  }
  if (core::solve_gain_offset(s) != core::SOLVE_OK) {
    s.calibration.x_gain = s.calibration.x_gain_div = s.calibration.x_offset =
        s.calibration.y_gain = s.calibration.y_gain_div = s.calibration.y_offset = kFailed;
  }
  return s;
}
core::CalibrationState on_cross() {
  return solved({1004, 1004, 24, 24}, {990, 35, 35, 990});
}
core::CalibrationState off_cross() {
  return solved({989, 991, 34, 32}, {973, 52, 43, 982});
}
core::CalibrationState spread() {
  return solved({1014, 1014, 10, 10}, {1007, 18, 18, 1007});
}
std::int32_t predict_x(const core::CalibrationState& s, std::int32_t n) {
  return core::predict_position(n, s.screen_width, s.calibration.x_offset, s.calibration.x_gain,
                                s.calibration.x_gain_div);
}
std::int32_t predict_y(const core::CalibrationState& s, std::int32_t n) {
  return core::predict_position(n, s.screen_height, s.calibration.y_offset, s.calibration.y_gain,
                                s.calibration.y_gain_div);
}

// Last corner records in corner order, the range derived from them.
core::CalibrationState ranged(const std::int32_t (&lx)[4], const std::int32_t (&ly)[4]) {
  core::CalibrationState s = tablet_1024x600();
  for (int k = 0; k < core::kCornerCount; ++k) {
    s.corner_last_x[k] = lx[k];
    s.corner_last_y[k] = ly[k];
  }
  if (core::derive_range(s) != core::RANGE_OK) {
    s.calibration.x_max = s.calibration.x_min = s.calibration.y_max = s.calibration.y_min = kFailed;
  }
  return s;
}
core::CalibrationState range_on_cross() {
  return ranged({1004, 1004, 24, 24}, {990, 35, 35, 990});
}
core::CalibrationState range_off_cross() {
  return ranged({989, 991, 34, 32}, {973, 52, 43, 982});
}

struct Example {
  const char* name;
  std::int32_t (*compute)();
  std::int32_t expected;
};

const Example kExamples[] = {
    // Normalisation: the four crosses and the ends of the axes.
    {"TopLeftCrossX", [] { return core::normalize_x(top_left(), 20); }, 1004},
    {"TopLeftCrossY", [] { return core::normalize_y(top_left(), 20); }, 990},
    {"BottomLeftCrossY", [] { return core::normalize_y(top_left(), kBottom); }, 35},
    {"BottomRightCrossX", [] { return core::normalize_x(top_left(), kRight); }, 24},
    {"LeftEdgeX", [] { return core::normalize_x(top_left(), 0); }, 1024},
    {"SecondPixelX", [] { return core::normalize_x(top_left(), 1); }, 1023},
    {"LastPixelX", [] { return core::normalize_x(top_left(), 1023); }, 1},
    {"PastRightEdgeX", [] { return core::normalize_x(top_left(), 1024); }, 0},
    {"LastPixelY", [] { return core::normalize_y(top_left(), 599); }, 2},
    {"LargestPenY", [] { return core::normalize_y(top_left(), 65535); }, -110822},

    // The identity calibration places the pen on itself, up to truncation.
    {"IdentityPredictsPenX20", [] { return core::predict_position(1004, 1024, 1024, 0, 100); }, 20},
    {"IdentityPredictsPenY20As19", [] { return core::predict_position(990, 600, 1024, 0, 100); },
     19},

    // The window, 40 pixels either way and inclusive, under the identity calibration.
    {"TopLeftHighestPassingX", [] { return last_passing(top_left(), true, 0, 1023, 20); }, 60},
    {"TopLeftHighestPassingY", [] { return last_passing(top_left(), false, 0, 599, 20); }, 61},
    {"TopLeftPenY61IsNormalised920", [] { return core::normalize_y(top_left(), 61); }, 920},
    {"TopLeftPenY62IsNormalised919", [] { return core::normalize_y(top_left(), 62); }, 919},
    {"Normalised919Predicts61", [] { return core::predict_position(919, 600, 1024, 0, 100); }, 61},
    {"BottomRightLowestPassingX",
     [] { return last_passing(bottom_right(), true, 1023, 0, kBottom); }, 960},
    {"BottomRightLowestPassingY",
     [] { return last_passing(bottom_right(), false, 599, 0, kRight); }, 541},
    {"BottomLeftPenY541IsNormalised101", [] { return core::normalize_y(top_left(), 541); }, 101},
    {"BottomLeftPassesAtPenY541",
     [] { return accept(waiting_at(top_left(), 2, 20, kBottom), 20, 541); }, 1},
    {"BottomLeftFailsAtPenY540",
     [] { return accept(waiting_at(top_left(), 2, 20, kBottom), 20, 540); }, 0},

    // Truncation toward zero at the window's end: -21000 / 1024 is -20, not -21.
    {"OffsetY899PenY53IsNormalised934", [] { return core::normalize_y(top_left(), 53); }, 934},
    {"OffsetY899PenY53PredictsMinus20",
     [] { return core::predict_position(934, 600, 899, 0, 100); }, -20},
    {"OffsetY899PenY53Passes", [] { return truncation_accept(53); }, 1},
    {"OffsetY899PenY52IsNormalised936", [] { return core::normalize_y(top_left(), 52); }, 936},
    {"OffsetY899PenY52PredictsMinus21",
     [] { return core::predict_position(936, 600, 899, 0, 100); }, -21},
    {"OffsetY899PenY52Fails", [] { return truncation_accept(52); }, 0},

    // The corner records: a position that passes on both axes in a waiting step, and nothing of
    // one refused on either axis.
    {"PassedRecordsX", [] { return record_after(0, 20, 20, LAST_X); }, 1004},
    {"PassedRecordsY", [] { return record_after(0, 20, 20, LAST_Y); }, 990},
    {"RefusedInXReturns0", [] { return record_after(0, 200, 20, RESULT); }, 0},
    {"RefusedInXLeavesX", [] { return record_after(0, 200, 20, LAST_X); }, kUntouched},
    {"RefusedInXLeavesY", [] { return record_after(0, 200, 20, LAST_Y); }, kUntouched},
    {"RefusedInYReturns0", [] { return record_after(0, 20, 200, RESULT); }, 0},
    {"RefusedInYLeavesX", [] { return record_after(0, 20, 200, LAST_X); }, kUntouched},
    {"RefusedInYLeavesY", [] { return record_after(0, 20, 200, LAST_Y); }, kUntouched},
    {"TopRightStepRecordsCorner3X", [] { return record_after(6, 20, 20, LAST_X); }, 1004},
    {"TopRightStepRecordsCorner3Y", [] { return record_after(6, 20, 20, LAST_Y); }, 990},

    // Outside the waiting steps the test still answers but records nothing.
    {"Step1PassesUnrecorded", [] { return record_after(1, 20, 20, RESULT); }, 1},
    {"Step3PassesUnrecorded", [] { return record_after(3, 20, 20, RESULT); }, 1},
    {"Step5PassesUnrecorded", [] { return record_after(5, 20, 20, RESULT); }, 1},
    {"Step8PassesUnrecorded", [] { return record_after(8, 20, 20, RESULT); }, 1},
    {"Step9PassesUnrecorded", [] { return record_after(9, 20, 20, RESULT); }, 1},

    // The acceptance test reads the stored gain 65534 as the -2 it was stored from, so the
    // touch on the cross passes; the literal unsigned model would make it a huge slope.
    {"StoredGainPenX10Predicts19", [] { return stored_gain_predict(10); }, 19},
    {"StoredGainPenX10Passes", [] { return accept(unsigned_gain(), 10, 20); }, 1},
    {"UnsignedGainPenX1023Predicts357", [] { return unsigned_gain_predict(1023); }, 357},
    {"UnsignedGainOtherPensAtMostMinus299", [] { return unsigned_gain_highest_below_1023(); },
     -299},

    // The solution: samples on the drawn crosses give back the identity calibration.
    {"OnCrossGainX", [] { return on_cross().calibration.x_gain; }, 0},
    {"OnCrossGainDivX", [] { return on_cross().calibration.x_gain_div; }, 100},
    {"OnCrossOffsetX", [] { return on_cross().calibration.x_offset; }, 1024},
    {"OnCrossGainY", [] { return on_cross().calibration.y_gain; }, 0},
    {"OnCrossGainDivY", [] { return on_cross().calibration.y_gain_div; }, 100},
    {"OnCrossOffsetY", [] { return on_cross().calibration.y_offset; }, 1024},

    // Samples off the crosses, and where the solved calibration then puts the lines.
    {"OffCrossGainX", [] { return off_cross().calibration.x_gain; }, 2},
    {"OffCrossGainDivX", [] { return off_cross().calibration.x_gain_div; }, 100},
    {"OffCrossOffsetX", [] { return off_cross().calibration.x_offset; }, 1029},
    {"OffCrossGainY", [] { return off_cross().calibration.y_gain; }, 2},
    {"OffCrossGainDivY", [] { return off_cross().calibration.y_gain_div; }, 100},
    {"OffCrossOffsetY", [] { return off_cross().calibration.y_offset; }, 1030},
    {"OffCrossNearXAt20", [] { return predict_x(off_cross(), 990); }, 20},
    {"OffCrossFarXAt996", [] { return predict_x(off_cross(), 33); }, 996},
    {"OffCrossNearYAt19", [] { return predict_y(off_cross(), 977); }, 19},
    {"OffCrossFarYAt575", [] { return predict_y(off_cross(), 47); }, 575},

    // Samples spread outward: the gains come out negative and stay so in the record.
    {"SpreadGainX", [] { return spread().calibration.x_gain; }, -2},
    {"SpreadOffsetX", [] { return spread().calibration.x_offset; }, 1013},
    {"SpreadGainY", [] { return spread().calibration.y_gain; }, -4},
    {"SpreadOffsetY", [] { return spread().calibration.y_offset; }, 1000},

    // The range from last samples on the drawn crosses. The second step continues from the edge
    // just found: continuing from the line instead would give x_min 5 and y_min 1.
    {"OnCrossXMax", [] { return range_on_cross().calibration.x_max; }, 1023},
    {"OnCrossXMin", [] { return range_on_cross().calibration.x_min; }, 4},
    {"OnCrossYMax", [] { return range_on_cross().calibration.y_max; }, 1024},
    {"OnCrossYMin", [] { return range_on_cross().calibration.y_min; }, 0},

    // The range from last samples off the crosses.
    {"OffCrossXMax", [] { return range_off_cross().calibration.x_max; }, 1009},
    {"OffCrossXMin", [] { return range_off_cross().calibration.x_min; }, 14},
    {"OffCrossYMax", [] { return range_off_cross().calibration.y_max; }, 1010},
    {"OffCrossYMin", [] { return range_off_cross().calibration.y_min; }, 13},
};

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, GivesTheWorkedFigure) {
  EXPECT_EQ(GetParam().compute(), GetParam().expected);
}

std::string row_name(const testing::TestParamInfo<Example>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tablet1024x600, WorkedExample, testing::ValuesIn(kExamples), row_name);

}  // namespace
