// The solution's answer for corner averages that describe no calibration: near on or below far
// on an axis. The fields still get defined values, and the status says they are no calibration.
#include "calibration/corner_solution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/math/screen_state.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct SolveCase {
  const char* what;
  std::int32_t avg_x[4];  // corner order: top-left, bottom-left, bottom-right, top-right
  std::int32_t avg_y[4];
  core::SolveStatus status;
  // Expected x and y gain and offset; an unsound axis gets gain -100 and offset 20480 / S.
  std::int32_t x_gain, x_offset, y_gain, y_offset;
};

const SolveCase kCases[] = {
    {"both axes sound", {1004, 1004, 24, 24}, {990, 35, 35, 990}, core::SOLVE_OK, 0, 1024, 0, 1024},
    {"near x equals far x",
     {500, 500, 500, 500},
     {990, 35, 35, 990},
     core::SOLVE_UNSOUND,
     -100,
     20,
     0,
     1024},
    {"near x one above far x is still a calibration",
     {501, 501, 500, 500},
     {990, 35, 35, 990},
     core::SOLVE_OK,
     98300,
     493004,
     0,
     1024},
    {"near y equals far y after halving",
     {1004, 1004, 24, 24},
     {501, 500, 500, 500},
     core::SOLVE_UNSOUND,
     0,
     1024,
     -100,
     34},
    {"x reversed",
     {24, 24, 1004, 1004},
     {990, 35, 35, 990},
     core::SOLVE_UNSOUND,
     -100,
     20,
     0,
     1024},
    {"y reversed",
     {1004, 1004, 24, 24},
     {35, 990, 990, 35},
     core::SOLVE_UNSOUND,
     0,
     1024,
     -100,
     34},
    {"both reversed",
     {24, 24, 1004, 1004},
     {35, 990, 990, 35},
     core::SOLVE_UNSOUND,
     -100,
     20,
     -100,
     34},
    // The sums wrap: max + max is -2, halved to -1; min + min is 0. Near -1 lies below far 0.
    {"wrapping sums",
     {kMax, kMax, kMin, kMin},
     {990, 35, 35, 990},
     core::SOLVE_UNSOUND,
     -100,
     20,
     0,
     1024},
};

TEST(SolveGainOffset, ReportsAveragesThatDescribeNoCalibration) {
  for (const SolveCase& c : kCases) {
    core::CalibrationState s = math_test::tablet_1024x600();
    for (int k = 0; k < core::kCornerCount; ++k) {
      s.corner_avg_x[k] = c.avg_x[k];
      s.corner_avg_y[k] = c.avg_y[k];
    }
    // Values a broken solution might leave behind if it skipped an axis.
    s.calibration.x_gain = s.calibration.y_gain = s.calibration.x_offset = s.calibration.y_offset =
        s.calibration.x_gain_div = s.calibration.y_gain_div = 12345;
    EXPECT_EQ(core::solve_gain_offset(s), c.status) << c.what;
    EXPECT_EQ(core::corner_averages_status(s), c.status) << c.what << ": asked after solving";
    EXPECT_EQ(s.calibration.x_gain, c.x_gain) << c.what;
    EXPECT_EQ(s.calibration.x_offset, c.x_offset) << c.what;
    EXPECT_EQ(s.calibration.y_gain, c.y_gain) << c.what;
    EXPECT_EQ(s.calibration.y_offset, c.y_offset) << c.what;
    EXPECT_EQ(s.calibration.x_gain_div, 100) << c.what;
    EXPECT_EQ(s.calibration.y_gain_div, 100) << c.what;
  }
}

}  // namespace
