// The touch driver's control codes and the calls that switch calibration mode and hand the
// driver new parameters.
#pragma once

#include <cstdint>

#include "app/calibration_state.h"

enum TouchControlCode : std::int32_t {
  TOUCH_CTL_END = 162,    // leave calibration mode
  TOUCH_CTL_BEGIN = 163,  // enter calibration mode
};

// Sends one control code; 0 is success.
std::int32_t touch_control(TouchControlCode code);

// Hands the driver the new offsets and range, as full 32-bit values. The library's result carries
// no meaning, so none is returned.
void touch_push_parameters(const CalibrationState& state);
