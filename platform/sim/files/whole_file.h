// Reading a whole file into memory, the one way the simulator and its tools read a file: the
// pen script, a .reg file, a screenshot. A failure reads as "PATH: cannot be read (REASON)".
#pragma once

#include <string>

namespace sim {

// The bytes of the file at `path` in *bytes. False, with *error (when not null) set, when it
// cannot be opened or read (a folder opens, and fails as it is read).
bool read_whole_file(const std::string& path, std::string* bytes, std::string* error);

}  // namespace sim
