// The report of a run, watched through whole runs of the calibrator over the simulated tablet:
// which pen positions each corner took, the calibration loaded before solving, the summary's
// lines and the picture's markers.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calibration/user_texts.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/placement.h"
#include "platform/sim/report/report_picture.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/report/run_summary.h"
#include "platform/sim/report/run_verdict.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/support/caller.h"

namespace sim {

// For comparing and printing positions in expectations.
bool operator==(const PenPoint& a, const PenPoint& b) {
  return a.x == b.x && a.y == b.y;
}
void PrintTo(const PenPoint& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ")";
}

}  // namespace sim

namespace {

using sim::PenPoint;

// Whole run on 1024 x 600 under a tablet whose X offset is 6 too high: a refused press, a touch
// that drags off and back, a touch lifted off the cross that takes nothing, then OK.
constexpr char kEventfulRun[] =
    "down 100 100\nup 100 100\n"
    "down 20 20\nmove 22 21\nmove 90 90\nmove 25 24\nup 26 25\nsettle\n"
    "down 20 580\nmove 100 300\nup 100 300\ndown 18 578\nup 18 578\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\n"
    "answer ok\ndown 1000 20\nmove 1001 21\nup 1002 22\n";

class RunReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                          1030));
  }

  int run(const std::string& script, sim::SessionOptions options = {}, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    session_ = std::make_unique<sim::Session>(options);
    std::string error;
    EXPECT_TRUE(session_->load_script(script, "test", &error)) << error;
    session_->set_idle_hook([this] { observer_->observe(state(), sim::pen_presses()); });
    const int status = session_->run();
    observer_->observe(state(), sim::pen_presses());
    return status;
  }

  const core::CalibrationState& state() const { return session_->app().state; }
  std::string summary() const {
    return sim::run_summary(*observer_, state(), session_->log_entries(), sim::registry());
  }

  std::unique_ptr<sim::Session> session_;
  std::unique_ptr<sim::RunObserver> observer_ = std::make_unique<sim::RunObserver>();
};

std::vector<PenPoint> kept_points(const sim::CornerTrail& corner) {
  return std::vector<PenPoint>(corner.points.begin(), corner.points.begin() + corner.kept);
}

std::string line_with(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  if (at == std::string::npos) {
    return text.rfind(start, 0) == 0 ? text.substr(0, text.find('\n')) : "";
  }
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST_F(RunReportTest, EachCornerKeepsTheAcceptedSamplesOfTheTouchThatTookIt) {
  ASSERT_EQ(run(kEventfulRun), 0);
  struct Expected {
    PenPoint cross;
    std::vector<PenPoint> samples;
    std::int32_t refused;
  };
  const Expected expected[] = {
      // The press opens the touch without counting; the move off the cross counts nothing. The
      // press at (100, 100) before it was refused.
      {{20, 20}, {{22, 21}, {25, 24}, {26, 25}}, 1},
      // The touch lifted off the cross took nothing, but its press was taken: none refused. The
      // next one took its lift.
      {{20, 580}, {{18, 578}}, 0},
      {{1000, 580}, {{1000, 580}}, 0},
      {{1000, 20}, {{1001, 21}, {1002, 22}}, 0},
  };
  for (int k = 0; k < core::kCornerCount; ++k) {
    SCOPED_TRACE(k);
    const sim::CornerTrail& corner = observer_->corner(k);
    EXPECT_TRUE(corner.reached);
    EXPECT_TRUE(corner.taken);
    EXPECT_EQ(corner.cross, expected[k].cross);
    EXPECT_EQ(corner.count, static_cast<std::int32_t>(expected[k].samples.size()));
    EXPECT_EQ(kept_points(corner), expected[k].samples);
    EXPECT_EQ(corner.average_x, state().corner_avg_x[k]);
    EXPECT_EQ(corner.average_y, state().corner_avg_y[k]);
    EXPECT_EQ(corner.refused, expected[k].refused);
  }
}

// The rotated-screen box is listed as the box showed it in the run's code page, and as its
// bytes, the exact record; the outcome says what the box was.
TEST_F(RunReportTest, TheSummaryShowsABoxTextBeyondAsciiDecoded) {
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_CURRENT_USER,
                                        "SOFTWARE\\Tarnhel\\OrvekManager", "rotation", 1));
  const std::string bytes =
      "\\xC8\\xAD\\xB8\\xE9 \\xC8\\xB8\\xC0\\xFC\\xBB\\xF3\\xC5\\xC2\\xBF\\xA1\\xBC\\xAD\\xB4\\xC2 "
      "\\xBD\\xC7\\xC7\\xE0 \\xC7\\xD2 \\xBC\\xF6 \\xBE\\xF8\\xBD\\xC0\\xB4\\xCF\\xB4\\xD9";
  const struct {
    sim::CodePage code_page;
    std::string shown;
  } cases[] = {
      {sim::CodePage::KOREAN, u8"화면 회전상태에서는 실행 할 수 없습니다"},
      // The same bytes on a Western system, as the box there shows them.
      {sim::CodePage::WESTERN, u8"È\u00ad¸é È¸Àü»óÅÂ¿¡¼\u00ad´Â ½ÇÇà ÇÒ ¼ö ¾ø½À´Ï´Ù"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code_page));
    sim::registry().set_code_page(c.code_page);
    ASSERT_EQ(run(""), 0);
    const std::string text = summary();
    EXPECT_EQ(line_with(text, "box 1"),
              "box 1 \"Error\": \"" + c.shown + "\" (bytes \"" + bytes + "\") -> ok")
        << text;
    EXPECT_EQ(
        sim::run_outcome_line(session_->app().state, session_->log_entries(), ""),
        u8"outcome: error: \"화면 회전상태에서는 실행 할 수 없습니다\" (the rotated-screen box, "
        "in Korean: the program cannot run while the screen is rotated); nothing stored\n");
  }
  sim::registry().set_code_page(sim::CodePage::KOREAN);
}

