// The program's arguments as the command line hands them over: the reset switch in its spellings,
// the help switches, plain words passed over, and the unknown switch the usage box names.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expected_texts.h"

namespace {

TEST(ProgramArguments, SwitchesAreReadAndPlainWordsPassedOver) {
  struct Case {
    const char* line;
    ArgumentsKind kind;
    const char* unknown;  // for ARGUMENTS_UNKNOWN_SWITCH
  } const cases[] = {
      {"", ARGUMENTS_NONE, ""},
      {" \t ", ARGUMENTS_NONE, ""},
      // a launcher's unquoted "C:\Program Files\TC\touch-calibrate.exe", cut at its blank
      {"Files\\TC\\touch-calibrate.exe", ARGUMENTS_NONE, ""},
      {"Files\\TC\\touch-calibrate.exe /reset", ARGUMENTS_RESET, ""},
      {"reset", ARGUMENTS_NONE, ""},
      {"\"two words\" now", ARGUMENTS_NONE, ""},
      {"/reset", ARGUMENTS_RESET, ""},
      {"-reset", ARGUMENTS_RESET, ""},
      {"/ReSeT", ARGUMENTS_RESET, ""},
      {"\t-RESET  ", ARGUMENTS_RESET, ""},
      {"\"/reset\"", ARGUMENTS_RESET, ""},
      {"/reset /reset", ARGUMENTS_RESET, ""},
      {"/reset now", ARGUMENTS_RESET, ""},
      {"/?", ARGUMENTS_USAGE, ""},
      {"-?", ARGUMENTS_USAGE, ""},
      {"-h", ARGUMENTS_USAGE, ""},
      {"-H", ARGUMENTS_USAGE, ""},
      {"--help", ARGUMENTS_USAGE, ""},
      {"/help", ARGUMENTS_USAGE, ""},
      {"/HELP", ARGUMENTS_USAGE, ""},
      {"-? /reset", ARGUMENTS_USAGE, ""},
      {"/reset /?", ARGUMENTS_USAGE, ""},
      {"/resets", ARGUMENTS_UNKNOWN_SWITCH, "/resets"},
      {"--reset", ARGUMENTS_UNKNOWN_SWITCH, "--reset"},
      {"-help", ARGUMENTS_UNKNOWN_SWITCH, "-help"},
      {"/h", ARGUMENTS_UNKNOWN_SWITCH, "/h"},
      {"-", ARGUMENTS_UNKNOWN_SWITCH, "-"},
      {"/", ARGUMENTS_UNKNOWN_SWITCH, "/"},
      // the first unknown switch is named, and outweighs the known ones on either side
      {"/reset /x /y", ARGUMENTS_UNKNOWN_SWITCH, "/x"},
      {"/? /x", ARGUMENTS_UNKNOWN_SWITCH, "/x"},
      {"word \"/two words\"", ARGUMENTS_UNKNOWN_SWITCH, "/two words"},
  };
  for (const Case& c : cases) {
    const ProgramArguments a = parse_program_arguments(c.line);
    EXPECT_EQ(a.kind, c.kind) << '[' << c.line << ']';
    if (c.kind == ARGUMENTS_UNKNOWN_SWITCH) {
      EXPECT_STREQ(a.unknown, c.unknown) << '[' << c.line << ']';
    }
  }
}

TEST(ProgramArguments, TheUsageBoxNamesTheUnknownSwitchCutToFit) {
  char text[kUsageBoxTextCapacity];
  usage_box_text(parse_program_arguments("/?"), text);
  EXPECT_STREQ(text, expected::kUsage);

  usage_box_text(parse_program_arguments("/x"), text);
  EXPECT_EQ(std::string(text), std::string(expected::kUnknownSwitchHead) + "/x" +
                                   expected::kUnknownSwitchTail + expected::kUsage);

  const std::string long_name = "/" + std::string(300, 'a');
  const ProgramArguments a = parse_program_arguments(long_name.c_str());
  EXPECT_EQ(std::string(a.unknown), long_name.substr(0, kArgumentNameCapacity - 1));
  usage_box_text(a, text);
  EXPECT_EQ(std::string(text), std::string(expected::kUnknownSwitchHead) +
                                   long_name.substr(0, kArgumentNameCapacity - 1) +
                                   expected::kUnknownSwitchTail + expected::kUsage);
}

}  // namespace
