// The end of the user's session during a run: the driver leaves calibration mode at once, since
// the system may end the process before the message loop finishes.
#pragma once

#include <cstdint>

#include "record/calibration_state.h"

// The end-session handler. `ending` is the message's wParam: nonzero when the session really
// ends. Then, the first time only, calibration mode ends, the run will store nothing, and the
// quit is requested for the case the process is left to finish. Returns 0.
std::int32_t end_session(CalibrationState& state, std::uintptr_t ending);

// What the way out of the message loop does: the driver leaves calibration mode, unless the end
// of the session has already made it leave.
void leave_calibration_mode_at_exit(const CalibrationState& state);
