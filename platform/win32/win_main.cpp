// The program's entry point. The runtime's start-up code calls WinMain and ends the process with
// its result; the window is always shown maximized, so the show command it hands over is unused.
#include <windows.h>

#include "app/application.h"
#include "app/calibrator_main.h"

namespace {

// The run record lives as long as the process and starts zero in every field.
core::Application g_application;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show_command) {
  // The previous instance carries nothing for this program; the ports take the module's instance
  // and the command line from the system themselves, so the core reads its arguments through the
  // shell port as the simulator's runs do.
  (void)instance;
  (void)previous;
  (void)command_line;
  (void)show_command;
  return core::calibrator_main(g_application);
}
