// Run start: the rotated-screen refusal read from the tablet manager's "rotation" value, the
// creation errors and their boxes, and the double-click area written before the first corner.
#include <gmock/gmock.h>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"
#include "tests/support/caller.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

using ::testing::ElementsAre;

const std::string kRotatedText = expected::kRotatedScreen;
const std::string kRegistryNotFound = expected::kRegistryNotFound;
const std::string kDriverNotInstalled = expected::kDriverNotInstalled;

void set_user_value(const char* path, const char* name, std::uint32_t type,
                    const std::vector<std::uint8_t>& data) {
  ASSERT_TRUE(sim::registry().set_value(platform::REG_ROOT_CURRENT_USER, path, name, type, data));
}

// Every box of run start is an error box owned by the window, with one OK button.
void expect_error_boxes(const std::vector<sim::BoxRecord>& boxes, tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  for (const sim::BoxRecord& box : boxes) {
    EXPECT_EQ(box.title, expected::kErrorTitle);
    EXPECT_EQ(box.style, platform::BOX_OK);
    EXPECT_NE(box.owner, nullptr);
    EXPECT_EQ(box.owner, sim::current_window());
  }
}

void expect_armed(const core::CalibrationState& state, tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  EXPECT_EQ(state.step, core::STEP_TOP_LEFT);
  EXPECT_EQ(state.target_x, 20);
  EXPECT_EQ(state.target_y, 20);
  EXPECT_EQ(state.text_x, 384);
  EXPECT_EQ(state.text_y, 10);
  EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
}

const std::string kThirty("30\0", 3);
const std::string kFour("4\0", 2);

struct Rotation {
  const char* name;
  std::uint32_t type;
  std::vector<std::uint8_t> data;
  bool rotated;
  std::size_t class_name_length = 0;  // of the manager key
};

class RotationTest : public RunTest, public ::testing::WithParamInterface<Rotation> {};

