// The corner sequence: what every paint draws, how paints move the run from corner to corner,
// and the cross the user touches, drawn and erased on the canvas port.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "record/calibration_state.h"

namespace core {

// Puts the record into the first corner's state. Draws and invalidates nothing.
void arm_sequence(CalibrationState& state);

// The paint handler. Runs the confirmation when the paint leaves step at STEP_SOLVED.
void paint_step(CalibrationState& state, platform::WindowHandle window);

// The system erased the window's background (before the paint that follows): that paint draws
// the waiting step's cross again.
void note_background_erased(CalibrationState& state);

// The slide timer's handler: requests one slide frame during a slide; a tick in any other step
// changes nothing.
void slide_tick(CalibrationState& state, platform::WindowHandle window);

// Draws (mode 1) or erases (mode 0) the cross centred at (x, y).
void draw_target(platform::DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t half_size,
                 std::int32_t mode);

}  // namespace core
