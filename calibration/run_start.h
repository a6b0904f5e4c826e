// The checks and set-up made when the calibration window is created.
#pragma once

#include <cstdint>

#include "platform/registry.h"
#include "platform/shell.h"
#include "record/calibration_state.h"

namespace core {

// Result of query_rotation.
enum RotationState : std::uint8_t {
  ROTATION_UNREADABLE = 0,
  ROTATION_UPRIGHT = 1,
  ROTATION_ROTATED = 2,
};

// The creation handler: rotation refusal, device discovery, calibration mode on, the double-click
// area, arming of the first corner. Window creation goes on whatever it found.
void start_run(CalibrationState& state, platform::WindowHandle window);

// Reads "rotation" from the open tablet manager key.
std::uint8_t query_rotation(platform::RegKey key);

// Sets the current user's double-click area to 30 x 30.
void set_double_click_area();

}  // namespace core
