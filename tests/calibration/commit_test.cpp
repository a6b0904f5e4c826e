// The end of a run: the question and its answers, the write-back into the instance keys, the push
// to the driver, and the boxes that tell the user when the new calibration is not usable or was
// not saved.
#include <gmock/gmock.h>

#include <functional>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"
#include "tests/support/caller.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The four corners of a 1024 x 600 screen touched on their crosses.
const std::string kFourTouches =
    "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\ndown 1000 20\nup 1000 20\n";
const char kOnCrossesParam[] = "param 1023 4 1024 1024 0 1024";

using Stored = std::vector<std::optional<std::uint32_t>>;
const Stored kIdentityAsLoaded = {
    1024, 0, 100, 1024, 0, 100, std::nullopt, std::nullopt, std::nullopt, std::nullopt};

bool is_question(const sim::BoxRecord& box) {
  return box.title == expected::kQuestionTitle;
}

// The question, whole, owned by the window, with OK and Cancel and Cancel the default.
void expect_question_box(const sim::BoxRecord& box, tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  EXPECT_EQ(box.title, expected::kQuestionTitle);
  EXPECT_EQ(box.text, expected::kQuestion);
  EXPECT_EQ(box.style, platform::BOX_OK_CANCEL | platform::BOX_DEFAULT_BUTTON_2);
  EXPECT_EQ(box.owner, sim::current_window());
}

// The error box after the question, its text whole, owned by the window, with one OK button.
void expect_error_box(const sim::BoxRecord& box, const char* text, tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  EXPECT_EQ(box.title, expected::kErrorTitle);
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.style, platform::BOX_OK);
  EXPECT_EQ(box.owner, sim::current_window());
}

struct Declined {
  const char* name;
  const char* answer_line;
};

class DeclinedTest : public RunTest, public ::testing::WithParamInterface<Declined> {};

// Anything but OK leaves the loaded calibration in place and hands the driver nothing; the driver
// still leaves calibration mode before the question and again at exit.
TEST_P(DeclinedTest, StoresAndPushesNothing) {
  ASSERT_EQ(run(std::string(GetParam().answer_line) + kFourTouches), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kCancelledLine,
                                 "control 162 -> 0", "exit 0"));
  ASSERT_EQ(boxes().size(), 1u);
  expect_question_box(boxes()[0]);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), kIdentityAsLoaded);
  EXPECT_EQ(state().step, core::STEP_CONFIRMING);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeclinedTest,
                         ::testing::Values(
                             // Enter takes the default button, Cancel.
                             Declined{"NoAnswerIsTheDefault", ""},
                             Declined{"Cancel", "answer cancel\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

using CommitTest = RunTest;

TEST_F(CommitTest, EveryInstanceWithValuesGetsTheSameRangeAsTheDriver) {
  load_registry_fixture("two-instances.reg");
  ASSERT_EQ(run_fixture("on-crosses.txt"), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine,
                                 kOnCrossesParam, "control 162 -> 0", "exit 0"));
  const Stored pushed = {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0};
  const std::string id = std::string(kIdentifierPath) + "\\";
  EXPECT_EQ(stored_values(id + "1&aaaa&0\\Device Parameters"), pushed);
  EXPECT_EQ(stored_values(id + "3&cccc&0\\Device Parameters"), pushed);
  // The empty parameters key is no instance to write; the other value is left alone.
  EXPECT_TRUE(sim::registry()
                  .values(platform::REG_ROOT_LOCAL_MACHINE, id + "2&bbbb&0\\Device Parameters")
                  .empty());
  EXPECT_EQ(machine_dword(id + "3&cccc&0\\Device Parameters", "SampleRate"), 100u);
}

struct LeastRights {
  const char* name;
  bool limited_machine_keys;  // the simulator's option
  std::function<void()> before_run;
};

class LeastRightsTest : public RunTest, public ::testing::WithParamInterface<LeastRights> {};

// Each key is opened with the rights its calls need and no more, so a device key that lets an
// administrator set values but not take full control takes the calibration, and so does a key
// that grants nothing beyond those calls.
TEST_P(LeastRightsTest, AWholeRunSavesIntoKeysThatRefuseFullControl) {
  const LeastRights& c = GetParam();
  if (c.before_run) {
    c.before_run();
  }
  sim::SessionOptions options;
  options.limited_machine_keys = c.limited_machine_keys;
  ASSERT_EQ(run("answer ok\n" + kFourTouches, options), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine,
                                 kOnCrossesParam, "control 162 -> 0", "exit 0"));
  EXPECT_EQ(boxes().size(), 1u);  // the question, and no error after it
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath),
            (Stored{1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0}));
  EXPECT_EQ(user_bytes(kMousePath, "DoubleClickWidth"), std::string("30\0", 3));
  EXPECT_EQ(sim::registry().open_handle_count(), 0u);
  // The run met keys that do refuse full control: taking it is refused, querying and setting
  // values is not.
  platform::RegKey key = 0;
  EXPECT_EQ(
      sim::registry().open_key(platform::REG_ROOT_LOCAL_MACHINE, sim::kBuiltinTabletParametersPath,
                               0, platform::REG_ACCESS_ALL, &key),
      platform::REG_ACCESS_DENIED);
  ASSERT_EQ(sim::registry().open_key(
                platform::REG_ROOT_LOCAL_MACHINE, sim::kBuiltinTabletParametersPath, 0,
                platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_SET_VALUE, &key),
            platform::REG_OK);
  EXPECT_EQ(sim::registry().close_key(key), platform::REG_OK);
}

