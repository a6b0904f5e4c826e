// The corner sequence: what every paint draws, and how paints move the run from corner to corner.
#pragma once

#include <cstdint>

#include "app/calibration_state.h"
#include "platform/canvas.h"
#include "platform/shell.h"

// Puts the record into the first corner's state. Draws and invalidates nothing.
void arm_sequence(CalibrationState& state);

// The paint handler. Runs the confirmation when the paint leaves step at STEP_SOLVED. Returns 0.
std::int32_t paint_step(CalibrationState& state, platform::WindowHandle window);

// The slide timer's handler: requests one slide frame. Returns 0.
std::int32_t slide_tick(CalibrationState& state, platform::WindowHandle window);

// Draws (mode 1) or erases (mode 0) the cross centred at (x, y).
void draw_target(platform::DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t half_size,
                 std::int32_t mode);
