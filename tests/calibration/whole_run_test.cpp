// Whole runs on 1024 x 600 from the first cross to a confirmed update: what is stored, what the
// driver receives, and the order of the calls around the question.
#include <gmock/gmock.h>

#include <cctype>
#include <string>

#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct WholeRun {
  const char* script;
  // The ten stored values in write order: six calibration values, then the range.
  std::uint32_t stored[10];
  const char* param_line;
  std::int32_t x_gain;  // as the record holds it
  std::int32_t y_gain;
};

// "off-crosses.txt" names its case OffCrosses.
std::string script_case_name(const ::testing::TestParamInfo<WholeRun>& p) {
  std::string name;
  bool word_start = true;
  for (const char* c = p.param.script; *c != '\0' && *c != '.'; ++c) {
    if (*c == '-') {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    word_start = false;
  }
  return name;
}

class WholeRunTest : public RunTest, public ::testing::WithParamInterface<WholeRun> {};

TEST_P(WholeRunTest, StoresAndPushesTheSolvedCalibration) {
  const WholeRun& c = GetParam();
  ASSERT_EQ(run_fixture(c.script), 0);

  std::vector<std::optional<std::uint32_t>> expected;
  for (std::uint32_t v : c.stored) {
    expected.emplace_back(v);
  }
  EXPECT_THAT(stored_values(sim::kBuiltinTabletParametersPath), ElementsAreArray(expected));
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine,
                                 c.param_line, "control 162 -> 0", "exit 0"));
  EXPECT_EQ(state().calibration.x_gain, c.x_gain);
  EXPECT_EQ(state().calibration.y_gain, c.y_gain);
  EXPECT_EQ(state().step, core::STEP_CONFIRMING);
  EXPECT_EQ(sim::registry().open_handle_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SolutionExamples, WholeRunTest,
                         ::testing::Values(
                             // Touches on the crosses give back the identity calibration.
                             WholeRun{"on-crosses.txt",
                                      {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0},
                                      "param 1023 4 1024 1024 0 1024",
                                      0,
                                      0},
                             WholeRun{"off-crosses.txt",
                                      {1029, 2, 100, 1030, 2, 100, 1009, 14, 1010, 13},
                                      "param 1009 14 1029 1010 13 1030",
                                      2,
                                      2},
                             // Spread outward: negative gains are stored as their low 16 bits,
                             // negative range values as their whole 32-bit pattern.
                             WholeRun{"spread-out.txt",
                                      {1013, 65534, 100, 1000, 65532, 100, 1034, 0xFFFFFFF6u, 1042,
                                       0xFFFFFFEEu},
                                      "param 1034 -10 1013 1042 -18 1000",
                                      -2,
                                      -4}),
                         script_case_name);

}  // namespace
}  // namespace run_test
