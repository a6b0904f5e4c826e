// Start-up, the window and the message loop: refuse a second instance, read the arguments, hide
// the cursor, take the screen size once, create the full-screen window, run the loop, and take
// the driver out of calibration mode on the way out.
#include "app/calibrator_main.h"

#include "app/program_arguments.h"
#include "app/window_proc.h"
#include "calibration/session_end.h"
#include "calibration/user_texts.h"
#include "platform/shell.h"

std::int32_t calibrator_main(Application& app, std::int32_t show_command) {
  using namespace platform;

  // A second copy ends first, silently, whatever its arguments: neither a box over the running
  // calibration nor a call to the driver. The claim decides between copies started together,
  // which would all miss each other's windows; the window test still finds a copy that holds no
  // claim. The running copy is neither activated nor told.
  if (!shell_claim_instance(kInstanceName) || shell_window_exists(kWindowClassName, kWindowTitle)) {
    return 0;
  }

  // The arguments are settled before anything else: the usage touches neither the registry nor
  // the driver, and there is no window yet to own its box.
  const ProgramArguments arguments = parse_program_arguments(shell_command_line());
  switch (arguments.kind) {
    case ARGUMENTS_USAGE:
    case ARGUMENTS_UNKNOWN_SWITCH: {
      char text[kUsageBoxTextCapacity];
      usage_box_text(arguments, text);
      (void)shell_message_box(nullptr, text, texts::kUsageTitle, BOX_OK);
      return 0;
    }
    case ARGUMENTS_RESET:
      app.state.acceptance_calibration = ACCEPT_DEFAULT_RESET;
      break;
    case ARGUMENTS_NONE:
      break;
  }

  const WindowClassSpec window_class{kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                                     calibration_window_proc, &app};
  // A failed registration shows up as the window creation failing below.
  (void)shell_register_class(window_class);

  (void)shell_show_cursor(false);  // hidden for the rest of the process

  CalibrationState& state = app.state;
  state.screen_width = shell_system_metric(METRIC_SCREEN_WIDTH);
  state.screen_height = shell_system_metric(METRIC_SCREEN_HEIGHT);

  const WindowSpec window_spec{
      kWindowClassName,   kWindowTitle,       WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0,
      state.screen_width, state.screen_height};
  const WindowHandle window = shell_create_window(window_spec);
  if (window == nullptr) {
    return 0;  // the driver was never told anything, so it is not told to end either
  }

  shell_show_window(window, show_command);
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