// Every key the run opens grants exactly the rights of the calls made on it.
void grant_each_key_only_its_calls() {
  sim::Registry& reg = sim::registry();
  ASSERT_TRUE(reg.set_dword(platform::REG_ROOT_CURRENT_USER, kManagerPath, "rotation", 0));
  reg.grant_only(platform::REG_ROOT_CURRENT_USER, kManagerPath, platform::REG_ACCESS_QUERY_VALUE);
  reg.grant_only(platform::REG_ROOT_LOCAL_MACHINE, kIdentifierPath,
                 platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_ENUMERATE_SUB_KEYS);
  reg.grant_only(platform::REG_ROOT_LOCAL_MACHINE, sim::kBuiltinTabletParametersPath,
                 platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_SET_VALUE);
  reg.grant_only(platform::REG_ROOT_CURRENT_USER, kMousePath, platform::REG_ACCESS_SET_VALUE);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeastRightsTest,
                         ::testing::Values(LeastRights{"LimitedMachineKeys", true, nullptr},
                                           LeastRights{"EachKeyGrantsOnlyItsCalls", false,
                                                       grant_each_key_only_its_calls}),
                         [](const auto& p) { return std::string(p.param.name); });

// The driver is handed the new calibration only once every instance key holds it, so a driver
// that reads its keys when told finds the values it was given.
TEST_F(CommitTest, InstanceKeysHoldTheNewValuesWhenTheDriverReceivesThem) {
  load_registry_fixture("two-instances.reg");
  const std::string id = std::string(kIdentifierPath) + "\\";
  const std::string first = id + "1&aaaa&0\\Device Parameters";
  const std::string second = id + "3&cccc&0\\Device Parameters";
  std::vector<Stored> at_push;
  on_param([&] {
    at_push.push_back(stored_values(first));
    at_push.push_back(stored_values(second));
  });
  ASSERT_EQ(run_fixture("on-crosses.txt"), 0);
  ASSERT_THAT(log(), testing::Contains(kOnCrossesParam));
  const Stored pushed = {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0};
  EXPECT_THAT(at_push, ElementsAre(pushed, pushed));
}

// Touches under a steep stored x transfer solve an x offset of 67128: the driver gets it whole,
// the registry its low 16 bits.
TEST_F(CommitTest, OffsetBeyond16BitsIsPushedWholeAndStoredCut) {
  load_registry_fixture("steep-x-gain.reg");
  ASSERT_EQ(run_fixture("steep-x-gain.txt"), 0);
  EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_LOADED);
  EXPECT_EQ(state().calibration.x_offset, 67128);
  EXPECT_THAT(log(),
              ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine,
                          "param 1023 1008 67128 1024 0 1024", "control 162 -> 0", "exit 0"));
  const Stored stored = {67128u & 0xFFFFu, 6460, 100, 1024, 0, 100, 1023, 1008, 1024, 0};
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored);
}

