// The end of the user's session during a run: the driver leaves calibration mode while the
// end-session message is handled (the system may end the process right after it), once, and the
// run stores nothing, wherever in the run the session ends.
#include <gmock/gmock.h>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/session/pen_script.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

using ::testing::ElementsAre;
using Stored = std::vector<std::optional<std::uint32_t>>;

const char kFourTouches[] =
    "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\ndown 1000 20\nup 1000 20\n";

// Plays a pen script one event per step of a BurstRun.
void play(BurstRun& user, const sim::PenScript& script, std::vector<sim::ScriptPlayer>& players) {
  players.emplace_back(script);
  sim::ScriptPlayer* player = &players.back();
  for (std::size_t i = 0; i < script.events.size(); ++i) {
    user.then([player] { (void)player->deliver_next(); });
  }
}

struct EndPoint {
  const char* name;
  const char* before;  // the script up to the end of the session
  std::int32_t step;   // where the run stands then
};

class SessionEndTest : public RunTest, public ::testing::WithParamInterface<EndPoint> {};

// The end comes in a waiting step or a slide: calibration mode ends before the message returns,
// and the run then ends as Escape at that point ends it, with no second end of calibration mode.
TEST_P(SessionEndTest, LeavesCalibrationModeAtOnceAndOnce) {
  const EndPoint& c = GetParam();
  const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
  ASSERT_EQ(run(std::string(c.before) + "key esc\n"), 0);
  const std::vector<std::string> escape_log = log();

  sim::Session set_up{sim::SessionOptions{}};
  Application app{};
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(sim::parse_pen_script(c.before, "before", &script, &error)) << error;
  std::vector<sim::ScriptPlayer> players;
  players.reserve(1);
  BurstRun user;
  play(user, script, players);
  std::int32_t step_at_end = -1;
  std::vector<std::string> log_when_handled;
  user.then([&] {
    step_at_end = app.state.step;
    sim::inject_end_session();
    log_when_handled = sim::event_log().lines();
  });
  EXPECT_EQ(user.run(app), 0);

  EXPECT_EQ(step_at_end, c.step);
  ASSERT_FALSE(log_when_handled.empty());
  EXPECT_EQ(log_when_handled.back(), "control 162 -> 0");
  // Escape's log ends with its exit line, which the session's own run does not write.
  std::vector<std::string> lines = sim::event_log().lines();
  lines.push_back("exit 0");
  EXPECT_EQ(lines, escape_log);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
}

INSTANTIATE_TEST_SUITE_P(
    InTheRun, SessionEndTest,
    ::testing::Values(EndPoint{"AtTheFirstCross", "", STEP_TOP_LEFT},
                      EndPoint{"AtTheSecondCross", "down 20 20\nup 20 20\nsettle\n",
                               STEP_BOTTOM_LEFT},
                      EndPoint{"DuringTheSlideRight",
                               "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nwait 100\n",
                               STEP_SLIDE_RIGHT},
                      EndPoint{"AtTheLastCross",
                               "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
                               "down 1000 580\nup 1000 580\nsettle\n",
                               STEP_TOP_RIGHT}),
    [](const ::testing::TestParamInfo<EndPoint>& p) { return std::string(p.param.name); });

// The session ends while the question is up: its quit closes the box unanswered, the OK the
// script had for it is never given, and the driver left calibration mode before the question and
// at the end of the session, not a third time at exit.
TEST_F(RunTest, SessionEndingDuringTheQuestionStoresNothing) {
  const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
  std::vector<std::string> log_when_handled;
  on_box([&](const sim::BoxRecord&) {
    sim::inject_end_session();
    log_when_handled = sim::event_log().lines();
  });
  ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches), 0);
  EXPECT_THAT(log_when_handled,
              ElementsAre("control 163 -> 0", "control 162 -> 0", "control 162 -> 0"));
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", "control 162 -> 0",
                                 "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> none",
                                 "exit 0"));
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
}

// The platform's modal loop may still take an OK the user gave just before the session ended,
// ahead of the quit the end posted: the run stores nothing and hands the driver nothing all the
// same.
TEST_F(RunTest, OkTakenAfterTheSessionEndedStoresNothing) {
  const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
  sim::Session set_up{sim::SessionOptions{}};
  Application app{};
  // The record as the end-session handler leaves it, without the quit that would close the box.
  sim::set_box_hook([&](const sim::BoxRecord&) { app.state.session_ended = 1; });
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(
      sim::parse_pen_script(std::string("answer ok\n") + kFourTouches, "run", &script, &error))
      << error;
  std::vector<sim::ScriptPlayer> players;
  players.reserve(1);
  BurstRun user;
  play(user, script, players);
  EXPECT_EQ(user.run(app), 0);
  EXPECT_THAT(sim::event_log().lines(),
              ElementsAre("control 163 -> 0", "control 162 -> 0",
                          "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> ok"));
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
}

// A cancelled end (some program refused it) changes nothing; a second end message does not end
// calibration mode again.
TEST_F(RunTest, CancelledEndChangesNothingAndASecondEndNothingMore) {
  sim::Session set_up{sim::SessionOptions{}};
  Application app{};
  auto end_message = [](std::uintptr_t ending) {
    platform::shell_dispatch_message({sim::current_window(), platform::MSG_ENDSESSION, ending,
                                      platform::END_SESSION_LOGOFF, 0, 0, 0});
  };
  std::vector<std::string> after_cancelled;
  std::vector<std::string> after_second;
  bool quit_after_cancelled = true;
  BurstRun user;
  user.then([&] {
    end_message(0);
    after_cancelled = sim::event_log().lines();
    quit_after_cancelled = sim::quit_pending();
    // The run goes on: the first corner is still taken.
    sim::inject_pen_down(20, 20);
    sim::inject_pen_up(20, 20);
  });
  user.then([&] {
    end_message(1);
    end_message(1);
    after_second = sim::event_log().lines();
  });
  EXPECT_EQ(user.run(app), 0);
  EXPECT_THAT(after_cancelled, ElementsAre("control 163 -> 0"));
  EXPECT_FALSE(quit_after_cancelled);
  EXPECT_NE(app.state.corner_avg_x[CORNER_TOP_LEFT], 0);  // taken after the cancelled end
  EXPECT_EQ(app.state.step, STEP_SLIDE_DOWN);
  EXPECT_THAT(after_second, ElementsAre("control 163 -> 0", "control 162 -> 0"));
  EXPECT_THAT(sim::event_log().lines(), ElementsAre("control 163 -> 0", "control 162 -> 0"));
}

}  // namespace
}  // namespace run_test