// Every way the system takes a run away logs what an Escape logs; the outcome tells them apart
// by the record, and an Escape stays a cancel.
TEST_F(RunReportTest, TheOutcomeSaysWhenTheSystemTookTheRunAway) {
  const std::string taken =
      "outcome: taken away by the system: calibration mode ended, nothing stored\n";
  const struct {
    const char* event;
    std::string outcome;
  } cases[] = {
      {"lock", taken},
      {"switch-user", taken},
      {"disconnect", taken},
      {"suspend", taken},
      {"deactivate", taken},
      {"display 800x600", taken},
      {"end-session", taken},
      {"key esc", "outcome: cancelled: nothing stored\n"},
      // A display change that keeps the size takes nothing away: the run waits on.
      {"display 1024x600\nkey esc", "outcome: cancelled: nothing stored\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    observer_ = std::make_unique<sim::RunObserver>();
    ASSERT_EQ(run(std::string("down 20 20\nup 20 20\nsettle\n") + c.event + "\n"), 0);
    EXPECT_EQ(sim::run_outcome_line(state(), session_->log_entries(), ""), c.outcome);
  }
}

TEST_F(RunReportTest, RefusedPressesAreCountedAtTheCrossTheyMissed) {
  // Two presses off the first cross, a press during the slide (not tested at all), one off the
  // second cross; then Escape while it still waits.
  ASSERT_EQ(run("down 200 200\nup 200 200\ndown 200 200\nup 200 200\ndown 20 20\nup 20 20\n"
                "wait 20\ndown 300 300\nup 300 300\nsettle\ndown 20 300\nup 20 300\nkey esc\n"),
            0);
  EXPECT_EQ(observer_->corner(0).refused, 2);
  EXPECT_EQ(observer_->corner(1).refused, 1);
  const std::string text = summary();
  const std::string top_left = line_with(text, "top-left cross");
  EXPECT_EQ(top_left.substr(top_left.size() - 19), "; 2 touches refused") << text;
  EXPECT_EQ(line_with(text, "bottom-left cross"),
            "bottom-left cross (20, 580): no touch taken (1 touch refused)");
}

TEST_F(RunReportTest, TheSummarySaysWhenTheDriverRefusedCalibrationMode) {
  sim::SessionOptions refusing;
  refusing.driver_refuses = true;
  ASSERT_EQ(run("", refusing), 0);
  EXPECT_EQ(line_with(summary(), "the driver"), "the driver refused calibration mode");
  ASSERT_EQ(run(""), 3);
  EXPECT_EQ(line_with(summary(), "the driver"), "");
}

TEST_F(RunReportTest, TheLoadedCalibrationIsTakenBeforeSolvingReplacesIt) {
  ASSERT_EQ(run(kEventfulRun), 0);
  ASSERT_TRUE(observer_->loaded());
  const core::DriverCalibration& loaded = observer_->loaded_calibration();
  EXPECT_EQ(loaded.x_offset, 1030);
  EXPECT_EQ(loaded.x_gain, 0);
  EXPECT_EQ(loaded.x_gain_div, 100);
  EXPECT_EQ(loaded.y_offset, 1024);
  EXPECT_NE(state().calibration.x_offset, 1030);  // the run solved a new one
}

TEST_F(RunReportTest, AnEndedRunLeavesTheCornersItDidNotTake) {
  ASSERT_EQ(run("down 20 20\nup 20 20\nsettle\ndown 200 200\nkey esc\n"), 0);
  EXPECT_TRUE(observer_->corner(0).taken);
  EXPECT_TRUE(observer_->corner(1).reached);
  EXPECT_FALSE(observer_->corner(1).taken);
  EXPECT_EQ(observer_->corner(1).cross, (PenPoint{20, 580}));
  EXPECT_FALSE(observer_->corner(2).reached);
  EXPECT_FALSE(observer_->corner(3).reached);

  EXPECT_EQ(summary(),
            "device key: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13 "
            "(instance 4&1a2b3c4d&0)\n"
            "calibration before: VARA_X_offset 1030, VARA_X_gain 0, VARA_X_gain_div 100, "
            "VARA_Y_offset 1024, VARA_Y_gain 0, VARA_Y_gain_div 100\n"
            "calibration after:  not solved; the run ended before the fourth corner was taken\n"
            "pushed to the driver: nothing\n"
            // Offset 1030 puts a sample 6 pixels right of where the pen was (5 after rounding
            // the normalised value).
            "top-left cross (20, 20): 1 sample around (20, 20), off by (+0, +0); the old "
            "calibration puts it at (26, 19)\n"
            // The press at (200, 200) was off the cross.
            "bottom-left cross (20, 580): no touch taken (1 touch refused)\n"
            "bottom-right cross: not reached\n"
            "top-right cross: not reached\n"
            "accuracy on 1024x600: the gain moves in 1 % steps (9.8 px in x, 5.6 px in y across "
            "the screen); with the truncations even touches exactly on the crosses are placed up "
            "to 1 px off in y (exactly in x)\n"
            "boxes: none\n");
}

TEST_F(RunReportTest, SummaryOfAWholeRunShowsWhatTheDriverGotAndEachCornerAgainstItsCross) {
  ASSERT_EQ(run(kEventfulRun), 0);
  const std::string text = summary();

  std::string param;
  for (const std::string& line : session_->log()) {
    if (line.rfind("param ", 0) == 0) {
      param = line;
    }
  }
  int v[6] = {};
  ASSERT_EQ(std::sscanf(param.c_str(), "param %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5]),
            6);
  char pushed[200];
  std::snprintf(pushed, sizeof pushed,
                "pushed to the driver: X max %d, min %d, offset %d; Y max %d, min %d, offset %d",
                v[0], v[1], v[2], v[3], v[4], v[5]);
  EXPECT_EQ(line_with(text, "pushed to the driver:"), pushed);

  char after[300];
  std::snprintf(after, sizeof after,
                "calibration after:  VARA_X_offset %d, VARA_X_gain %d, VARA_X_gain_div %d, "
                "VARA_Y_offset %d, VARA_Y_gain %d, VARA_Y_gain_div %d",
                state().calibration.x_offset, state().calibration.x_gain,
                state().calibration.x_gain_div, state().calibration.y_offset,
                state().calibration.y_gain, state().calibration.y_gain_div);
  EXPECT_EQ(line_with(text, "calibration after:"), after);

  // Means of the pixels taken, truncated: (73/3, 70/3) and (2003/2, 43/2).
  const std::string corner_lines[] = {
      "top-left cross (20, 20): 3 samples around (24, 23), off by (+4, +3); ",
      "top-right cross (1000, 20): 2 samples around (1001, 21), off by (+1, +1); ",
  };
  for (const std::string& expected : corner_lines) {
    EXPECT_EQ(line_with(text, expected.substr(0, 10)).rfind(expected, 0), 0u) << text;
  }
  // The new calibration brings each corner's average back near its cross.
  for (int k = 0; k < core::kCornerCount; ++k) {
    const sim::CornerTrail& corner = observer_->corner(k);
    const PenPoint placed = sim::placed_by(state().calibration, corner, state());
    EXPECT_NEAR(placed.x, corner.cross.x, 8) << k;
    EXPECT_NEAR(placed.y, corner.cross.y, 8) << k;
  }
}

TEST_F(RunReportTest, ACancelledQuestionLeavesTheSolvedValuesUnconfirmed) {
  std::string script = kEventfulRun;
  script.replace(script.find("answer ok"), 9, "answer cancel");
  ASSERT_EQ(run(script), 0);
  const std::string text = summary();
  const std::string after = line_with(text, "calibration after:");
  EXPECT_NE(after.find("VARA_X_offset " + std::to_string(state().calibration.x_offset) + ","),
            std::string::npos)
      << text;
  EXPECT_EQ(after.substr(after.size() - 45), "; not confirmed, so neither stored nor pushed");
  EXPECT_EQ(line_with(text, "pushed to the driver:"), "pushed to the driver: nothing");
}

// The summary says which calibration the touches were tested against when it was not the one
// before, and says nothing of it otherwise.
TEST_F(RunReportTest, TheFallBackToTheDefaultCalibrationIsSaid) {
  struct Case {
    std::uint32_t x_offset;
    const char* arguments;
    const char* line;  // empty: no such line
  } const cases[] = {
      {1030, "", ""},
      {3000, "",
       "touches tested against: the default calibration, since the one before leaves a cross out "
       "of reach"},
      {1030, "/reset", "touches tested against: the default calibration, as --reset asked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_offset);
    SetUp();
    observer_ = std::make_unique<sim::RunObserver>();
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                          c.x_offset));
    sim::SessionOptions options;
    options.program_arguments = c.arguments;
    session_ = std::make_unique<sim::Session>(options);
    std::string error;
    ASSERT_TRUE(session_->load_script("down 20 20\nup 20 20\n", "test", &error)) << error;
    (void)session_->run();
    EXPECT_EQ(line_with(summary(), "touches tested against:"), c.line) << summary();
  }
}

// Touches on the four crosses of 1024 x 600, then OK.
constexpr char kOnTheCrosses[] =
    "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\nanswer ok\ndown 1000 20\nup 1000 20\n";

// Touches on the four crosses of 1366 x 768, then OK.
constexpr char kOnTheWideCrosses[] =
    "down 20 20\nup 20 20\nsettle\ndown 20 748\nup 20 748\nsettle\n"
    "down 1346 748\nup 1346 748\nsettle\nanswer ok\ndown 1346 20\nup 1346 20\n";

// A stored gain of 65534 is -2, as the acceptance test reads it, on either axis. X on 1024 x 600
// under offset 1013: the normalised 1004 of x = 20 is placed at 1013 + 2008 / 100 - 1004 = 29,
// the 24 of x = 1000 at 1013 - 24 = 989. Y on 1366 x 768, a height that is no multiple of 100,
// under offset 1000: the 998 of y = 20 at (1000 + 1996 / 100 - 998) * 768 / 1024 = 15, the 27 of
// y = 748 at (1000 - 27) * 768 / 1024 = 729, while x keeps the offset 1030: 20 * 1366 / 1024 = 26
// and 1015 * 1366 / 1024 = 1353. Read as unsigned, the gain would put them some hundreds of
// thousands of pixels off.
TEST_F(RunReportTest, TheOldPlacementReadsANegativeStoredGainAsTheAcceptanceTestDoes) {
  struct Case {
    const char* offset_name;
    std::uint32_t offset;
    const char* gain_name;
    std::int32_t width, height;
    const char* script;
    PenPoint top_left, bottom_right;
  };
  const Case cases[] = {
      {"VARA_X_offset", 1013, "VARA_X_gain", 1024, 600, kOnTheCrosses, {29, 19}, {989, 579}},
      {"VARA_Y_offset", 1000, "VARA_Y_gain", 1366, 768, kOnTheWideCrosses, {26, 15}, {1353, 729}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain_name);
    SetUp();
    observer_ = std::make_unique<sim::RunObserver>();
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, c.offset_name,
                                          c.offset));
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, c.gain_name, 65534));
    sim::SessionOptions options;
    options.screen_width = c.width;
    options.screen_height = c.height;
    ASSERT_EQ(run(c.script, options), 0);
    ASSERT_EQ(state().acceptance_calibration, core::ACCEPT_LOADED);
    const std::string text = summary();
    const auto at = [](PenPoint p) {
      return "; the old calibration puts it at (" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ")";
    };
    EXPECT_NE(line_with(text, "top-left cross").find(at(c.top_left)), std::string::npos) << text;
    EXPECT_NE(line_with(text, "bottom-right cross").find(at(c.bottom_right)), std::string::npos)
        << text;

    sim::Framebuffer picture;
    sim::draw_report(*observer_, state(), session_->log_entries(), &picture);
    EXPECT_EQ(picture.pixel(c.top_left.x, c.top_left.y), sim::kReportOld);
    EXPECT_EQ(picture.pixel(c.bottom_right.x, c.bottom_right.y), sim::kReportOld);
  }
}

