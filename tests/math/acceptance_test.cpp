// The acceptance test under broken stored calibrations: a zero gain divisor leaves the gain term
// out, and no stored value or pen position can trap the test or make it answer other than 0 or 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calibration/touch_acceptance.h"
#include "math/normalization.h"
#include "store/stored_form.h"
#include "tests/math/screen_state.h"

namespace {

using math_test::tablet_1024x600;
using math_test::waiting_at;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ZeroGainDivisor, EvaluatesTheModelWithoutTheGainTerm) {
  const std::int32_t samples[] = {-110822, -1, 0, 1, 35, 500, 990, 1004, 1024, 65535};
  const std::int32_t gains[] = {1, 2, 100, 65534, 65535, kMax, kMin, -1};
  for (std::int32_t size : {600, 1024}) {
    for (std::int32_t n : samples) {
      for (std::int32_t gain : gains) {
        EXPECT_EQ(core::predict_position(n, size, 1024, gain, 0),
                  core::predict_position(n, size, 1024, 0, 100))
            << "n " << n << " gain " << gain << " size " << size;
      }
    }
  }
}

// A gain of 65534 with its divisor stored as 0: the gain term drops out, the cross is reachable,
// and the window still holds.
TEST(ZeroGainDivisor, TheCrossPassesAndTheWindowHolds) {
  struct Case {
    bool zero_on_x;
    std::int32_t step, target_x, target_y, pen_x, pen_y, accepted;
  } const cases[] = {
      {true, 0, 20, 20, 20, 20, 1},      {true, 0, 20, 20, 60, 20, 1},
      {true, 0, 20, 20, 61, 20, 0},      {true, 4, 1000, 580, 1000, 580, 1},
      {true, 4, 1000, 580, 959, 580, 0}, {false, 0, 20, 20, 20, 20, 1},
      {false, 0, 20, 20, 20, 61, 1},     {false, 0, 20, 20, 20, 62, 0},
      {false, 2, 20, 580, 20, 541, 1},   {false, 2, 20, 580, 20, 540, 0},
  };
  for (const Case& c : cases) {
    core::CalibrationState s = waiting_at(tablet_1024x600(), c.step, c.target_x, c.target_y);
    if (c.zero_on_x) {
      s.calibration.x_gain = 65534;
      s.calibration.x_gain_div = 0;
    } else {
      s.calibration.y_gain = 65534;
      s.calibration.y_gain_div = 0;
    }
    s.pen_x = c.pen_x;
    s.pen_y = c.pen_y;
    EXPECT_EQ(core::accept_touch(s), c.accepted)
        << (c.zero_on_x ? "x" : "y") << " divisor 0, cross (" << c.target_x << ", " << c.target_y
        << "), pen (" << c.pen_x << ", " << c.pen_y << ")";
  }
}

// The gain term divides the low 32 bits of gain x n as an unsigned number. A negative product,
// from a negative solved gain or a pen beyond the right or bottom edge, becomes a huge quotient.
TEST(PredictPosition, DividesTheGainTermUnsigned) {
  struct Case {
    const char* what;
    std::int32_t n, size, offset, gain, expected;
  } const cases[] = {
      // Perfect touches on a 1366 x 768 screen solve y gain -1, offset 1014; the near row's 998.
      {"solved gain -1 on the near row", 998, 768, 1014, -1, 1342197},
      {"the same gain stored as 65535", 998, 768, 1014, 65535, -490517},
      {"pen x 1044, beyond the right edge", -20, 1024, 1024, 2, -1005588},
      {"the same pen with gain 0", -20, 1024, 1024, 0, 1044},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::predict_position(c.n, c.size, c.offset, c.gain, 100), c.expected) << c.what;
  }
}

// The gain a loaded one stands for, as the store applies it.
std::int32_t applied_gain(std::int32_t loaded) {
  core::DriverCalibration c{};
  c.x_gain = loaded;
  return core::applied_calibration(c).x_gain;
}

// The acceptance test applies a stored gain of 32768 to 65535 as the 16-bit number it was stored
// from, dividing its term signed; below 32768 it is the literal unsigned model.
TEST(PredictAppliedPosition, AppliesTheUpperHalfOfTheGainsAsNegative) {
  struct Case {
    const char* what;
    std::int32_t n, size, offset, gain, expected;
  } const cases[] = {
      {"65535 as -1 on the near row of 1366 x 768", 998, 768, 1014, 65535, 18},
      {"65534 as -2, pen x 10 on 1024 x 600", 1014, 1024, 1013, 65534, 19},
      {"32768 as -32768", 10, 1024, 1024, 32768, 4290},
      {"the term truncates toward zero: -2 x 1015 / 100 is -20", 1015, 1024, 1013, 65534, 18},
      {"a sample beyond the edge: -1 x -20 / 100 is 0", -20, 1024, 1024, 65535, 1044},
      {"32767 stays unsigned", 10, 1024, 1024, 32767, -2262},
      {"2 stays unsigned: pen x 1044", -20, 1024, 1024, 2, -1005588},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::predict_applied_position(c.n, c.size, c.offset, applied_gain(c.gain), 100),
              c.expected)
        << c.what;
  }
  // Any other gain is applied as it is, and one of 0 or more is the literal model exactly.
  for (std::int32_t gain : {0, 1, 2, 100, 32767, 65536, kMax, -1, kMin}) {
    EXPECT_EQ(applied_gain(gain), gain);
    if (gain < 0) {
      continue;
    }
    for (std::int32_t n : {-110822, -20, 0, 35, 990, 1024}) {
      EXPECT_EQ(core::predict_applied_position(n, 600, 1024, gain, 100),
                core::predict_position(n, 600, 1024, gain, 100))
          << "gain " << gain << " n " << n;
    }
  }
}