// The system uncovers the window while the question is up: the paint the box's loop delivers
// draws nothing on the erased screen and asks no second question.
TEST_F(CommitTest, PaintDuringTheQuestionDrawsNothing) {
  std::uint32_t paints_at_question = 0;
  on_box([&](const sim::BoxRecord& box) {
    if (is_question(box)) {
      paints_at_question = sim::paints_begun();
      sim::inject_expose_window();
    }
  });
  ASSERT_EQ(run(kFourTouches), 0);
  EXPECT_EQ(sim::paints_begun(), paints_at_question + 1);
  EXPECT_EQ(count_non_white(0, 0, 1024, 600), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kCancelledLine,
                                 "control 162 -> 0", "exit 0"));
}

struct Unusable {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  std::string script;  // or, when empty, the pen script fixture
  const char* fixture;
  bool asked;        // the question came before the error
  const char* text;  // the error box's
};

class UnusableTest : public RunTest, public ::testing::WithParamInterface<Unusable> {};

// Touches that describe no calibration, or last samples that give no edge range, end in an error
// box; nothing is stored or handed to the driver.
TEST_P(UnusableTest, TellsTheUserAndStoresNothing) {
  const Unusable& c = GetParam();
  sim::SessionOptions options;
  options.screen_width = c.width;
  options.screen_height = c.height;
  ASSERT_EQ(c.script.empty() ? run_fixture(c.fixture, options) : run(c.script, options), 0);

  std::vector<testing::Matcher<const std::string&>> expected_log = {
      testing::Eq("control 163 -> 0"), testing::Eq("control 162 -> 0")};
  if (c.asked) {
    expected_log.push_back(testing::Eq(kConfirmedLine));
  }
  expected_log.push_back(StartsWith("box \"Error\""));
  expected_log.push_back(testing::Eq("control 162 -> 0"));
  expected_log.push_back(testing::Eq("exit 0"));
  EXPECT_THAT(log(), testing::ElementsAreArray(expected_log));
  ASSERT_EQ(boxes().size(), c.asked ? 2u : 1u);
  if (c.asked) {
    expect_question_box(boxes()[0]);
  }
  expect_error_box(boxes().back(), c.text);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), kIdentityAsLoaded);
}

// On a 60 x 60 screen one pen position lies within 40 pixels of every cross.
std::string touches_60(std::int32_t left_x, std::int32_t right_x) {
  const std::string l = std::to_string(left_x);
  const std::string r = std::to_string(right_x);
  return "down " + l + " 25\nup " + l + " 25\nsettle\ndown " + l + " 35\nup " + l +
         " 35\nsettle\ndown " + r + " 35\nup " + r + " 35\nsettle\nanswer ok\ndown " + r +
         " 25\nup " + r + " 25\n";
}

// The same screen: each touch's moves at its own column and its lift, still on the crosses, at
// the other column's place.
std::string lifts_across_60() {
  const auto touch = [](const char* x, const char* lift_x, const char* y) {
    const std::string at = std::string(x) + " " + y + "\n";
    return "down " + at + "move " + at + "move " + at + "move " + at + "up " + lift_x + " " + y +
           "\n";
  };
  return touch("25", "35", "25") + "settle\n" + touch("25", "35", "35") + "settle\n" +
         touch("35", "25", "35") + "settle\nanswer ok\n" + touch("35", "25", "25");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableTest,
    ::testing::Values(
        // Left and right columns at the same place: the gain has no slope to divide by.
        Unusable{"ColumnsCoincide", 60, 60, touches_60(30, 30), nullptr, false,
                 expected::kTouchesUnusable},
        // The left column to the right of the right one.
        Unusable{"ColumnsReversed", 60, 60, touches_60(35, 25), nullptr, false,
                 expected::kTouchesUnusable},
        // The averages are sound, but each column's last position on its crosses lies past the
        // other column's, so the extrapolated edges are reversed; known only once the user said
        // OK.
        Unusable{"RangeReversed", 60, 60, lifts_across_60(), nullptr, true,
                 expected::kRangeUnusable}),
    [](const auto& p) { return std::string(p.param.name); });