// A run that tested its touches against the default says so where it places them, and places
// them there: the default puts the touch at (20, 20) where the loaded X offset 3000 would put it
// near x = 2000.
TEST_F(RunReportTest, AFallenBackRunPlacesTheTouchesUnderTheDefault) {
  struct Case {
    std::uint32_t x_offset;
    const char* arguments;
  } const cases[] = {{3000, ""}, {1030, "/reset"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_offset);
    SetUp();
    observer_ = std::make_unique<sim::RunObserver>();
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                          c.x_offset));
    sim::SessionOptions options;
    options.program_arguments = c.arguments;
    ASSERT_EQ(run(kOnTheCrosses, options), 0);
    ASSERT_NE(state().acceptance_calibration, core::ACCEPT_LOADED);
    EXPECT_NE(line_with(summary(), "top-left cross")
                  .find("; the default calibration it was tested against puts it at (20, 19)"),
              std::string::npos)
        << summary();
    EXPECT_EQ(summary().find("the old calibration"), std::string::npos) << summary();
    const PenPoint placed =
        sim::placed_by(sim::tested_calibration(*observer_, state()), observer_->corner(0), state());
    EXPECT_EQ(placed, (PenPoint{20, 19}));
  }
}

// The solved record holds a negative gain in full; placed as stored, it is the same gain.
TEST(PlacementTest, ASolvedNegativeGainIsPlacedAsItsStoredForm) {
  core::CalibrationState s{};
  s.screen_width = 1024;
  s.screen_height = 600;
  sim::CornerTrail corner{};
  corner.average_x = 1004;
  corner.average_y = 990;
  core::DriverCalibration solved{};
  solved.x_offset = 1013;
  solved.x_gain = -2;
  solved.x_gain_div = 100;
  solved.y_offset = 1024;
  solved.y_gain_div = 100;
  EXPECT_EQ(sim::placed_by(solved, corner, s), (PenPoint{29, 19}));
  core::DriverCalibration stored = solved;
  stored.x_gain = 65534;
  EXPECT_EQ(sim::placed_by(stored, corner, s), (PenPoint{29, 19}));
}

