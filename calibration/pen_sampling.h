// Pen sampling: one touch becomes one averaged sample for the current corner, or a position
// error. The handlers never draw; they leave a paint request and invalidate the window.
#pragma once

#include <cstdint>

#include "platform/shell.h"
#include "record/calibration_state.h"

namespace core {

// The pen's press, move and lift at `pen`, the position the message gave.
void pen_down(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen);
void pen_move(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen);
void pen_up(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen);

// The system cut the touch off (a mode cancelled, the capture lost): a touch under way is
// dropped with its samples, its later moves and lift add nothing, and the corner waits for a
// fresh touch.
void drop_touch(CalibrationState& state);

}  // namespace core
