// From the command's options to the session's (see session_setup.h).
#include "platform/sim/command/session_setup.h"

namespace sim {

// Copies the screen and the switches field by field and turns the reset flag into argument text,
// empty when the flag is off. Output paths and the code page are not passed on here.
SessionOptions session_options_for(const SimOptions& options) {
  SessionOptions session;
  session.screen_width = options.screen_width;
  session.screen_height = options.screen_height;
  session.driver_refuses = options.driver_refuses;
  session.read_only_machine_keys = options.read_only_machine_keys;
  session.limited_machine_keys = options.limited_machine_keys;
  session.swapped_buttons = options.swapped_buttons;
  session.program_arguments = options.reset ? "/reset" : "";
  return session;
}

}  // namespace sim
