// The question answered by a touch on its buttons: the driver places the touch through the
// calibration it holds once calibration mode is off, so a run whose touches were tested against
// the default calibration answers in calibration mode, and every other run as before.
#include <gmock/gmock.h>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;
using Stored = std::vector<std::optional<std::uint32_t>>;

const std::string kFourTouchesBeforeTheAnswer =
    "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\n";
const std::string kLastTouch = "down 1000 20\nup 1000 20\n";
const char kOnCrossesParam[] = "param 1023 4 1024 1024 0 1024";
const Stored kIdentityStored = {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0};

// The question's buttons as the simulator draws them on 1024 x 600: OK from (426, 316), Cancel
// from (518, 316), each 80 x 24.
struct Case {
  const char* name;
  std::int32_t stored_x_offset;  // the device key's VARA_X_offset (the built-in tablet's 1024)
  const char* arguments;
  const char* answer;  // the script's lines for the question
  bool asked_in_calibration_mode;
  bool stores;
};

const Case kCases[] = {
    // Offset 3000 leaves every cross out of reach: the touches are tested against the default.
    // Outside calibration mode the touch on OK would land at x 2442, far off the box.
    {"UnreachableTapsOk", 3000, "", "tap-button ok\n", true, true},
    {"UnreachableTapsCancel", 3000, "", "tap-button cancel\n", true, false},
    // Offset 1075 with /reset: outside calibration mode the touch on OK lands at x 517, between
    // the buttons.
    {"ResetTapsOk", 1075, "/reset", "tap-button ok\n", true, true},
    // A sound stored calibration: the question is asked out of calibration mode, as always.
    {"SoundTapsOk", 1024, "", "tap-button ok\n", false, true},
    {"SoundTapsCancel", 1024, "", "tap-button cancel\n", false, false},
    // A touch on neither button does nothing; with nothing more the box takes Enter, Cancel; with
    // a choice after it the box takes that.
    {"SoundTapsBesideTheButtons", 1024, "", "tap 512 328\n", false, false},
    {"SoundTapsAboveThenOk", 1024, "", "tap 466 300\nanswer ok\n", false, true},
    // Offset 1044 is sound, 20 pixels off: the driver moves every touch 20 pixels right, so the
    // middle of OK stays on OK and its right end lands on Cancel.
    {"ShiftedTapsOk", 1044, "", "tap-button ok\n", false, true},
    {"ShiftedTapsOkRightEnd", 1044, "", "tap 500 328\n", false, false},
};

class QuestionTouchTest : public RunTest, public ::testing::WithParamInterface<Case> {};

TEST_P(QuestionTouchTest, TheTouchReachesTheButtonTheRunMapsItTo) {
  const Case& c = GetParam();
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                        static_cast<std::uint32_t>(c.stored_x_offset)));
  const Stored before = stored_values(sim::kBuiltinTabletParametersPath);
  sim::SessionOptions options;
  options.program_arguments = c.arguments;
  ASSERT_EQ(run(kFourTouchesBeforeTheAnswer + c.answer + kLastTouch, options), 0);

  const bool tested_against_default = state().acceptance_calibration != core::ACCEPT_LOADED;
  EXPECT_EQ(tested_against_default, c.asked_in_calibration_mode);
  std::vector<std::string> expected = {"control 163 -> 0"};
  if (!c.asked_in_calibration_mode) {
    expected.push_back("control 162 -> 0");
  }
  expected.push_back(c.stores ? kConfirmedLine : kCancelledLine);
  if (c.asked_in_calibration_mode) {
    expected.push_back("control 162 -> 0");
  }
  if (c.stores) {
    expected.push_back(kOnCrossesParam);
  }
  expected.insert(expected.end(), {"control 162 -> 0", "exit 0"});
  EXPECT_THAT(log(), ElementsAreArray(expected));
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), c.stores ? kIdentityStored : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestionTouchTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The end of the session while the question of a run tested against the default is up: the mode
// ends there, once, and nothing after the answer ends it again.
TEST_F(RunTest, TheEndOfTheSessionDuringADefaultRunsQuestionEndsTheModeOnce) {
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_offset", 3000));
  on_box([](const sim::BoxRecord&) { sim::inject_end_session(); });
  ASSERT_EQ(run(kFourTouchesBeforeTheAnswer + "tap-button ok\n" + kLastTouch), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", StartsWith("box \"Calib. done\""),
                                 "control 162 -> 0", "exit 0"));
}

}  // namespace
}  // namespace run_test
