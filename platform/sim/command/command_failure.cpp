// The command's one way of ending on an error (see command_failure.h).
#include "platform/sim/command/command_failure.h"

#include <cstdio>

namespace sim {

void warn(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kCommandName, what.c_str());
}

int fail(const std::string& what) {
  warn(what);
  return kExitUsage;
}

}  // namespace sim
