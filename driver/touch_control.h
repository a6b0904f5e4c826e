// The calls that switch calibration mode and hand the
// driver new parameters.
#pragma once

#include <cstdint>

#include "platform/touch_library.h"
#include "record/driver_calibration.h"

namespace core {

// Sends one control code; 0 is success.
std::int32_t touch_control(platform::TouchControlCode code);

// Hands the driver the new offsets and range, as full 32-bit values. The library's result carries
// no meaning, so none is returned.
void touch_push_parameters(const DriverCalibration& calibration);

}  // namespace core
