// The run taken away by the system: the end of the session, a lock, a switch of user, a
// disconnect, a suspend, another program in front, a screen of another size. The driver leaves
// calibration mode while the message is handled, once, and the run stores nothing, wherever in
// the run it comes; the way out of the loop ends calibration mode again whenever something
// switched it on after. Events that take nothing away leave the run exactly as without them.
#include <gmock/gmock.h>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/session/pen_script.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using Stored = std::vector<std::optional<std::uint32_t>>;

const char kFourTouches[] =
    "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
    "down 1000 580\nup 1000 580\nsettle\ndown 1000 20\nup 1000 20\n";

// The events that take the run away, as pen script lines.
const char* const kTakingAway[] = {
    "end-session", "lock",       "switch-user",     "disconnect",
    "suspend",     "deactivate", "display 800x600", "display 1024x768"};

// Plays one script line, as the user's or the system's event, from inside a hook.
void play_line(const std::string& line) {
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(sim::parse_pen_script(line, "event", &script, &error)) << error;
  sim::ScriptPlayer player(script);
  while (player.deliver_next()) {
  }
}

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
  const char* before;  // the script up to the event
  std::int32_t step;   // where the run stands then
};

const EndPoint kEndPoints[] = {
    {"AtTheFirstCross", "", core::STEP_TOP_LEFT},
    {"AtTheSecondCross", "down 20 20\nup 20 20\nsettle\n", core::STEP_BOTTOM_LEFT},
    {"DuringTheSlideRight", "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nwait 100\n",
     core::STEP_SLIDE_RIGHT},
    {"AtTheLastCross",
     "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
     "down 1000 580\nup 1000 580\nsettle\n",
     core::STEP_TOP_RIGHT},
};

class TakenAwayTest : public RunTest,
                      public ::testing::WithParamInterface<std::tuple<const char*, EndPoint>> {};

// The event comes in a waiting step or a slide: calibration mode ends before the message returns,
// and the run then ends as Escape at that point ends it, with no second end of calibration mode.
TEST_P(TakenAwayTest, LeavesCalibrationModeAtOnceAndOnce) {
  const char* event = std::get<0>(GetParam());
  const EndPoint& c = std::get<1>(GetParam());
  const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
  ASSERT_EQ(run(std::string(c.before) + "key esc\n"), 0);
  const std::vector<std::string> escape_log = log();

  sim::Session set_up{sim::SessionOptions{}};
  core::Application app{};
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(sim::parse_pen_script(c.before, "before", &script, &error)) << error;
  std::vector<sim::ScriptPlayer> players;
  players.reserve(1);
  BurstRun user;
  play(user, script, players);
  std::int32_t step_at_event = -1;
  std::vector<std::string> log_when_handled;
  user.then([&] {
    step_at_event = app.state.step;
    play_line(event);
    log_when_handled = sim::event_log().lines();
  });
  EXPECT_EQ(user.run(app), 0);

  EXPECT_EQ(step_at_event, c.step);
  ASSERT_FALSE(log_when_handled.empty());
  EXPECT_EQ(log_when_handled.back(), "control 162 -> 0");
  // Escape's log ends with its exit line, which this run of its own does not write.
  std::vector<std::string> lines = sim::event_log().lines();
  lines.push_back("exit 0");
  EXPECT_EQ(lines, escape_log);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
}

INSTANTIATE_TEST_SUITE_P(InTheRun, TakenAwayTest,
                         ::testing::Combine(::testing::ValuesIn(kTakingAway),
                                            ::testing::ValuesIn(kEndPoints)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, EndPoint>>& p) {
                           std::string name = std::get<0>(p.param);
                           for (char& ch : name) {
                             ch = (ch == '-' || ch == ' ') ? '_' : ch;
                           }
                           return name + "_" + std::get<1>(p.param).name;
                         });

