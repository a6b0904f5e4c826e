// Calibrations that follow one another: a first run from the built-in tablet, then a second run
// from what the first stored, on every common screen; the stored calibrations the touch test
// falls back from; the reset argument; and a touch dragged far past the screen before its lift.
#include <gmock/gmock.h>

#include <string>

#include "tests/calibration/run_harness.h"
#include "tests/support/caller.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Stored = std::vector<std::optional<std::uint32_t>>;

// The ten values in write order, as signed fields: the six calibration values are stored as
// their low 16 bits, the range as the whole 32-bit pattern.
Stored as_stored(const std::int32_t (&fields)[10]) {
  Stored stored;
  for (int i = 0; i < 10; ++i) {
    const auto bits = static_cast<std::uint32_t>(fields[i]);
    stored.emplace_back(i < 6 ? bits & 0xFFFFu : bits);
  }
  return stored;
}

// The four corners touched `out` pixels outside each cross, the question answered OK before the
// fourth.
std::string four_touches(std::int32_t width, std::int32_t height, std::int32_t out) {
  const std::int32_t right = (width % 10 == 0 ? width - 20 : width - 24) + out;
  const std::int32_t left = 20 - out;
  const std::int32_t top = 20 - out;
  const std::int32_t bottom = height - 20 + out;
  const auto touch = [](std::int32_t x, std::int32_t y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "down " + at + "up " + at;
  };
  return touch(left, top) + "settle\n" + touch(left, bottom) + "settle\n" + touch(right, bottom) +
         "settle\nanswer ok\n" + touch(right, top);
}

struct Cycle {
  const char* name;
  std::int32_t width, height;
  // What touches on the crosses solve and derive, and what touches 10 pixels outward do.
  std::int32_t on_crosses[10];
  std::int32_t spread[10];
};

class TwoRunTest : public RunTest, public ::testing::WithParamInterface<Cycle> {
 protected:
  // One run from the registry as it stands; true when it reached the question and the driver got
  // the parameters, with no position error on the way.
  void expect_confirmed_run(std::int32_t out, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    const Cycle& c = GetParam();
    sim::SessionOptions options;
    options.screen_width = c.width;
    options.screen_height = c.height;
    ASSERT_EQ(run(four_touches(c.width, c.height, out), options), 0);
    EXPECT_THAT(log(), Contains(kConfirmedLine));
    EXPECT_THAT(log(), Contains(HasSubstr("param ")));
    EXPECT_EQ(boxes().size(), 1u) << "only the question";
    EXPECT_EQ(state().step, core::STEP_CONFIRMING);
    // The stored calibration itself is met: the touch test did not fall back to the default.
    EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_LOADED);
  }
};

TEST_P(TwoRunTest, TheSecondRunCompletesFromWhatTheFirstStored) {
  const Cycle& c = GetParam();
  for (const std::int32_t first_out : {0, 10}) {
    SCOPED_TRACE(first_out == 0 ? "first run on the crosses" : "first run spread outward");
    SetUp();
    expect_confirmed_run(first_out);
    const Stored first = as_stored(first_out == 0 ? c.on_crosses : c.spread);
    ASSERT_EQ(stored_values(sim::kBuiltinTabletParametersPath), first);

    expect_confirmed_run(0);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(c.on_crosses));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TwoRunTest,
    ::testing::Values(Cycle{"S800x480",
                            800,
                            480,
                            {1014, -1, 100, 1014, -1, 100, 1024, 0, 1024, -1},
                            {1006, -3, 100, 994, -5, 100, 1038, -13, 1047, -24}},
                      Cycle{"S1024x600",
                            1024,
                            600,
                            {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0},
                            {1013, -2, 100, 1000, -4, 100, 1034, -6, 1042, -18}},
                      Cycle{"S1024x768",
                            1024,
                            768,
                            {1024, 0, 100, 1014, -1, 100, 1023, 4, 1024, 0},
                            {1013, -2, 100, 1006, -3, 100, 1034, -6, 1038, -14}},
                      Cycle{"S1280x800",
                            1280,
                            800,
                            {1024, 0, 100, 1014, -1, 100, 1024, 0, 1024, 0},
                            {1011, -2, 100, 1006, -3, 100, 1032, -8, 1038, -13}},
                      Cycle{"S800x600",
                            800,
                            600,
                            {1014, -1, 100, 1024, 0, 100, 1024, 0, 1024, 0},
                            {1006, -3, 100, 1000, -4, 100, 1038, -13, 1042, -18}},
                      Cycle{"S1366x768",
                            1366,
                            768,
                            {1024, 0, 100, 1014, -1, 100, 1024, 3, 1024, 0},
                            {1010, -2, 100, 1006, -3, 100, 1032, -4, 1038, -14}},
                      Cycle{"S1440x900",
                            1440,
                            900,
                            {1024, 0, 100, 1013, -1, 100, 1024, 1, 1024, 0},
                            {1010, -2, 100, 1004, -3, 100, 1031, -6, 1036, -11}},
                      Cycle{"S1600x900",
                            1600,
                            900,
                            {1013, -1, 100, 1013, -1, 100, 1024, 1, 1024, 0},
                            {1009, -2, 100, 1004, -3, 100, 1030, -6, 1036, -11}},
                      Cycle{"S1920x1080",
                            1920,
                            1080,
                            {1013, -1, 100, 1013, -1, 100, 1024, 1, 1024, 0},
                            {1008, -2, 100, 1012, -2, 100, 1029, -4, 1034, -9}},
                      Cycle{"S1280x1024",
                            1280,
                            1024,
                            {1024, 0, 100, 1024, 0, 100, 1024, 0, 1024, 0},
                            {1011, -2, 100, 1013, -2, 100, 1032, -8, 1034, -10}}),
    [](const ::testing::TestParamInfo<Cycle>& p) { return std::string(p.param.name); });

