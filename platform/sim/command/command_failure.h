// How the simulator's command ends on a usage, script or file error: one line on standard error
// naming the program, and exit status 2 (a run that made its output files first removes them:
// run_files.h).
#pragma once

#include <string>

namespace sim {

constexpr int kExitUsage = 2;  // usage, script or file errors
constexpr const char* kCommandName = "touch-calibrate-sim";

// "touch-calibrate-sim: WHAT" on standard error.
void warn(const std::string& what);
// The same, returning kExitUsage.
int fail(const std::string& what);

}  // namespace sim
