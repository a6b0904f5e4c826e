// touch-calibrate-sim: runs the calibrator over the simulated tablet, in a window on the desktop
// or, with --headless, without a display, driven by a pen script. The command line is read here;
// the run is headless_run.cpp's or the window's (desktop_main.h).
#include <cstdio>
#include <string>

#include "platform/sim/command/command_failure.h"
#include "platform/sim/command/desktop_main.h"
#include "platform/sim/command/headless_run.h"
#include "platform/sim/command/sim_options.h"

namespace {

int print_help() {
  return std::fputs(sim::kSimHelp, stdout) < 0 || std::fflush(stdout) != 0
             ? sim::fail("standard output: cannot be written")
             : 0;
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions options;
  std::string error;
  if (!sim::parse_sim_options(argc, argv, &options, &error)) {
    return sim::fail(error + " (see --help)");
  }
  if (options.help) {
    return print_help();
  }
  return options.headless ? sim::headless_main(options) : sim::desktop_main(argv, options);
}