using AcceptanceFallbackTest = RunTest;

void store_x_offset(std::uint32_t offset, tests::Caller caller = {}) {
  const tests::CallerTrace trace(caller);
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                        offset));
}

const std::string kOnCrosses = four_touches(1024, 600, 0);
const std::int32_t kIdentity1024x600[10] = {1024, 0, 100, 1024, 0, 100, 1023, 4, 1024, 0};

// x offset 3000 puts every cross out of reach of every pen on screen: the run tests against the
// default and calibrates, while the record keeps the loaded values until the solution.
TEST_F(AcceptanceFallbackTest, AnUnreachableCalibrationIsTestedAsTheDefault) {
  store_x_offset(3000);
  ASSERT_EQ(run("down 20 20\nup 20 20\nsettle\n"), sim::kExitStarved);
  EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_DEFAULT_UNREACHABLE);
  EXPECT_EQ(state().step, core::STEP_BOTTOM_LEFT);
  EXPECT_EQ(state().calibration.x_offset, 3000);

  ASSERT_EQ(run(kOnCrosses), 0);
  EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_DEFAULT_UNREACHABLE);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(kIdentity1024x600));
}

// x offset 1075 leaves the crosses within reach, 11 pixels or more off them: touches on the
// crosses are refused, unless the run is started to reset, in any of the argument's spellings.
TEST_F(AcceptanceFallbackTest, ResetTestsTheTouchesAgainstTheDefault) {
  store_x_offset(1075);
  ASSERT_EQ(run("down 20 20\nup 20 20\n"), sim::kExitStarved);
  EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_LOADED);
  EXPECT_EQ(state().step, core::STEP_TOP_LEFT);
  EXPECT_EQ(state().paint_request, core::PAINT_NONE);  // the position error was painted
  EXPECT_GT(count_pixels(384, 30, 384 + 256, 46, kRed), 0);

  for (const char* argument :
       {"/reset", "-reset", "/RESET", "  -Reset  ", "Files\\TC\\touch-calibrate.exe -reset"}) {
    SCOPED_TRACE(argument);
    SetUp();
    store_x_offset(1075);
    sim::SessionOptions options;
    options.program_arguments = argument;
    ASSERT_EQ(run(kOnCrosses, options), 0);
    EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_DEFAULT_RESET);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(kIdentity1024x600));
  }
}

// Words that are not switches (a launcher's unquoted path cut at its blank, say) are passed over:
// the run is the one without arguments, tested against the stored calibration and saved.
TEST_F(AcceptanceFallbackTest, PlainWordsRunAsWithoutArguments) {
  for (const char* arguments : {"Files\\TC\\touch-calibrate.exe", "hello", "\"two words\""}) {
    SCOPED_TRACE(arguments);
    SetUp();
    sim::SessionOptions options;
    options.program_arguments = arguments;
    ASSERT_EQ(run(kOnCrosses, options), 0);
    EXPECT_EQ(state().acceptance_calibration, core::ACCEPT_LOADED);
    EXPECT_TRUE(sim::window_record().created);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(kIdentity1024x600));
  }
}