struct NotSaved {
  const char* name;
  bool read_only_machine_keys;
  // Set-up before the run, and what happens while the question is up.
  std::function<void()> before_run;
  std::function<void()> at_question;
  Stored stored;  // the instance afterwards
  std::string instance = sim::kBuiltinTabletParametersPath;
};

class NotSavedTest : public RunTest, public ::testing::WithParamInterface<NotSaved> {};

// The driver takes the new calibration, but the registry did not keep it: the user is told that
// it could not be saved, and nothing more, since the driver was handed only offsets and range.
TEST_P(NotSavedTest, PushesThenSaysTheCalibrationWasNotSaved) {
  const NotSaved& c = GetParam();
  if (c.before_run) {
    c.before_run();
  }
  on_box([&](const sim::BoxRecord& box) {
    if (is_question(box) && c.at_question) {
      c.at_question();
    }
  });
  sim::SessionOptions options;
  options.read_only_machine_keys = c.read_only_machine_keys;
  ASSERT_EQ(run("answer ok\n" + kFourTouches, options), 0);

  EXPECT_THAT(log(),
              ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine, kOnCrossesParam,
                          StartsWith("box \"Error\""), "control 162 -> 0", "exit 0"));
  ASSERT_EQ(boxes().size(), 2u);
  expect_question_box(boxes()[0]);
  expect_error_box(boxes()[1], expected::kNotSaved);
  EXPECT_EQ(stored_values(c.instance), c.stored);
  EXPECT_EQ(sim::registry().open_handle_count(), 0u);
}

void fail_open_of_identifier_key() {
  sim::registry().fail_call(sim::RegOperation::OPEN_KEY, platform::REG_ROOT_LOCAL_MACHINE,
                            kIdentifierPath, nullptr, platform::REG_NOT_FOUND);
}

void fail_write_of_x_min() {
  sim::registry().fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                            sim::kBuiltinTabletParametersPath, "VARA_X_MIN",
                            platform::REG_ACCESS_DENIED);
}

const std::string kFirstOfTwo = std::string(kIdentifierPath) + "\\1&aaaa&0\\Device Parameters";

// Two instances with values; the second one's write fails after the first was written whole.
void second_of_two_fails() {
  sim::registry().clear();
  std::string error;
  ASSERT_TRUE(sim::import_reg_file(sim::registry(), fixture_path("two-instances.reg"), &error))
      << error;
  sim::registry().fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                            std::string(kIdentifierPath) + "\\3&cccc&0\\Device Parameters",
                            "VARA_X_MIN", platform::REG_ACCESS_DENIED);
}

void empty_the_parameters_key() {
  for (const sim::RegValue& value : sim::registry().values(platform::REG_ROOT_LOCAL_MACHINE,
                                                           sim::kBuiltinTabletParametersPath)) {
    ASSERT_TRUE(sim::registry().delete_value(platform::REG_ROOT_LOCAL_MACHINE,
                                             sim::kBuiltinTabletParametersPath, value.name));
  }
}

const Stored kNothing(10, std::nullopt);

INSTANTIATE_TEST_SUITE_P(
    Cases, NotSavedTest,
    ::testing::Values(
        // A user without the right to write the machine keys.
        NotSaved{"WriteRefused", true, nullptr, nullptr, kIdentityAsLoaded},
        // The write-back ends at the failing value; the new range never got there.
        NotSaved{
            "WriteFailsMidway",
            false,
            fail_write_of_x_min,
            nullptr,
            {1024, 0, 100, 1024, 0, 100, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        // One instance holds the new calibration, another does not.
        NotSaved{"LaterInstanceFailsMidway",
                 false,
                 second_of_two_fails,
                 nullptr,
                 {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0},
                 kFirstOfTwo},
        NotSaved{"IdentifierKeyDoesNotOpen", false, nullptr, fail_open_of_identifier_key,
                 kIdentityAsLoaded},
        // The only instance lost its values during the run: there was nothing to write to.
        NotSaved{"NoInstanceToWrite", false, nullptr, empty_the_parameters_key, kNothing}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace run_test