// A rotated screen shows its box and asks to quit, and the creation still switches the driver
// into calibration mode, writes the double-click area and arms the first corner.
TEST_P(RotationTest, OnlyANonZeroFirstByteRefuses) {
  const Rotation& c = GetParam();
  set_user_value(kManagerPath, "rotation", c.type, c.data);
  ASSERT_TRUE(sim::registry().set_class_name(platform::REG_ROOT_CURRENT_USER, kManagerPath,
                                             std::string(c.class_name_length, 'c')));

  const int status = run("");
  if (c.rotated) {
    EXPECT_EQ(status, 0);
    EXPECT_THAT(box_texts(), ElementsAre(kRotatedText));
    EXPECT_THAT(log(), ElementsAre(testing::StartsWith("box \"Error\""), "control 163 -> 0",
                                   "control 162 -> 0", "exit 0"));
  } else {
    EXPECT_EQ(status, sim::kExitStarved);
    EXPECT_TRUE(boxes().empty());
    EXPECT_THAT(log(), ElementsAre("control 163 -> 0"));
  }
  expect_error_boxes(boxes());
  expect_armed(state());
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickHeight"), kThirty);
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickWidth"), kThirty);
  EXPECT_TRUE(cross_at(20, 20));
  EXPECT_EQ(sim::registry().open_handle_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RotationTest,
    ::testing::Values(
        Rotation{"DwordZero", platform::REG_TYPE_DWORD, {0, 0, 0, 0}, false},
        Rotation{"DwordOne", platform::REG_TYPE_DWORD, {1, 0, 0, 0}, true},
        // Only the first byte counts: 256 reads as upright.
        Rotation{"Dword256", platform::REG_TYPE_DWORD, {0, 1, 0, 0}, false},
        // The digit's character code is not zero.
        Rotation{"StringZero", platform::REG_TYPE_SZ, {'0', 0}, true},
        // Five bytes do not fit the 4-byte read: unreadable, the run goes on.
        Rotation{"FourCharacterString", platform::REG_TYPE_SZ, {'a', 'b', 'c', 'd', 0}, false},
        // An empty value fills nothing and counts as upright.
        Rotation{"EmptyValue", platform::REG_TYPE_BINARY, {}, false},
        // The key's class name goes into 260 characters: 259 and the terminator fit.
        Rotation{"ClassNameFits", platform::REG_TYPE_DWORD, {1, 0, 0, 0}, true, 259},
        Rotation{"ClassNameTooLong", platform::REG_TYPE_DWORD, {1, 0, 0, 0}, false, 260}),
    [](const auto& p) { return std::string(p.param.name); });

struct CreationError {
  const char* name;
  bool device_present;
  bool rotated;
  bool driver_refuses;
  std::vector<std::string> boxes;
  // The boxes' answers: a box opened after the rotated screen's quit request closes at once,
  // unanswered, since that request breaks its nested loop.
  std::vector<std::int32_t> answers;
  std::vector<std::string> log_controls;  // the control calls, in order
};

class CreationErrorTest : public RunTest, public ::testing::WithParamInterface<CreationError> {};

// A failed check shows its box and ends the run before anything is armed; the double-click area
// is left as it was.
TEST_P(CreationErrorTest, ShowsItsBoxesAndArmsNothing) {
  const CreationError& c = GetParam();
  if (!c.device_present) {
    ASSERT_TRUE(sim::registry().delete_key(platform::REG_ROOT_LOCAL_MACHINE, "SYSTEM"));
  }
  if (c.rotated) {
    set_user_value(kManagerPath, "rotation", platform::REG_TYPE_DWORD, {1, 0, 0, 0});
  }
  sim::SessionOptions options;
  options.driver_refuses = c.driver_refuses;
  ASSERT_EQ(run("", options), 0);

  EXPECT_EQ(box_texts(), c.boxes);
  std::vector<std::int32_t> answers;
  for (const sim::BoxRecord& box : boxes()) {
    answers.push_back(box.answer);
  }
  EXPECT_EQ(answers, c.answers);
  expect_error_boxes(boxes());
  std::vector<std::string> controls;
  for (const std::string& line : log()) {
    if (line.rfind("control ", 0) == 0) {
      controls.push_back(line);
    }
  }
  EXPECT_EQ(controls, c.log_controls);
  EXPECT_EQ(state().step, core::STEP_TOP_LEFT);
  EXPECT_EQ(state().paint_request, core::PAINT_NONE);
  EXPECT_EQ(state().text_x, 0);
  EXPECT_EQ(state().target_x, 0);
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickHeight"), kFour);
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickWidth"), kFour);
}

INSTANTIATE_TEST_SUITE_P(Checks, CreationErrorTest,
                         ::testing::Values(
                             // The driver is never asked to begin; it is still told to end at exit.
                             CreationError{"NoDeviceParameters",
                                           false,
                                           false,
                                           false,
                                           {kRegistryNotFound},
                                           {platform::ANSWER_OK},
                                           {"control 162 -> 0"}},
                             CreationError{"RotatedWithoutDeviceParameters",
                                           false,
                                           true,
                                           false,
                                           {kRotatedText, kRegistryNotFound},
                                           {platform::ANSWER_OK, 0},
                                           {"control 162 -> 0"}},
                             CreationError{"DriverRefusesCalibrationMode",
                                           true,
                                           false,
                                           true,
                                           {kDriverNotInstalled},
                                           {platform::ANSWER_OK},
                                           {"control 163 -> 1", "control 162 -> 0"}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct DoubleClick {
  const char* name;
  const char* failing_value;  // the write that fails, or none
  std::string height;
  std::string width;
};

class DoubleClickTest : public RunTest, public ::testing::WithParamInterface<DoubleClick> {};

// The width is written only after the height was; no failure stops the run from arming.
TEST_P(DoubleClickTest, WritesHeightThenWidthAndArmsAllTheSame) {
  const DoubleClick& c = GetParam();
  if (c.failing_value != nullptr) {
    sim::registry().fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_CURRENT_USER,
                              kMousePath, c.failing_value, platform::REG_ACCESS_DENIED);
  }
  ASSERT_EQ(run(""), sim::kExitStarved);
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickHeight"), c.height);
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickWidth"), c.width);
  sim::RegValue height;
  ASSERT_TRUE(sim::registry().get_value(platform::REG_ROOT_CURRENT_USER, kMousePath,
                                        "DoubleClickHeight", &height));
  EXPECT_EQ(height.type, platform::REG_TYPE_SZ);
  expect_armed(state());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(sim::registry().open_handle_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DoubleClickTest,
    ::testing::Values(DoubleClick{"BothWritten", nullptr, kThirty, kThirty},
                      DoubleClick{"HeightFails", "DoubleClickHeight", kFour, kFour},
                      DoubleClick{"WidthFails", "DoubleClickWidth", kThirty, kFour}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace run_test
