// touch-calibrate-sim without --headless: the calibrator over the simulated tablet in a window
// on the desktop, with the user's registry file kept between runs and a summary afterwards.
// Two programs answer it, each linking one of the two files that define desktop_main:
//   desktop_main_window_program.cpp  touch-calibrate-sim-window, which opens the window itself;
//   desktop_main_handover.cpp        touch-calibrate-sim, which links no SDL (a headless run
//                                    loads none) and hands the process over to the window program.
#pragma once

#include "platform/sim/command/sim_options.h"

namespace sim {

// Runs the program once in the window. Returns the exit status: the program's own (0), or 2
// after one line on standard error for a file error or a missing display.
//
// The handover replaces the process with touch-calibrate-sim-window beside it, given the same
// arguments argv[1...] (argv as main got it), and returns only when that cannot be started.
int desktop_main(char** argv, const SimOptions& options);

}  // namespace sim
