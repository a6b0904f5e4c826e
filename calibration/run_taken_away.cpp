// The run taken away by the system. Once it happens, the next user, the logon screen or another
// program would take the pen uncalibrated if the driver were left in calibration mode, and a
// calibration solved for the old screen must not be stored; so the mode ends here, at once.
#include "calibration/run_taken_away.h"

#include "driver/touch_control.h"
#include "platform/shell.h"

namespace core {

void take_run_away(CalibrationState& state) {
  if (state.run_taken_away != 0) {
    return;
  }
  state.run_taken_away = 1;
  // Its result changes nothing, as on the way out of the loop.
  (void)touch_control(platform::TOUCH_CTL_END);
  state.calibration_mode_on = 0;
  state.calibration_mode_left = 1;
  platform::shell_post_quit(0);
}

void end_session(CalibrationState& state, std::uintptr_t ending) {
  // A cancelled end (another program refused it) leaves the run going as before.
  if (ending != 0) {
    take_run_away(state);
  }
}

void session_changed(CalibrationState& state, std::uintptr_t event) {
  switch (event) {
    case platform::SESSION_CONSOLE_DISCONNECT:
    case platform::SESSION_REMOTE_DISCONNECT:
    case platform::SESSION_LOGOFF:
    case platform::SESSION_LOCK:
      take_run_away(state);
      break;
    default:
      break;
  }
}

void suspending(CalibrationState& state) {
  take_run_away(state);
}

void application_activated(CalibrationState& state, std::uintptr_t active) {
  // Through the corner sequence, and through the question where it is answered in calibration
  // mode; once the driver has left the mode, another program in front takes nothing away.
  if (active == 0 && state.calibration_mode_on != 0) {
    take_run_away(state);
  }
}

void display_changed(CalibrationState& state, platform::ScreenSize size) {
  if (size.width == state.screen_width && size.height == state.screen_height) {
    return;
  }
  if (state.step == STEP_CONFIRMING) {
    // The question stays for the user: a quit now would close it unanswered and say nothing.
    state.screen_changed = 1;
    return;
  }
  take_run_away(state);
}

void leave_calibration_mode_at_exit(const CalibrationState& state) {
  if (state.calibration_mode_left == 0) {
    // Whatever ended the run; an error here changes nothing.
    (void)touch_control(platform::TOUCH_CTL_END);
  }
}

}  // namespace core