// A help switch ends the program with the usage box before it touches the registry or the
// driver, before any window, and without claiming the one instance: the help is not a run.
TEST_F(AcceptanceFallbackTest, HelpSwitchesEndTheProgramAtOnceWithTheUsage) {
  for (const char* arguments : {"/?", "--help", "/reset -h", "/x -? /y"}) {
    SCOPED_TRACE(arguments);
    SetUp();
    const std::string before = sim::export_reg_text(sim::registry());
    sim::SessionOptions options;
    options.program_arguments = arguments;
    ASSERT_EQ(run(kOnCrosses, options), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, expected::kUsageTitle);
    EXPECT_EQ(boxes()[0].style, platform::BOX_OK);
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes()[0].text, expected::kUsage);
    EXPECT_THAT(log(), ElementsAre(testing::StartsWith("box \""), "exit 0"));
    EXPECT_FALSE(sim::window_record().created);
    EXPECT_TRUE(sim::instance_claims().empty());
    EXPECT_EQ(sim::export_reg_text(sim::registry()), before);
  }
}

// Switches the program does not know (a launcher's own) are passed over like plain words: the
// run is the one their known neighbours ask for, and it stores what that run stores.
TEST_F(AcceptanceFallbackTest, UnknownSwitchesRunAsIfTheyWereNotThere) {
  struct Case {
    const char* arguments;
    std::uint8_t acceptance;
  } const cases[] = {
      {"/calibrate", core::ACCEPT_LOADED},
      {"--verbose /reset", core::ACCEPT_DEFAULT_RESET},
      {"word -x", core::ACCEPT_LOADED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    SetUp();
    sim::SessionOptions options;
    options.program_arguments = c.arguments;
    ASSERT_EQ(run(kOnCrosses, options), 0);
    EXPECT_EQ(state().acceptance_calibration, c.acceptance);
    EXPECT_TRUE(boxes().size() == 1u && boxes()[0].title == expected::kQuestionTitle);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(kIdentity1024x600));
  }
}

// The screen edges are extrapolated from positions on the crosses only: a touch whose lift is
// dragged off its cross, or a press refused before the taken touch, stores and pushes what the
// clean run does (a lift dragged to x = 500 once gave VARA_X_MAX 779 for 1023).
TEST_F(AcceptanceFallbackTest, TouchesDraggedOffTheirCrossesStoreWhatTheCleanRunStores) {
  ASSERT_EQ(run(kOnCrosses), 0);
  const std::vector<std::string> clean_log = log();
  ASSERT_THAT(clean_log, Contains(HasSubstr("param 1023 4 1024 1024 0 1024")));
  const std::string rest =
      "down 20 580\nup 20 580\nsettle\ndown 1000 580\nup 1000 580\nsettle\nanswer ok\n"
      "down 1000 20\nup 1000 20\n";
  struct Case {
    const char* name;
    std::string first_touch;
  } const cases[] = {
      {"lift dragged to x 500", "down 20 20\nmove 20 20\nmove 500 20\nup 500 20\n"},
      {"lift dragged to x 3000", "down 20 20\nmove 20 20\nmove 3000 20\nup 3000 20\n"},
      {"lift dragged down to y 590", "down 20 20\nmove 20 20\nmove 20 590\nup 20 590\n"},
      {"a refused press first", "down 200 200\nup 200 200\ndown 20 20\nup 20 20\n"},
      // Opened on the cross, every move and the lift off it: no sample, so the next touch is the
      // taken one, and what the first passed (its press) is overwritten by the second's.
      {"a touch that gathered nothing first",
       "down 30 30\nmove 300 30\nup 300 30\nwait 100\ndown 20 20\nup 20 20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(run(c.first_touch + "settle\n" + rest), 0);
    EXPECT_EQ(log(), clean_log);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), as_stored(kIdentity1024x600));
    EXPECT_EQ(state().corner_last_x[core::CORNER_TOP_LEFT], 1004);
    EXPECT_EQ(state().corner_last_y[core::CORNER_TOP_LEFT], 990);
  }
}

}  // namespace
}  // namespace run_test
