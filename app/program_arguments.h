// The program's arguments, read from the command line the platform hands over: /reset (or
// -reset, in any case), the help switches, any other switch named in the usage, and plain words
// (a launcher's unquoted path cut at its blank, say) passed over.
#pragma once

#include <cstddef>

enum ArgumentsKind {
  ARGUMENTS_NONE,            // no switch: the run as always
  ARGUMENTS_RESET,           // touches are tested against the default calibration
  ARGUMENTS_USAGE,           // a help switch: show the usage and quit
  ARGUMENTS_UNKNOWN_SWITCH,  // a switch the program does not know: the usage naming it, quit
};

// Room for the unknown switch's name in the box; a longer one is cut.
constexpr std::size_t kArgumentNameCapacity = 64;

struct ProgramArguments {
  ArgumentsKind kind;
  // The first switch not known (without quotes around it), for ARGUMENTS_UNKNOWN_SWITCH.
  char unknown[kArgumentNameCapacity];
};

// Reads the arguments as one line (blanks separate them; a quoted part may hold blanks). A word
// starting with / or - is a switch. An unknown switch outweighs a help switch, which outweighs
// /reset; a plain word counts for nothing.
ProgramArguments parse_program_arguments(const char* line);

// The usage box's text: the usage, after a line naming the unknown switch when there is one.
constexpr std::size_t kUsageBoxTextCapacity = 512;
void usage_box_text(const ProgramArguments& arguments, char (&text)[kUsageBoxTextCapacity]);