// The session is taken while the question is up: its quit closes the box unanswered, the OK the
// script had for it is never given, and the driver left calibration mode before the question and
// as the run was taken away, while the box was up, not a third time at exit. The same from a
// test's hook and from the script's `at-box` line, the form the runs under Wine play.
TEST_F(RunTest, TakenAwayDuringTheQuestionStoresNothing) {
  const std::vector<std::string> while_up = {
      "control 163 -> 0", "control 162 -> 0",
      "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> none", "control 162 -> 0"};
  std::vector<std::string> whole_log = while_up;
  whole_log.push_back("exit 0");
  for (const char* event : {"end-session", "lock", "switch-user", "disconnect", "suspend"}) {
    for (const bool scripted : {false, true}) {
      SCOPED_TRACE(std::string(event) + (scripted ? " from the script" : " from the hook"));
      SetUp();
      const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
      std::vector<std::string> log_when_handled;
      std::string script = std::string("answer ok\n") + kFourTouches;
      if (scripted) {
        script = std::string("at-box ") + event + "\n" + script;
        on_box(nullptr);  // the hook of the run before
      } else {
        on_box([&](const sim::BoxRecord&) {
          play_line(event);
          log_when_handled = sim::event_log().lines();
        });
      }
      ASSERT_EQ(run(script), 0);
      if (!scripted) {
        EXPECT_EQ(log_when_handled, while_up);
      }
      EXPECT_EQ(log(), whole_log);
      EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
    }
  }
}

// A run tested against the default calibration answers its question in calibration mode: another
// program in front then takes the run away as in the corner sequence (the mode ends at once, the
// question closes unanswered, nothing is stored), and a lock the same; where the mode ended before
// the question, another program in front changes nothing (above).
TEST_F(RunTest, AnotherProgramInFrontOfAQuestionAnsweredInCalibrationModeTakesTheRunAway) {
  for (const char* event : {"deactivate", "lock"}) {
    SCOPED_TRACE(event);
    SetUp();
    const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
    std::vector<std::string> log_when_handled;
    on_box([&](const sim::BoxRecord&) {
      play_line(event);
      log_when_handled = sim::event_log().lines();
    });
    sim::SessionOptions reset;
    reset.program_arguments = "/reset";
    ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches, reset), 0);
    EXPECT_THAT(log_when_handled, ElementsAre("control 163 -> 0", StartsWith("box \"Calib. done\""),
                                              "control 162 -> 0"));
    EXPECT_THAT(log(),
                ElementsAre("control 163 -> 0",
                            "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> none",
                            "control 162 -> 0", "exit 0"));
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);
  }
}

// A screen of another size while the question is up: the touches were taken on the old screen.
// The question stays up for the user; an OK stores and pushes nothing and says why, a Cancel is
// the Cancel it always was.
TEST_F(RunTest, AnotherScreenSizeDuringTheQuestionStoresNothingAndSaysWhy) {
  const Stored stored_before = stored_values(sim::kBuiltinTabletParametersPath);
  on_box([](const sim::BoxRecord& box) {
    if (box.title == expected::kQuestionTitle) {
      play_line("display 600x1024");
    }
  });
  ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches), 0);
  EXPECT_THAT(log(),
              ElementsAre("control 163 -> 0", "control 162 -> 0", kConfirmedLine,
                          std::string("box \"Error\" \"The screen changed during the "
                                      "calibration\\n   Nothing saved, quit program\" 0 -> ok"),
                          "control 162 -> 0", "exit 0"));
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, expected::kScreenChanged);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_before);

  SetUp();
  on_box([](const sim::BoxRecord&) { play_line("display 600x1024"); });
  ASSERT_EQ(run(std::string("answer cancel\n") + kFourTouches), 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", kCancelledLine,
                                 "control 162 -> 0", "exit 0"));
}

