// The program's arguments as the command line hands them over: the reset switch in its spellings,
// the help switches, and every other word, switches a launcher may add among them, passed over.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramArguments, KnownSwitchesAreReadAndEveryOtherWordPassedOver) {
  struct Case {
    const char* line;
    core::ArgumentsKind kind;
  } const cases[] = {
      {"", core::ARGUMENTS_NONE},
      {" \t ", core::ARGUMENTS_NONE},
      // a launcher's unquoted "C:\Program Files\TC\touch-calibrate.exe", cut at its blank
      {"Files\\TC\\touch-calibrate.exe", core::ARGUMENTS_NONE},
      {"Files\\TC\\touch-calibrate.exe /reset", core::ARGUMENTS_RESET},
      {"reset", core::ARGUMENTS_NONE},
      {"\"two words\" now", core::ARGUMENTS_NONE},
      {"/reset", core::ARGUMENTS_RESET},
      {"-reset", core::ARGUMENTS_RESET},
      {"/ReSeT", core::ARGUMENTS_RESET},
      {"\t-RESET  ", core::ARGUMENTS_RESET},
      {"\"/reset\"", core::ARGUMENTS_RESET},
      {"/reset /reset", core::ARGUMENTS_RESET},
      {"/reset now", core::ARGUMENTS_RESET},
      {"/?", core::ARGUMENTS_USAGE},
      {"-?", core::ARGUMENTS_USAGE},
      {"-h", core::ARGUMENTS_USAGE},
      {"-H", core::ARGUMENTS_USAGE},
      {"--help", core::ARGUMENTS_USAGE},
      {"/help", core::ARGUMENTS_USAGE},
      {"/HELP", core::ARGUMENTS_USAGE},
      {"-? /reset", core::ARGUMENTS_USAGE},
      {"/reset /?", core::ARGUMENTS_USAGE},
      // switches the program does not know, a launcher's say, count for nothing, wherever they
      // stand and however near a known one they are spelled
      {"/resets", core::ARGUMENTS_NONE},
      {"--reset", core::ARGUMENTS_NONE},
      {"-help", core::ARGUMENTS_NONE},
      {"/h", core::ARGUMENTS_NONE},
      {"-", core::ARGUMENTS_NONE},
      {"/", core::ARGUMENTS_NONE},
      {"/x /reset /y", core::ARGUMENTS_RESET},
      {"--verbose /? /x", core::ARGUMENTS_USAGE},
      {"word \"/two words\"", core::ARGUMENTS_NONE},
      {"-embedding /reset", core::ARGUMENTS_RESET},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::parse_program_arguments(c.line).kind, c.kind) << '[' << c.line << ']';
  }
}

// A word longer than the room for it is cut, and so matches no switch, even when it begins
// with one.
TEST(ProgramArguments, AWordTooLongForItsRoomIsNoSwitch) {
  const std::string long_reset = "/reset" + std::string(300, 'a');
  EXPECT_EQ(core::parse_program_arguments(long_reset.c_str()).kind, core::ARGUMENTS_NONE);
  const std::string long_then_reset = "/" + std::string(300, 'a') + " /reset";
  EXPECT_EQ(core::parse_program_arguments(long_then_reset.c_str()).kind, core::ARGUMENTS_RESET);
}

}  // namespace