// A stored calibration counts as reachable when each cross line of each axis is met by some pixel
// on screen; one line out of reach is enough to fall back.
TEST(EveryCrossReachable, NeedsEachLineOfEachAxis) {
  struct Case {
    const char* what;
    std::int32_t x_offset, x_gain, y_offset, y_gain;
    bool reachable;
  } const cases[] = {
      {"the identity", 1024, 0, 1024, 0, true},
      {"x offset 1075: met 11 pixels off", 1075, 0, 1024, 0, true},
      {"x offset 3000: no cross met", 3000, 0, 1024, 0, false},
      {"x offset 720: the right-hand crosses past the edge", 720, 0, 1024, 0, false},
      {"x offset 1000 with gain 40: steep but met", 1000, 40, 1024, 0, true},
      {"stored gain 65534 read as -2", 1013, 65534, 1000, 65532, true},
      {"y offset 0: every row above the screen", 1024, 0, 0, 0, false},
      {"y offset 400: only the bottom row out of reach", 1024, 0, 400, 0, false},
      // The scan's bounds: a line met by the first or the last pixel of its axis alone, and one
      // step further, by none. x = 0 under offset 1084 is placed at 60, the window's edge for the
      // cross at 20; x = 1023 under 961 at 960, for the cross at 1000. y = 0 under 1128 is placed
      // at 104 * 600 / 1024 = 60; y = 599 (normalised 2) under 924 at 922 * 600 / 1024 = 540.
      {"x offset 1084: the left-hand crosses met by the first column only", 1084, 0, 1024, 0, true},
      {"x offset 1085: the left-hand crosses past the first column", 1085, 0, 1024, 0, false},
      {"x offset 961: the right-hand crosses met by the last column only", 961, 0, 1024, 0, true},
      {"x offset 960: the right-hand crosses past the last column", 960, 0, 1024, 0, false},
      {"y offset 1128: the top crosses met by the first row only", 1024, 0, 1128, 0, true},
      {"y offset 1129: the top crosses past the first row", 1024, 0, 1129, 0, false},
      {"y offset 924: the bottom crosses met by the last row only", 1024, 0, 924, 0, true},
      {"y offset 923: the bottom crosses past the last row", 1024, 0, 923, 0, false},
  };
  for (const Case& c : cases) {
    core::CalibrationState s = tablet_1024x600();
    s.calibration.x_offset = c.x_offset;
    s.calibration.x_gain = c.x_gain;
    s.calibration.y_offset = c.y_offset;
    s.calibration.y_gain = c.y_gain;
    EXPECT_EQ(core::every_cross_reachable(s), c.reachable) << c.what;
    core::choose_acceptance_calibration(s);
    EXPECT_EQ(s.acceptance_calibration,
              c.reachable ? core::ACCEPT_LOADED : core::ACCEPT_DEFAULT_UNREACHABLE)
        << c.what;
  }
}

// Every value a stored field or a pen coordinate can take, and the extremes of the 32-bit range
// beyond them: the answer is always 0 or 1 (the sanitizers watch for traps and overflow).
TEST(AcceptTouch, AnswersZeroOrOneForAnyInput) {
  const std::int32_t values[] = {kMin, -65535, -1, 0, 1, 100, 1024, 65534, 65535, kMax};
  for (std::int32_t offset : values) {
    for (std::int32_t gain : values) {
      for (std::int32_t gain_div : values) {
        for (std::int32_t pen : values) {
          core::CalibrationState s = tablet_1024x600();
          s.calibration.x_offset = s.calibration.y_offset = offset;
          s.calibration.x_gain = s.calibration.y_gain = gain;
          s.calibration.x_gain_div = s.calibration.y_gain_div = gain_div;
          s.pen_x = s.pen_y = pen;
          const std::int32_t r = core::accept_touch(s);
          ASSERT_TRUE(r == 0 || r == 1) << offset << " " << gain << " " << gain_div << " " << pen;
        }
      }
    }
  }
}

}  // namespace
