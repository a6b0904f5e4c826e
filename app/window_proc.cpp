// The dispatch table of the calibration window. Each message the system handles goes to the
// handler that owns it; Escape, the right button and the window's destruction request a quit,
// and so does the end of the session, which also ends calibration mode at once.
#include "app/window_proc.h"

#include "app/application.h"
#include "calibration/corner_sequence.h"
#include "calibration/pen_sampling.h"
#include "calibration/run_start.h"
#include "calibration/session_end.h"

using platform::WindowMessage;

namespace {

// Every quit request of the system posts exit code 0.
void request_quit() {
  platform::shell_post_quit(0);
}

}  // namespace

bool calibration_window_proc(void* context, platform::WindowHandle window,
                             const WindowMessage& message, std::intptr_t* result) {
  CalibrationState& state = static_cast<Application*>(context)->state;
  switch (message.message) {
    case platform::MSG_CREATE:
      (void)start_run(state, window);  // always 0: creation goes on whatever the checks found
      break;
    case platform::MSG_PAINT:
      (void)paint_step(state, window);
      break;
    case platform::MSG_TIMER:
      (void)slide_tick(state, window);  // the only timer is the slide timer
      break;
    case platform::MSG_LBUTTONDOWN:
      (void)pen_down(state, window, message.lparam);
      break;
    case platform::MSG_MOUSEMOVE:
      (void)pen_move(state, window, message.lparam);
      break;
    case platform::MSG_LBUTTONUP:
      (void)pen_up(state, window, message.lparam);
      break;
    case platform::MSG_CHAR:
      if (message.wparam == platform::CHAR_ESCAPE) {
        request_quit();
      }
      break;
    case platform::MSG_ERASEBKGND:
      note_background_erased(state);
      return false;  // the default procedure erases with the class's white brush
    case platform::MSG_ENDSESSION:
      (void)end_session(state, message.wparam);
      break;
    case platform::MSG_RBUTTONDOWN:
    case platform::MSG_DESTROY:
      request_quit();
      break;
    default:
      return false;
  }
  *result = 0;
  return true;
}
