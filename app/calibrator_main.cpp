// Start-up, the window and the message loop: read the arguments (the help box is no run), refuse
// a second instance, hide the cursor, take the screen size and the button swap once, create the
// full-screen window, run the loop, and take the driver out of calibration mode on the way out.
#include "app/calibrator_main.h"

#include "app/program_arguments.h"
#include "app/window_proc.h"
#include "calibration/run_taken_away.h"
#include "calibration/user_texts.h"
#include "platform/shell.h"

namespace core {

std::int32_t calibrator_main(Application& app) {
  using namespace platform;

  // The arguments are read first. A help switch shows the usage and nothing else: it is not a
  // run, so it only looks for another copy without claiming anything, and a start while its box
  // is open calibrates. While a calibration runs it ends silently, as every second copy does:
  // no box over the run. There is no window yet to own the box.
  const ProgramArguments arguments = parse_program_arguments(shell_command_line());
  if (arguments.kind == ARGUMENTS_USAGE) {
    if (!shell_instance_held(kInstanceName) &&
        !shell_window_exists(kWindowClassName, kWindowTitle)) {
      (void)shell_message_box(nullptr, texts::kUsageText, texts::kUsageTitle, BOX_OK);
    }
    return 0;
  }

  // A second copy ends first, silently, whatever its arguments: neither a box over the running
  // calibration nor a call to the driver. The claim decides between copies started together,
  // which would all miss each other's windows; the window test still finds a copy that holds no
  // claim. The running copy is neither activated nor told.
  if (!shell_claim_instance(kInstanceName) || shell_window_exists(kWindowClassName, kWindowTitle)) {
    return 0;
  }
  if (arguments.kind == ARGUMENTS_RESET) {
    app.state.acceptance_calibration = ACCEPT_DEFAULT_RESET;
  }

  const WindowClassSpec window_class{kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                                     calibration_window_proc, &app};
  // A failed registration shows up as the window creation failing below.
  (void)shell_register_class(window_class);

  (void)shell_show_cursor(false);  // hidden for the rest of the process

  CalibrationState& state = app.state;
  state.screen_width = shell_system_metric(METRIC_SCREEN_WIDTH);
  state.screen_height = shell_system_metric(METRIC_SCREEN_HEIGHT);
  state.buttons_swapped = shell_system_metric(METRIC_SWAP_BUTTON) != 0 ? 1 : 0;

  const WindowSpec window_spec{
      kWindowClassName,   kWindowTitle,       WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0,
      state.screen_width, state.screen_height};
  const WindowHandle window = shell_create_window(window_spec);
  if (window == nullptr) {
    return 0;  // the driver was never told anything, so it is not told to end either
  }

  // A lock, a switch of user or a disconnect reaches the window from here on, where the platform
  // tells of them; without them the run goes on as before.
  (void)shell_register_session_notification(window);

  // Shown as the maximized window it is, whatever show command the start gave: a shortcut set to
  // start minimized would otherwise leave the run, calibration mode on, behind the desktop. The
  // system puts its start-up show state in place of a plain show on the first call, not of this.
  shell_show_window(window, SHOW_MAXIMIZED);
  shell_update_window(window);  // delivers the first paint

  QueuedMessage message{};
  while (shell_get_message(&message)) {
    shell_translate_message(message);
    shell_dispatch_message(message);
  }

  // Whatever ended the run, the driver leaves calibration mode, once.
  leave_calibration_mode_at_exit(state);
  return static_cast<std::int32_t>(message.wparam);
}

}  // namespace core
