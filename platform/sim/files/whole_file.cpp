// Reading a whole file in chunks through stdio, with the system's reason when it fails.
#include "platform/sim/files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sim {

bool read_whole_file(const std::string& path, std::string* bytes, std::string* error) {
  bytes->clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  bool read = file != nullptr;
  int reason = errno;
  if (read) {
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes->append(chunk, count);
    }
    read = std::ferror(file) == 0;  // a folder opens, and fails as it is read
    reason = errno;
    (void)std::fclose(file);  // read-only: closing cannot lose anything
  }
  if (!read && error != nullptr) {
    *error = path + ": cannot be read (" + std::strerror(reason) + ")";
  }
  return read;
}

}  // namespace sim
