// The run taken away by the system: the end of the session, a lock, a switch to another user or
// a disconnect, a suspend, another program in front, a screen of another size. Each takes the
// same way out: calibration mode off at once, nothing stored, quit.
#pragma once

#include <cstdint>

#include "platform/shell.h"
#include "record/calibration_state.h"

namespace core {

// The one way out. The first time only: the driver leaves calibration mode (the system may end
// the process, or the next user may take the pen, before the message loop finishes), the run will
// store nothing, and the quit is requested.
void take_run_away(CalibrationState& state);

// The end-session handler. `ending` is the message's wParam: nonzero when the session really
// ends; a cancelled end changes nothing.
void end_session(CalibrationState& state, std::uintptr_t ending);

// The session-change handler. `event` is the message's wParam: a lock, a disconnect of the
// console (another user switched in) or of a remote terminal, or a log-off takes the run away;
// connections, log-ons and unlocks change nothing.
void session_changed(CalibrationState& state, std::uintptr_t event);

// The power handler for the suspend event: the run is taken away.
void suspending(CalibrationState& state);

// The application-activation handler. `active` is the message's wParam: another program's window
// coming to the front (0) takes the run away while the driver is in calibration mode (the corner
// sequence, and a question answered in calibration mode). The program's own message boxes are
// its own windows and never deactivate it.
void application_activated(CalibrationState& state, std::uintptr_t active);

// The display-change handler. `size` is the screen's new size as the message gives it. A size other
// than the one the run recorded takes the run away; while the question is up, calibration mode is
// already off and the box stays for the user to answer, and an OK then stores nothing and says why.
// The same size changes nothing.
void display_changed(CalibrationState& state, platform::ScreenSize size);

// What the way out of the message loop does: the driver leaves calibration mode, unless the run
// was taken away and nothing has switched the mode on again since.
void leave_calibration_mode_at_exit(const CalibrationState& state);

}  // namespace core