// The same on the y axis, on a height that is no multiple of 100: the normalised 998 under
// offset 1000 and gain -2 is placed at (1000 + 19 - 998) * 768 / 1024 = 15, and x at
// (1024 - 1010) * 1366 / 1024 = 18.
TEST(PlacementTest, ASolvedNegativeYGainIsPlacedAsItsStoredForm) {
  core::CalibrationState s{};
  s.screen_width = 1366;
  s.screen_height = 768;
  sim::CornerTrail corner{};
  corner.average_x = 1010;
  corner.average_y = 998;
  core::DriverCalibration solved{};
  solved.x_offset = 1024;
  solved.x_gain_div = 100;
  solved.y_offset = 1000;
  solved.y_gain = -2;
  solved.y_gain_div = 100;
  EXPECT_EQ(sim::placed_by(solved, corner, s), (PenPoint{18, 15}));
  core::DriverCalibration stored = solved;
  stored.y_gain = 65534;
  EXPECT_EQ(sim::placed_by(stored, corner, s), (PenPoint{18, 15}));
}

TEST_F(RunReportTest, WithoutADeviceNothingIsLoadedOrReached) {
  sim::registry().clear();
  ASSERT_EQ(run(""), 0);
  EXPECT_FALSE(observer_->loaded());
  for (int k = 0; k < core::kCornerCount; ++k) {
    EXPECT_FALSE(observer_->corner(k).reached) << k;
  }
  const std::string text = summary();
  EXPECT_EQ(text.rfind("device key: none found\n", 0), 0u) << text;
  EXPECT_EQ(text.find("calibration before:"), std::string::npos) << text;
}

