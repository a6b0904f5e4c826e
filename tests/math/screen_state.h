// Run records for the arithmetic tests: a screen with the identity calibration loaded and the
// run waiting at a chosen cross.
#pragma once

#include <cstdint>

#include "record/calibration_state.h"

namespace math_test {

// Gain 0, divisor 100, offset 1024 on both axes: every pen position predicts itself, up to
// truncation.
inline core::CalibrationState identity_state(std::int32_t width, std::int32_t height) {
  core::CalibrationState s{};
  s.screen_width = width;
  s.screen_height = height;
  s.calibration.x_gain = 0;
  s.calibration.x_gain_div = 100;
  s.calibration.x_offset = 1024;
  s.calibration.y_gain = 0;
  s.calibration.y_gain_div = 100;
  s.calibration.y_offset = 1024;
  s.step = core::STEP_TOP_LEFT;
  s.target_x = 20;
  s.target_y = 20;
  return s;
}

// The tablet the worked examples use: 1024 x 600, right-hand crosses at x = 1000.
inline core::CalibrationState tablet_1024x600() {
  return identity_state(1024, 600);
}

inline core::CalibrationState waiting_at(core::CalibrationState s, std::int32_t step,
                                         std::int32_t x, std::int32_t y) {
  s.step = step;
  s.target_x = x;
  s.target_y = y;
  return s;
}

}  // namespace math_test