// Events that take nothing away, in every step where they may come (the question too): the run
// logs and stores exactly what the undisturbed run does. Another program in front during the
// question finds calibration mode already off; the screen saver is refused while the window is
// in front (left to the system, it would lock the session).
TEST_F(RunTest, EventsThatTakeNothingAwayChangeNothing) {
  const std::string undisturbed_script = std::string("answer ok\n") + kFourTouches;
  ASSERT_EQ(run(undisturbed_script), 0);
  const std::vector<std::string> undisturbed_log = log();
  const Stored undisturbed = stored_values(sim::kBuiltinTabletParametersPath);
  ASSERT_NE(undisturbed, (SetUp(), stored_values(sim::kBuiltinTabletParametersPath)));

  for (const char* event :
       {"display 1024x600", "unlock", "screen-saver", "gesture-query 20 20", "cancel-mode"}) {
    // Before the first touch, after a touch's press, in a slide, at a later cross.
    const std::string script = std::string("answer ok\n") + event +
                               "\ndown 20 20\nup 20 20\nwait 100\n" + event +
                               "\nsettle\ndown 20 580\nup 20 580\nsettle\n" + event +
                               "\ndown 1000 580\nup 1000 580\nsettle\ndown 1000 20\nup 1000 20\n";
    SCOPED_TRACE(script);
    SetUp();
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(log(), undisturbed_log);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), undisturbed);
  }
  for (const char* event : {"display 1024x600", "deactivate", "screen-saver", "cancel-mode"}) {
    SCOPED_TRACE(std::string("at the question: ") + event);
    SetUp();
    on_box([event](const sim::BoxRecord&) { play_line(event); });
    ASSERT_EQ(run(undisturbed_script), 0);
    EXPECT_EQ(log(), undisturbed_log);
    EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), undisturbed);
  }
}

// A touch the system cuts off (a mode cancelled) is dropped with its samples: its later moves
// and lift take nothing, the corner waits, and a fresh touch then runs on as if the cut-off one
// had never been.
TEST_F(RunTest, ATouchCutOffIsDroppedAndTheCornerWaitsForAFreshOne) {
  const char kCutOff[] = "down 20 20\nmove 21 20\ncancel-mode\nmove 22 21\nup 22 21\nsettle\n";
  ASSERT_EQ(run(std::string(kCutOff) + "key esc\n"), 0);
  EXPECT_EQ(state().step, core::STEP_TOP_LEFT);
  EXPECT_EQ(state().tracking, 0);
  EXPECT_EQ(state().sample_count, 0);
  EXPECT_EQ(state().corner_avg_x[core::CORNER_TOP_LEFT], 0);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", "exit 0"));

  SetUp();
  ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches), 0);
  const std::vector<std::string> undisturbed_log = log();
  const Stored undisturbed = stored_values(sim::kBuiltinTabletParametersPath);
  SetUp();
  ASSERT_EQ(run(std::string("answer ok\n") + kCutOff + kFourTouches), 0);
  EXPECT_EQ(log(), undisturbed_log);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), undisturbed);
}

// The run taken away while a box of the window's creation is open (the rotated screen, no
// device, the driver refusing): the driver is left out of calibration mode at the end, and the
// device keys are as they were. The rotated screen's box comes before calibration mode is
// switched on: the creation that goes on after the end was sent must not switch it on again,
// since the system may end the process before the way out of the loop (as it may once the end of
// the session has been answered), so the end is the driver's last call there.
TEST_F(RunTest, TakenAwayDuringACreationBoxEndsInCalibrationModeOff) {
  struct Case {
    const char* name;
    bool rotated;
    bool device_present;
    bool driver_refuses;
  } const cases[] = {
      {"rotated", true, true, false},
      {"no device", false, false, false},
      {"driver refuses", false, true, true},
  };
  for (const Case& c : cases) {
    for (const char* event : {"end-session", "suspend", "display 800x600", "at-box suspend"}) {
      // The last from the script: its first `at-box` lines go to a box of the creation.
      const bool scripted = std::string(event).rfind("at-box ", 0) == 0;
      SCOPED_TRACE(std::string(c.name) + ": " + event);
      SetUp();
      if (!c.device_present) {
        ASSERT_TRUE(sim::registry().delete_key(platform::REG_ROOT_LOCAL_MACHINE, "SYSTEM"));
      }
      if (c.rotated) {
        ASSERT_TRUE(sim::registry().set_value(platform::REG_ROOT_CURRENT_USER, kManagerPath,
                                              "rotation", platform::REG_TYPE_DWORD,
                                              std::vector<std::uint8_t>{1, 0, 0, 0}));
      }
      const Stored before = stored_values(sim::kBuiltinTabletParametersPath);
      if (scripted) {
        on_box(nullptr);
      } else {
        on_box([event](const sim::BoxRecord&) { play_line(event); });
      }
      sim::SessionOptions options;
      options.driver_refuses = c.driver_refuses;
      ASSERT_EQ(run(scripted ? std::string(event) + "\n" : std::string(), options), 0);
      std::vector<std::string> controls;
      for (const std::string& line : log()) {
        if (line.rfind("control ", 0) == 0) {
          controls.push_back(line);
        }
      }
      ASSERT_FALSE(controls.empty());
      EXPECT_EQ(controls.back(), "control 162 -> 0");
      if (c.rotated) {
        EXPECT_THAT(log(), ElementsAre(StartsWith("box \"Error\""), "control 162 -> 0", "exit 0"));
      }
      EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), before);
    }
  }
}