TEST_F(RunReportTest, ALongTouchIsCountedInFullAndKeepsItsFirstSamples) {
  std::string script = "down 20 20\n";
  const int moves = sim::kTrailCapacity + 50;
  for (int i = 0; i < moves; ++i) {
    script += "move " + std::to_string(20 + i % 3) + " 20\n";
  }
  script += "up 21 20\nkey esc\n";
  ASSERT_EQ(run(script), 0);
  const sim::CornerTrail& corner = observer_->corner(0);
  EXPECT_EQ(corner.count, moves + 1);
  EXPECT_EQ(corner.kept, sim::kTrailCapacity);
  EXPECT_EQ(corner.points[sim::kTrailCapacity - 1].x, 20 + (sim::kTrailCapacity - 1) % 3);
}

TEST_F(RunReportTest, PictureMarksCrossesSamplesAndBothPlacements) {
  ASSERT_EQ(run(kEventfulRun), 0);
  sim::Framebuffer picture;
  sim::draw_report(*observer_, state(), session_->log_entries(), &picture);
  ASSERT_EQ(picture.width(), 1024);
  ASSERT_EQ(picture.height(), 600);
  for (int k = 0; k < core::kCornerCount; ++k) {
    const PenPoint cross = observer_->corner(k).cross;
    EXPECT_EQ(picture.pixel(cross.x - 10, cross.y - 10), sim::kReportCross) << k;
  }
  EXPECT_EQ(picture.pixel(512, 150), sim::kWhite);
}

// A record stepped by hand, with markers far enough apart to be seen one by one: two samples
// at (30, 40) and (34, 44), a loaded X offset that puts their average 100 pixels right, and an
// identity calibration solved.
TEST(RunPictureTest, MarkersStandWhereTheRunPutThem) {
  auto observer = std::make_unique<sim::RunObserver>();
  core::CalibrationState s{};
  s.screen_width = 1024;
  s.screen_height = 600;
  s.device_kind = core::DEVICE_PNP0F13;
  s.calibration.x_offset = 1124;
  s.calibration.x_gain_div = 100;
  s.calibration.y_offset = 1024;
  s.calibration.y_gain_div = 100;
  s.step = core::STEP_TOP_LEFT;
  s.target_x = 20;
  s.target_y = 20;
  observer->observe(s, 0);
  s.tracking = 1;
  s.sample_count = 1;
  s.pen_x = 30;
  s.pen_y = 40;
  observer->observe(s, 0);
  s.sample_count = 2;
  s.pen_x = 34;
  s.pen_y = 44;
  observer->observe(s, 0);
  s.tracking = 0;
  s.step = core::STEP_SLIDE_DOWN;
  s.corner_avg_x[0] = 1024 - 32 * 1024 / 1024;  // the normalised (32, 42)
  s.corner_avg_y[0] = 1024 - 42 * 1024 / 600;
  observer->observe(s, 0);
  s.step = core::STEP_SOLVED;
  s.calibration.x_offset = 1024;
  observer->observe(s, 0);

  sim::Framebuffer picture;
  sim::draw_report(*observer, s, {}, &picture);
  EXPECT_EQ(picture.pixel(10, 10), sim::kReportCross);
  EXPECT_EQ(picture.pixel(20 + 40, 40), sim::kReportWindow);
  EXPECT_EQ(picture.pixel(29, 39), sim::kReportSample);
  EXPECT_EQ(picture.pixel(35, 45), sim::kReportSample);
  EXPECT_EQ(picture.pixel(28, 39), sim::kReportAverage);  // the average's frame, 4 either way
  const PenPoint old_place = sim::placed_by(observer->loaded_calibration(), observer->corner(0), s);
  const PenPoint new_place = sim::placed_by(s.calibration, observer->corner(0), s);
  EXPECT_NEAR(old_place.x, 132, 1);
  EXPECT_NEAR(new_place.x, 32, 1);
  EXPECT_NEAR(new_place.y, 42, 1);
  EXPECT_EQ(picture.pixel(old_place.x, old_place.y), sim::kReportOld);
  EXPECT_EQ(picture.pixel(new_place.x, new_place.y), sim::kReportNew);
  // The sample at (34, 44) lies on the new placement's arm at (33, 43): the sample shows.
  EXPECT_EQ(picture.pixel(33, 43), sim::kReportSample);
  // Corners the record never reached have no cross.
  EXPECT_EQ(picture.pixel(10, 570), sim::kWhite);

  // The top-left panel magnifies the window around (20, 20) three times, from (261, 49) on a
  // 1024 x 600 screen: screen (x, y) is at (261 + (x + 20) * 3 + 1, 49 + (y + 20) * 3 + 1).
  EXPECT_EQ(picture.pixel(261 + 50 * 3 + 1, 49 + 60 * 3 + 1), sim::kReportSample);  // (30, 40)
  EXPECT_EQ(picture.pixel(261 + (new_place.x + 20) * 3 + 1, 49 + (new_place.y + 20) * 3 + 1),
            sim::kReportNew);
  EXPECT_EQ(picture.pixel(261 + 52 * 3 + 1 - 4, 49 + 62 * 3 + 1 + 3), sim::kReportAverage);
  EXPECT_EQ(picture.pixel(260, 49 + 100), 0x00000000u);  // the panel's frame
  // The old placement, 100 pixels right, lies outside the panel and is not drawn past it.
  EXPECT_EQ(picture.pixel(261 + 152 * 3 + 1, 49 + 62 * 3 + 1), sim::kWhite);
}

