// touch-calibrate-sim --headless: one run of the calibrator over the simulated tablet without a
// display, driven by a pen script, leaving the event log, a screenshot, the picture of the run,
// the summary and the registry behind.
#pragma once

#include "platform/sim/command/sim_options.h"

namespace sim {

// Runs the program once. Returns the exit status: the program's own exit code, kExitStarved
// when the script ran out first, or kExitUsage after one line on standard error.
int headless_main(const SimOptions& options);

}  // namespace sim
