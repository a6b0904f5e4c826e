// The program's arguments, read from the command line the platform hands over: /reset (or
// -reset, in any case) and the help switches; every other word, a switch of a launcher's or a
// launcher's unquoted path cut at its blank, is passed over.
#pragma once

#include <cstddef>

namespace core {

enum ArgumentsKind {
  ARGUMENTS_NONE,   // no switch: the run as always
  ARGUMENTS_RESET,  // touches are tested against the default calibration
  ARGUMENTS_USAGE,  // a help switch: show the usage and quit
};

// Room for one argument while it is compared; a longer one is cut, and so is no known switch.
constexpr std::size_t kArgumentNameCapacity = 64;

struct ProgramArguments {
  ArgumentsKind kind;
};

// Reads the arguments as one line (blanks separate them; a quoted part may hold blanks). A help
// switch outweighs /reset; any other word counts for nothing, so that a launcher's own switches
// never keep the calibration from running.
ProgramArguments parse_program_arguments(const char* line);

}  // namespace core