// Event log entries as the simulated tablet records them.
sim::LogEntry control(std::int32_t code, std::int32_t result) {
  sim::LogEntry entry;
  entry.kind = sim::LogEntry::Kind::CONTROL;
  entry.values[0] = code;
  entry.values[1] = result;
  return entry;
}
sim::LogEntry param() {
  sim::LogEntry entry;
  entry.kind = sim::LogEntry::Kind::PARAM;
  for (std::int32_t i = 0; i < 6; ++i) {
    entry.values[i] = i + 1;
  }
  return entry;
}
// `answer` 0: a box that closed unanswered.
sim::LogEntry box(const std::string& title, const std::string& text, std::int32_t answer,
                  std::uint32_t style = 0) {
  sim::LogEntry entry;
  entry.kind = sim::LogEntry::Kind::BOX;
  entry.values[0] = static_cast<std::int32_t>(style);
  entry.values[1] = answer;
  entry.title = title;
  entry.text = text;
  return entry;
}
sim::LogEntry exit_entry(std::int32_t code) {
  sim::LogEntry entry;
  entry.values[0] = code;
  return entry;
}

TEST(RunVerdictTest, TheLogTellsWhatTheRunCameTo) {
  struct Case {
    std::vector<sim::LogEntry> log;
    sim::Verdict verdict;
    std::string line;
    std::string drawn;        // empty: the same as `line`
    bool taken_away = false;  // the record's run_taken_away
  };
  const std::int32_t ok = platform::ANSWER_OK;
  const std::string taken_away = "taken away by the system: calibration mode ended, nothing stored";
  const Case cases[] = {
      {{control(163, 0), control(162, 0), box("Calib. done", "  Update", ok, 257), param(),
        exit_entry(0)},
       sim::Verdict::STORED,
       "stored: the new calibration is in the registry and with the driver"},
      {{control(163, 0), control(162, 0), exit_entry(0)},
       sim::Verdict::CANCELLED,
       "cancelled: nothing stored"},
      {{control(163, 1), box("Error", "Touch driver not installed\n   Quit", ok)},
       sim::Verdict::DRIVER_REFUSED,
       "driver refused: no calibration mode, nothing stored"},
      {{control(163, -7)},
       sim::Verdict::DRIVER_REFUSED,
       "driver refused: no calibration mode, nothing stored"},
      // Only the answer to entering calibration mode tells of a refusal.
      {{control(163, 0), control(162, 5), exit_entry(0)},
       sim::Verdict::CANCELLED,
       "cancelled: nothing stored"},
      {{box("Error", "Registry not found \n   Quit program", ok), exit_entry(0)},
       sim::Verdict::ERROR,
       "error: \"Registry not found\"; nothing stored"},
      // The driver took the values, the registry did not.
      {{control(163, 0), param(), box("Error", "Calibration could not be saved", ok)},
       sim::Verdict::NOT_SAVED,
       "not saved: \"Calibration could not be saved\"; the driver has the new values, the "
       "registry does not"},
      {{control(163, 0), param(), box("Error", "Registry not found", ok)},
       sim::Verdict::ERROR,
       "error: \"Registry not found\"; the driver has the new values"},
      // A rotated screen on a tablet without the device: the rotation's box ended the run, and
      // the box that followed closed at once; the verdict names the first, decoded and in words
      // for the summary, in words for the picture, whose glyphs cannot show it.
      {{box("Error", core::texts::kRotatedScreen, ok),
        box("Error", "Registry not found \n   Quit program", 0), control(162, 0), exit_entry(0)},
       sim::Verdict::ERROR,
       u8"error: \"화면 회전상태에서는 실행 할 수 없습니다\" (the rotated-screen box, in Korean: "
       u8"the "
       "program cannot run while the screen is rotated); nothing stored",
       "error: the rotated-screen box, in Korean: the program cannot run while the screen is "
       "rotated; nothing stored"},
      // Another text beyond ASCII: decoded for the summary, its own bytes for the picture.
      {{box("Error", "\xC8\xAD\xB8\xE9 \xC8\xB8\n", ok)},
       sim::Verdict::ERROR,
       u8"error: \"화면 회\"; nothing stored",
       "error: \"\xC8\xAD\xB8\xE9 \xC8\xB8\"; nothing stored"},
      // A run the system took away (a lock, a suspend, another program in front...) logs what an
      // Escape logs; only the record tells them apart.
      {{control(163, 0), control(162, 0), exit_entry(0)},
       sim::Verdict::TAKEN_AWAY,
       taken_away,
       "",
       true},
      {{control(163, 0), exit_entry(0)}, sim::Verdict::TAKEN_AWAY, taken_away, "", true},
      // What the log tells wins over the record: a store done before a lock, an error box that
      // ended the run before the session ended, the driver's refusal.
      {{control(163, 0), control(162, 0), box("Calib. done", "  Update", ok, 257), param(),
        exit_entry(0)},
       sim::Verdict::STORED,
       "stored: the new calibration is in the registry and with the driver",
       "",
       true},
      {{box("Error", "Registry not found \n   Quit program", ok), control(162, 0), exit_entry(0)},
       sim::Verdict::ERROR,
       "error: \"Registry not found\"; nothing stored",
       "",
       true},
      {{control(163, 1)},
       sim::Verdict::DRIVER_REFUSED,
       "driver refused: no calibration mode, nothing stored",
       "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const sim::RunVerdict verdict = sim::run_verdict(c.log, c.taken_away);
    EXPECT_EQ(verdict.verdict, c.verdict);
    EXPECT_EQ(verdict.line, c.line);
    EXPECT_EQ(verdict.drawn, c.drawn.empty() ? c.line : c.drawn);
  }
}

// The boxes as the summary lists them: the texts in the log's escapes, the answer in its words.
TEST(LoggedBoxesTest, BoxEntriesInTheLogsWords) {
  const std::vector<sim::LoggedBox> boxes = sim::logged_boxes(
      {control(163, 0), box("Calib. done", "  Update \"now\"\n\xC8", platform::ANSWER_CANCEL, 257),
       param(), box("Error", "a\\b", 0), exit_entry(0)});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Calib. done");
  EXPECT_EQ(boxes[0].text, "  Update \\\"now\\\"\\n\\xC8");
  EXPECT_EQ(boxes[0].answer, "cancel");
  EXPECT_EQ(boxes[1].text, "a\\\\b");
  EXPECT_EQ(boxes[1].answer, "none");
}

// What bounds the accuracy on a screen. Worked by hand from the reading: on 800 pixels the far
// crosses' exact touches solve to a gain of -1 (the true slope lies between two hundredths), so
// the far cross comes out 9 pixels off; on 1024 the normalised unit is a pixel and nothing is lost;
// on 600 the two truncations of a unit of 0.59 pixels lose one.
TEST(AccuracyBoundTest, StepsAndTruncationsForTheScreen) {
  struct Case {
    std::int32_t width, height;
    std::int32_t step_x, step_y, off_x, off_y;
  };
  const Case cases[] = {
      {1024, 600, 98, 56, 0, 1},
      {800, 480, 76, 44, 9, 6},
      {1920, 1080, 188, 104, 23, 13},
      {64, 100, 2, 6, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const sim::AccuracyBound bound = sim::accuracy_bound(c.width, c.height);
    EXPECT_EQ(bound.step_tenths_x, c.step_x);
    EXPECT_EQ(bound.step_tenths_y, c.step_y);
    EXPECT_EQ(bound.exact_off_x, c.off_x);
    EXPECT_EQ(bound.exact_off_y, c.off_y);
  }
  // The line as each axis's figure reads: both off, either placed exactly, both exactly (never
  // "up to 0 px").
  const std::string lead = "with the truncations even touches exactly on the crosses are placed ";
  const struct {
    std::int32_t width, height;
    std::string tail;
  } lines[] = {
      {800, 480,
       "(7.6 px in x, 4.4 px in y across the screen); " + lead + "up to 9 px (x) and 6 px (y) off"},
      {1024, 600,
       "(9.8 px in x, 5.6 px in y across the screen); " + lead +
           "up to 1 px off in y (exactly in x)"},
      {1366, 1024,
       "(13.3 px in x, 9.8 px in y across the screen); " + lead +
           "up to 16 px off in x (exactly in y)"},
      {1024, 1024,
       "(9.8 px in x, 9.8 px in y across the screen); touches exactly on the crosses "
       "are placed exactly, truncations and all"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(sim::accuracy_line(line.width, line.height),
              "accuracy on " + std::to_string(line.width) + "x" + std::to_string(line.height) +
                  ": the gain moves in 1 % steps " + line.tail);
  }
}

// Every text of the picture is whole, inside it and clear of every other text, at the smallest
// screen the simulator takes, at the sizes where the panels shrink or go, and at larger ones:
// for a whole run with refusals and for the Korean box's verdict, which is the longest.
TEST_F(RunReportTest, EveryTextIsWholeAndApartAtEveryScreenSize) {
  const struct {
    std::int32_t width, height;
  } screens[] = {{640, 480}, {739, 480},  {800, 480},  {901, 541},
                 {902, 542}, {1024, 600}, {1366, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    const std::int32_t w = screen.width;
    const std::int32_t h = screen.height;
    const std::string right = std::to_string(w - 23);
    const std::string bottom = std::to_string(h - 21);
    // A refused press, then a touch near each cross, OK: every figure of every corner.
    const std::string whole_run =
        "down 200 200\nup 200 200\ndown 22 21\nup 22 21\nsettle\n"
        "down 21 " +
        bottom + "\nup 21 " + bottom +
        "\nsettle\n"
        "down " +
        right + " " + bottom + "\nup " + right + " " + bottom + "\nsettle\nanswer ok\ndown " +
        right + " 22\nup " + right + " 22\n";
    for (const bool rotated : {false, true}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (rotated ? " rotated" : ""));
      SetUp();
      if (rotated) {
        ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_CURRENT_USER,
                                              "SOFTWARE\\Tarnhel\\OrvekManager", "rotation", 1));
      }
      observer_ = std::make_unique<sim::RunObserver>();
      sim::SessionOptions options;
      options.screen_width = w;
      options.screen_height = h;
      ASSERT_EQ(run(rotated ? "" : whole_run, options), 0);
      sim::Framebuffer picture;
      std::vector<sim::ReportText> texts;
      sim::draw_report(*observer_, state(), session_->log_entries(), &picture, &texts);
      ASSERT_GE(texts.size(), rotated ? 7u : 15u);  // the verdict, the legend, the figures
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const sim::ReportText& a = texts[i];
        EXPECT_TRUE(a.whole) << "cut: " << a.text;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= w && a.y + 16 <= h)
            << "outside: " << a.text << " at (" << a.x << ", " << a.y << ")";
        // Clear of each corner's marks: its cross and the 40 pixels around it the test allows.
        for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
          const sim::CornerTrail& corner = observer_->corner(k);
          if (!corner.reached) {
            continue;
          }
          const PenPoint c = corner.cross;
          const bool clear =
              a.x + a.width <= c.x - 40 || c.x + 40 < a.x || a.y + 16 <= c.y - 40 || c.y + 40 < a.y;
          EXPECT_TRUE(clear) << "\"" << a.text << "\" over the " << sim::kCornerNames[k]
                             << " marks";
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          const sim::ReportText& b = texts[j];
          const bool apart =
              a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + 16 <= b.y || b.y + 16 <= a.y;
          EXPECT_TRUE(apart) << "\"" << a.text << "\" and \"" << b.text << "\" overlap";
        }
      }
    }
  }
}

