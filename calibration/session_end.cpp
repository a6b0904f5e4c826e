// The end of the user's session during a run. Once the end-session message returns, the system
// may end the process at any moment, and the next user's pen would arrive uncalibrated if the
// driver were left in calibration mode; so the mode ends here, and the exit does not end it twice.
#include "calibration/session_end.h"

#include "driver/touch_control.h"
#include "platform/shell.h"

std::int32_t end_session(CalibrationState& state, std::uintptr_t ending) {
  // A cancelled end (another program refused it) leaves the run going as before.
  if (ending == 0 || state.session_ended != 0) {
    return 0;
  }
  state.session_ended = 1;
  // Its result changes nothing, as on the way out of the loop.
  (void)touch_control(platform::TOUCH_CTL_END);
  platform::shell_post_quit(0);
  return 0;
}

void leave_calibration_mode_at_exit(const CalibrationState& state) {
  if (state.session_ended == 0) {
    // Whatever ended the run; an error here changes nothing.
    (void)touch_control(platform::TOUCH_CTL_END);
  }
}