// What takes nothing away takes nothing away at a creation box either, and another program in
// front of a box shown before calibration mode was switched on finds the pen calibrated: the
// refused run logs what it logs undisturbed.
TEST_F(RunTest, EventsThatTakeNothingAwayChangeNothingAtACreationBox) {
  const auto refuse = [this](const char* event) {
    SetUp();
    EXPECT_TRUE(sim::registry().delete_key(platform::REG_ROOT_LOCAL_MACHINE, "SYSTEM"));
    if (event != nullptr) {
      on_box([event](const sim::BoxRecord&) { play_line(event); });
    }
    EXPECT_EQ(run(""), 0);
    return log();
  };
  const std::vector<std::string> undisturbed = refuse(nullptr);
  ASSERT_THAT(undisturbed, ElementsAre(StartsWith("box \"Error\""), "control 162 -> 0", "exit 0"));
  for (const char* event : {"display 1024x600", "unlock", "screen-saver", "gesture-query 20 20",
                            "cancel-mode", "deactivate"}) {
    SCOPED_TRACE(event);
    EXPECT_EQ(refuse(event), undisturbed);
  }
}

// A cancelled end (some program refused it) changes nothing; a second end message does not end
// calibration mode again.
TEST_F(RunTest, CancelledEndChangesNothingAndASecondEndNothingMore) {
  sim::Session set_up{sim::SessionOptions{}};
  core::Application app{};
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
    play_line("lock");
    end_message(1);
    after_second = sim::event_log().lines();
  });
  EXPECT_EQ(user.run(app), 0);
  EXPECT_THAT(after_cancelled, ElementsAre("control 163 -> 0"));
  EXPECT_FALSE(quit_after_cancelled);
  EXPECT_NE(app.state.corner_avg_x[core::CORNER_TOP_LEFT], 0);  // taken after the cancelled end
  EXPECT_EQ(app.state.step, core::STEP_SLIDE_DOWN);
  EXPECT_THAT(after_second, ElementsAre("control 163 -> 0", "control 162 -> 0"));
  EXPECT_THAT(sim::event_log().lines(), ElementsAre("control 163 -> 0", "control 162 -> 0"));
}

// With the buttons swapped the pen's press arrives as the right button's: the run takes it as
// the pen and stores what the run of unswapped buttons stores, and the other button, whose
// messages are now the left one's, quits.
TEST_F(RunTest, SwappedButtonsTakeThePenByItsRole) {
  ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches), 0);
  const std::vector<std::string> unswapped_log = log();
  const Stored unswapped = stored_values(sim::kBuiltinTabletParametersPath);

  sim::SessionOptions swapped;
  swapped.swapped_buttons = true;
  SetUp();
  ASSERT_EQ(run(std::string("answer ok\n") + kFourTouches, swapped), 0);
  EXPECT_EQ(state().buttons_swapped, 1);
  EXPECT_EQ(log(), unswapped_log);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), unswapped);

  SetUp();
  ASSERT_EQ(run("down 20 20\nup 20 20\nsettle\nright 500 300\n", swapped), 0);
  EXPECT_EQ(state().step, core::STEP_BOTTOM_LEFT);
  EXPECT_THAT(log(), ElementsAre("control 163 -> 0", "control 162 -> 0", "exit 0"));
}

}  // namespace
}  // namespace run_test
