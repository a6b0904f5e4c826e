// desktop_main as touch-calibrate-sim links it: that program links no SDL, so a window run hands
// the process over to touch-calibrate-sim-window, the program with SDL, which sits beside it.
#include "platform/sim/command/desktop_main.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/command/command_failure.h"

namespace sim {

namespace {

constexpr const char* kWindowProgram = "touch-calibrate-sim-window";

// The window program's path: in this executable's folder, whatever path it was started by.
// Empty when the kernel does not tell where this executable is.
std::string window_program_path() {
  std::vector<char> self(4096);
  const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= self.size()) {
    return std::string();
  }
  std::string path(self.data(), static_cast<std::size_t>(length));
  path.erase(path.rfind('/') + 1);
  return path + kWindowProgram;
}

}  // namespace

int desktop_main(char** argv, const SimOptions& /*options*/) {
  // Same process, same arguments: the exit status, the standard streams and the process id
  // (which the caller waits on and signals) all stay what the caller of the command has.
  const std::string window = window_program_path();
  if (window.empty()) {
    return fail(std::string("cannot find the folder of this program to start ") + kWindowProgram +
                " (" + std::strerror(errno) + "); use --headless to run without a window");
  }
  std::vector<char*> arguments;
  arguments.push_back(const_cast<char*>(window.c_str()));
  for (char** argument = argv + 1; *argument != nullptr; ++argument) {
    arguments.push_back(*argument);
  }
  arguments.push_back(nullptr);
  ::execv(window.c_str(), arguments.data());
  return fail("cannot start the window program " + window + " (" + std::strerror(errno) +
              "); use --headless to run without a window");
}

}  // namespace sim
