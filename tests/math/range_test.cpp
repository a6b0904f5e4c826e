// The range derivation's answer for lines that form no range (reversed or equal, or a screen too
// small to measure a slope across), and the corner records it must leave as they were.
#include "calibration/corner_solution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/math/screen_state.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Records {
  std::int32_t last_x[4];  // corner order: top-left, bottom-left, bottom-right, top-right
  std::int32_t last_y[4];
};
constexpr Records kOnCross = {{1004, 1004, 24, 24}, {990, 35, 35, 990}};

core::CalibrationState with_records(std::int32_t width, std::int32_t height, const Records& r) {
  core::CalibrationState s = math_test::identity_state(width, height);
  for (int k = 0; k < core::kCornerCount; ++k) {
    s.corner_last_x[k] = r.last_x[k];
    s.corner_last_y[k] = r.last_y[k];
  }
  return s;
}

struct Case {
  const char* what;
  std::int32_t width, height;
  Records records;
  core::RangeStatus status;
};

const Case kCases[] = {
    {"lines the right way round", 1024, 600, kOnCross, core::RANGE_OK},
    {"left column one above the right",
     1024,
     600,
     {{25, 25, 24, 24}, {990, 35, 35, 990}},
     core::RANGE_OK},
    {"right column above the left",
     1024,
     600,
     {{20, 20, 1004, 1004}, {990, 35, 35, 990}},
     core::RANGE_UNSOUND},
    {"bottom row above the top",
     1024,
     600,
     {{1004, 1004, 24, 24}, {35, 990, 990, 35}},
     core::RANGE_UNSOUND},
    {"equal columns", 1024, 600, {{500, 500, 500, 500}, {990, 35, 35, 990}}, core::RANGE_UNSOUND},
    {"equal rows after the shift",
     1024,
     600,
     {{1004, 1004, 24, 24}, {501, 500, 500, 500}},
     core::RANGE_UNSOUND},
    // Last records beyond the right edge (normalised -3 and -5): the logical shift of their sum
    // -8 is 2^31 - 4, a right column far above the left.
    {"right column beyond the edge",
     1024,
     600,
     {{1004, 1004, -3, -5}, {990, 35, 35, 990}},
     core::RANGE_UNSOUND},
    // A left-column record dragged past twice the screen width: the sum -972 shifts into a huge
    // left column that would pass as the right way round. Each of the four lines is checked.
    {"left column summing negative",
     1024,
     600,
     {{-1976, 1004, 24, 24}, {990, 35, 35, 990}},
     core::RANGE_UNSOUND},
    {"both columns summing negative",
     1024,
     600,
     {{-3000, 1004, -1976, 24}, {990, 35, 35, 990}},
     core::RANGE_UNSOUND},
    {"top row summing negative",
     1024,
     600,
     {{1004, 1004, 24, 24}, {-1200, 35, 35, 990}},
     core::RANGE_UNSOUND},
    {"bottom row summing negative",
     1024,
     600,
     {{1004, 1004, 24, 24}, {990, -900, 35, 990}},
     core::RANGE_UNSOUND},
    {"a negative record with a sum of 0",
     1024,
     600,
     {{1004, 1004, 24, -24}, {990, 35, 35, 990}},
     core::RANGE_OK},
    {"width of 41", 41, 600, kOnCross, core::RANGE_OK},
    {"width of 40: a zero divisor", 40, 600, kOnCross, core::RANGE_UNSOUND},
    {"width of 30: a negative divisor", 30, 600, kOnCross, core::RANGE_UNSOUND},
    {"height of 40", 1024, 40, kOnCross, core::RANGE_UNSOUND},
    {"height of 0", 1024, 0, kOnCross, core::RANGE_UNSOUND},
    // Sums at the ends of the 32-bit range wrap and shift into huge lines, yet every value stays
    // defined; the rows come out reversed.
    {"records at the ends of the 32-bit range",
     1024,
     600,
     {{kMax, kMax, kMin, kMin}, {kMin, kMin, kMax, kMax}},
     core::RANGE_UNSOUND},
};

TEST(DeriveRange, ReportsLinesThatFormNoRange) {
  for (const Case& c : kCases) {
    core::CalibrationState s = with_records(c.width, c.height, c.records);
    EXPECT_EQ(core::derive_range(s), c.status) << c.what;
  }
}

TEST(DeriveRange, ReversedColumnsGiveTheWrappedQuotient) {
  core::CalibrationState s = with_records(1024, 600, {{20, 20, 1004, 1004}, {990, 35, 35, 990}});
  EXPECT_EQ(core::derive_range(s), core::RANGE_UNSOUND);
  // 20 * 20 - 20 * 1004 wraps to 2^32 - 19680, which /u 984 is 4364784.
  EXPECT_EQ(s.calibration.x_max, 20 + 4364784);
}

TEST(DeriveRange, EqualLinesPutBothEdgesOnTheLine) {
  core::CalibrationState s = with_records(1024, 600, {{500, 500, 500, 500}, {300, 300, 300, 300}});
  EXPECT_EQ(core::derive_range(s), core::RANGE_UNSOUND);
  EXPECT_EQ(s.calibration.x_max, 500);
  EXPECT_EQ(s.calibration.x_min, 500);
  EXPECT_EQ(s.calibration.y_max, 300);
  EXPECT_EQ(s.calibration.y_min, 300);
}

TEST(DeriveRange, AZeroDivisorTakesTheQuotientsAsZero) {
  core::CalibrationState s = with_records(40, 40, kOnCross);
  EXPECT_EQ(core::derive_range(s), core::RANGE_UNSOUND);
  EXPECT_EQ(s.calibration.x_max, 1004);
  EXPECT_EQ(s.calibration.x_min, 24);
  EXPECT_EQ(s.calibration.y_max, 990);
  EXPECT_EQ(s.calibration.y_min, 35);
}

TEST(DeriveRange, LeavesTheRecordsAndRepeatsItself) {
  const Records off_cross = {{989, 991, 34, 32}, {973, 52, 43, 982}};
  core::CalibrationState s = with_records(1024, 600, off_cross);
  ASSERT_EQ(core::derive_range(s), core::RANGE_OK);
  const std::int32_t first[] = {s.calibration.x_max, s.calibration.x_min, s.calibration.y_max,
                                s.calibration.y_min};
  s.calibration.x_max = s.calibration.x_min = s.calibration.y_max = s.calibration.y_min = 0;
  ASSERT_EQ(core::derive_range(s), core::RANGE_OK);
  const std::int32_t second[] = {s.calibration.x_max, s.calibration.x_min, s.calibration.y_max,
                                 s.calibration.y_min};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(first[i], second[i]) << "value " << i;
  }
  for (int k = 0; k < core::kCornerCount; ++k) {
    EXPECT_EQ(s.corner_last_x[k], off_cross.last_x[k]) << "corner " << k;
    EXPECT_EQ(s.corner_last_y[k], off_cross.last_y[k]) << "corner " << k;
  }
}

}  // namespace
