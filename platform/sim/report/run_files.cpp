// Writing the event log, one line an entry.
#include "platform/sim/report/run_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sim {

bool write_log_lines(const std::vector<std::string>& lines, const std::string& path,
                     std::string* error) {
  std::FILE* out = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  bool written = true;
  for (const std::string& line : lines) {
    written = written && std::fprintf(out, "%s\n", line.c_str()) >= 0;
  }
  written = (path.empty() ? std::fflush(out) : std::fclose(out)) == 0 && written;
  if (!written) {
    *error = (path.empty() ? std::string("standard output") : path) + ": cannot be written (" +
             std::strerror(errno) + ")";
  }
  return written;
}

}  // namespace sim