TEST(RunPictureTest, FiguresAreDistancesFromTheCross) {
  struct Case {
    PenPoint p;
    std::int32_t tenths;
  };
  const Case cases[] = {
      {{20, 20}, 0}, {{23, 24}, 50}, {{28, 25}, 94}, {{12, 20}, 80}, {{19, 21}, 14}};
  for (const Case& c : cases) {
    EXPECT_EQ(sim::tenths_apart(c.p, PenPoint{20, 20}), c.tenths) << c.p.x << "," << c.p.y;
  }
}

TEST_F(RunReportTest, PictureShowsTheVerdictOnABandOfItsColour) {
  struct Case {
    const char* name;
    bool refuses;
    std::string script;
    sim::Pixel band;
  };
  const Case cases[] = {
      {"stored", false, kEventfulRun, 0x00A0E0A0u},
      {"cancelled", false, "key esc\n", 0x00D0D0D0u},
      {"driver refused", true, "", 0x00F0A0A0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SessionOptions options;
    options.driver_refuses = c.refuses;
    observer_ = std::make_unique<sim::RunObserver>();
    ASSERT_EQ(run(c.script, options), 0);
    sim::Framebuffer picture;
    sim::draw_report(*observer_, state(), session_->log_entries(), &picture);
    // The band's top rows lie above the text's cells.
    EXPECT_EQ(picture.pixel(512, 2), c.band);
    EXPECT_EQ(picture.pixel(512, 30), sim::kWhite);
  }
}

// A box text in the verdict is drawn as its bytes, not the log's escapes: the Korean refusal's
// 39 bytes take 39 cells, and the band stands centred inside the picture.
TEST(RunPictureTest, TheKoreanBoxInTheVerdictIsSaidInWords) {
  const std::vector<sim::LogEntry> log = {
      box("Error", core::texts::kRotatedScreen, platform::ANSWER_OK), exit_entry(0)};
  auto observer = std::make_unique<sim::RunObserver>();
  core::CalibrationState s{};
  s.screen_width = 1024;
  s.screen_height = 600;
  sim::Framebuffer picture;
  sim::draw_report(*observer, s, log, &picture);
  // "verdict: error: the rotated-screen box, in Korean: ... rotated; nothing stored": 117 cells,
  // wrapped between the top corners' marks (96 pixels from each edge) after "rotated;", 102 cells:
  // 832 pixels with the band's margins, from x 96, two lines high.
  EXPECT_EQ(picture.pixel(95, 2), sim::kWhite);
  EXPECT_EQ(picture.pixel(96, 2), 0x00F0A0A0u);
  EXPECT_EQ(picture.pixel(927, 2), 0x00F0A0A0u);
  EXPECT_EQ(picture.pixel(928, 2), sim::kWhite);
  EXPECT_EQ(picture.pixel(96, 2 + 2 * 16 + 3), 0x00F0A0A0u);
  EXPECT_EQ(picture.pixel(96, 2 + 2 * 16 + 4), sim::kWhite);

  // On a narrow screen the band keeps between the marks all the same, in lines of 14 cells.
  s.screen_width = 320;
  s.screen_height = 240;
  sim::draw_report(*observer, s, log, &picture);
  EXPECT_EQ(picture.pixel(95, 2), sim::kWhite);
  EXPECT_EQ(picture.pixel(96, 2), 0x00F0A0A0u);
  EXPECT_EQ(picture.pixel(223, 2), 0x00F0A0A0u);
  EXPECT_EQ(picture.pixel(224, 2), sim::kWhite);
}

TEST(BoxPictureTest, TheBoxStandsInTheMiddleWithItsDefaultButtonFramedTwice) {
  sim::Framebuffer picture;
  picture.resize(1024, 600);
  // White, as the screen is behind the box; a new framebuffer is black.
  picture.fill(0, 0, 1024, 600, sim::kWhite);
  // OK and Cancel, Cancel the default: as the question is asked.
  sim::draw_box_over(&picture, "Calib. done", "  Update Calibration Data ?", 0x00000101u);
  // 27 characters wide: 216 + 24 pixels, from x 392; 16 + 24 + 16 + 24 + 24 high, from y 248.
  EXPECT_EQ(picture.pixel(392, 300), 0x00000000u);
  EXPECT_EQ(picture.pixel(393, 300), 0x00000000u);
  EXPECT_EQ(picture.pixel(391, 300), sim::kWhite);
  EXPECT_EQ(picture.pixel(631, 300), 0x00000000u);
  EXPECT_EQ(picture.pixel(632, 300), sim::kWhite);
  // OK from x 426, Cancel from x 518, both from y 316: Cancel's frame is two pixels deep.
  EXPECT_EQ(picture.pixel(426, 320), 0x00000000u);
  EXPECT_EQ(picture.pixel(427, 320), sim::kWhite);
  EXPECT_EQ(picture.pixel(518, 320), 0x00000000u);
  EXPECT_EQ(picture.pixel(519, 320), 0x00000000u);
  EXPECT_EQ(picture.pixel(520, 320), sim::kWhite);
}

}  // namespace
