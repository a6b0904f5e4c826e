// The program's arguments as the command line hands them over: the reset switch in its spellings,
// the help switches, and every other word, switches a launcher may add among them, passed over.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramArguments, KnownSwitchesAreReadAndEveryOtherWordPassedOver) {
  struct Case {
    const char* line;
    ArgumentsKind kind;
  } const cases[] = {
      {"", ARGUMENTS_NONE},
      {" \t ", ARGUMENTS_NONE},
      // a launcher's unquoted "C:\Program Files\TC\touch-calibrate.exe", cut at its blank
      {"Files\\TC\\touch-calibrate.exe", ARGUMENTS_NONE},
      {"Files\\TC\\touch-calibrate.exe /reset", ARGUMENTS_RESET},
      {"reset", ARGUMENTS_NONE},
      {"\"two words\" now", ARGUMENTS_NONE},
      {"/reset", ARGUMENTS_RESET},
      {"-reset", ARGUMENTS_RESET},
      {"/ReSeT", ARGUMENTS_RESET},
      {"\t-RESET  ", ARGUMENTS_RESET},
      {"\"/reset\"", ARGUMENTS_RESET},
      {"/reset /reset", ARGUMENTS_RESET},
      {"/reset now", ARGUMENTS_RESET},
      {"/?", ARGUMENTS_USAGE},
      {"-?", ARGUMENTS_USAGE},
      {"-h", ARGUMENTS_USAGE},
      {"-H", ARGUMENTS_USAGE},
      {"--help", ARGUMENTS_USAGE},
      {"/help", ARGUMENTS_USAGE},
      {"/HELP", ARGUMENTS_USAGE},
      {"-? /reset", ARGUMENTS_USAGE},
      {"/reset /?", ARGUMENTS_USAGE},
      // switches the program does not know, a launcher's say, count for nothing, wherever they
      // stand and however near a known one they are spelled
      {"/resets", ARGUMENTS_NONE},
      {"--reset", ARGUMENTS_NONE},
      {"-help", ARGUMENTS_NONE},
      {"/h", ARGUMENTS_NONE},
      {"-", ARGUMENTS_NONE},
      {"/", ARGUMENTS_NONE},
      {"/x /reset /y", ARGUMENTS_RESET},
      {"--verbose /? /x", ARGUMENTS_USAGE},
      {"word \"/two words\"", ARGUMENTS_NONE},
      {"-embedding /reset", ARGUMENTS_RESET},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_program_arguments(c.line).kind, c.kind) << '[' << c.line << ']';
  }
}

// A word longer than the room for it is cut, and so matches no switch, even when it begins
// with one.
TEST(ProgramArguments, AWordTooLongForItsRoomIsNoSwitch) {
  const std::string long_reset = "/reset" + std::string(300, 'a');
  EXPECT_EQ(parse_program_arguments(long_reset.c_str()).kind, ARGUMENTS_NONE);
  const std::string long_then_reset = "/" + std::string(300, 'a') + " /reset";
  EXPECT_EQ(parse_program_arguments(long_then_reset.c_str()).kind, ARGUMENTS_RESET);
}

}  // namespace
