// The dispatch table of the calibration window. Each message the system handles goes to the
// handler that owns it. The pen is the primary mouse button, whichever message the system makes
// of it; Escape, the other button and the window's destruction request a quit. The end, lock,
// switch or suspend of the session, another program in front and a screen of another size take
// the run away; a touch the system cuts off is dropped. The handlers answer nothing: a handled
// message's result is 0, said once at the end of the table, unless its case sets another.
#include "app/window_proc.h"

#include "app/application.h"
#include "calibration/corner_sequence.h"
#include "calibration/pen_sampling.h"
#include "calibration/run_start.h"
#include "calibration/run_taken_away.h"

namespace core {

using platform::WindowMessage;

namespace {

// Every quit request of the system posts exit code 0.
void request_quit() {
  platform::shell_post_quit(0);
}

// The pen presses the primary button: the left one, or the right one's messages when the system
// swaps them.
bool is_pen_button(const CalibrationState& state, std::uint32_t message) {
  const bool left = message == platform::MSG_LBUTTONDOWN || message == platform::MSG_LBUTTONUP;
  return left == (state.buttons_swapped == 0);
}

// The screen saver (which may lock the session) and the monitor's power-off are refused while
// the window is in front, where the system asks it.
bool is_refused_command(std::uintptr_t command) {
  const std::uintptr_t code = command & platform::SYSCOMMAND_MASK;
  return code == platform::SYSCOMMAND_SCREENSAVE || code == platform::SYSCOMMAND_MONITORPOWER;
}

}  // namespace

bool calibration_window_proc(void* context, platform::WindowHandle window,
                             const WindowMessage& message, std::intptr_t* result) {
  CalibrationState& state = static_cast<Application*>(context)->state;
  switch (message.message) {
    case platform::MSG_CREATE:
      start_run(state, window);  // creation goes on whatever the checks found
      break;
    case platform::MSG_PAINT:
      paint_step(state, window);
      break;
    case platform::MSG_TIMER:
      slide_tick(state, window);  // the only timer is the slide timer
      break;
    case platform::MSG_LBUTTONDOWN:
    case platform::MSG_RBUTTONDOWN:
      if (is_pen_button(state, message.message)) {
        pen_down(state, window, message.pen);
      } else {
        request_quit();
      }
      break;
    case platform::MSG_MOUSEMOVE:
      pen_move(state, window, message.pen);
      break;
    case platform::MSG_LBUTTONUP:
    case platform::MSG_RBUTTONUP:
      if (!is_pen_button(state, message.message)) {
        return false;  // the other button's release: its press has already quit
      }
      pen_up(state, window, message.pen);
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
      end_session(state, message.wparam);
      break;
    case platform::MSG_WTSSESSION_CHANGE:
      session_changed(state, message.wparam);
      break;
    case platform::MSG_POWERBROADCAST:
      if (message.wparam != platform::POWER_SUSPEND) {
        return false;
      }
      suspending(state);
      *result = platform::POWER_HANDLED;  // a handled power event answers TRUE
      return true;
    case platform::MSG_ACTIVATEAPP:
      application_activated(state, message.wparam);
      break;
    case platform::MSG_DISPLAYCHANGE:
      display_changed(state, message.display);
      break;
    case platform::MSG_SYSCOMMAND:
      if (!is_refused_command(message.wparam)) {
        return false;  // every other command as the system carries it out
      }
      break;
    case platform::MSG_CANCELMODE:
      drop_touch(state);
      return false;  // the default procedure still cancels the system's own modes
    case platform::MSG_CAPTURECHANGED:
      drop_touch(state);
      break;
    case platform::MSG_TABLET_QUERYSYSTEMGESTURESTATUS:
      *result = platform::GESTURES_DISABLED;  // the one handled message whose answer is not 0
      return true;
    case platform::MSG_DESTROY:
      platform::shell_unregister_session_notification(window);
      request_quit();
      break;
    default:
      return false;
  }
  *result = 0;  // every handled message but the two above answers 0
  return true;
}

}  // namespace core
