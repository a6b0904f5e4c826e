// Start-up and the end of a run over the simulated tablet: the single-instance rule, the class
// and window the program creates, the hidden cursor, the quit paths, the driver told to leave
// calibration mode after every loop, and exit code 0 on every path.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/calibrator_main.h"
#include "app/window_proc.h"
#include "platform/shell.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/support/caller.h"

namespace {

using Values = std::vector<std::tuple<std::string, std::uint32_t, std::vector<std::uint8_t>>>;

// The built-in tablet's stored calibration, value by value.
Values stored_calibration() {
  Values values;
  for (const sim::RegValue& value : sim::registry().values(platform::REG_ROOT_LOCAL_MACHINE,
                                                           sim::kBuiltinTabletParametersPath)) {
    values.emplace_back(value.name, value.type, value.data);
  }
  return values;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    before = stored_calibration();
    ASSERT_FALSE(before.empty());
  }

  // Runs `script` to its end; the exit status.
  int run(const std::string& script, const sim::SessionOptions& options = {},
          tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    session = std::make_unique<sim::Session>(options);
    std::string error;
    EXPECT_TRUE(session->load_script(script, "quit.txt", &error)) << error;
    return session->run();
  }

  const std::vector<std::string>& log() const { return session->log(); }

  Values before;
  std::unique_ptr<sim::Session> session;
};

TEST_F(StartupTest, EveryQuitPathEndsWithTheDriverLeavingCalibrationModeAndExitZero) {
  const char* const scripts[] = {
      "key esc\n",
      "right 500 300\n",
      "close\n",
      // during the slide from the first corner to the second, and while touching the second
      "down 20 20\nup 20 20\nwait 50\nkey esc\n",
      "down 20 20\nup 20 20\nwait 50\nright 20 200\n",
      "down 20 20\nup 20 20\nwait 50\nclose\n",
      "down 20 20\nup 20 20\nsettle\ndown 20 580\nkey esc\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    SetUp();
    EXPECT_EQ(run(script), 0);
    ASSERT_GE(log().size(), 3u);
    EXPECT_EQ(log().front(), "control 163 -> 0");
    EXPECT_EQ(log()[log().size() - 2], "control 162 -> 0");
    EXPECT_EQ(log().back(), "exit 0");
    EXPECT_TRUE(session->boxes().empty());
    EXPECT_EQ(stored_calibration(), before);  // nothing stored
  }
}

TEST_F(StartupTest, ConfirmationEndsTheLoopAndTheDriverIsToldOnceMoreAtExit) {
  const char* const script =
      "down 20 20\nup 20 20\nsettle\n"
      "down 20 580\nup 20 580\nsettle\n"
      "down 1000 580\nup 1000 580\nsettle\n"
      "answer cancel\ndown 1000 20\nup 1000 20\n";
  EXPECT_EQ(run(script), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "control 163 -> 0", "control 162 -> 0",
                       "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> cancel",
                       "control 162 -> 0", "exit 0"}));
  EXPECT_EQ(stored_calibration(), before);
}

TEST_F(StartupTest, ClosingDestroysTheWindowBeforeTheLoopEnds) {
  EXPECT_EQ(run("close\n"), 0);
  EXPECT_TRUE(sim::window_record().created);
  EXPECT_FALSE(sim::window_record().alive);
}

TEST_F(StartupTest, CharactersOtherThanEscapeDoNothing) {
  EXPECT_EQ(run("char 97\nchar 13\nchar 32\nkey esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"control 163 -> 0", "control 162 -> 0", "exit 0"}));
  // Without the Escape the script runs out with the program still waiting.
  EXPECT_EQ(run("char 97\nchar 0\nchar 255\n"), sim::kExitStarved);
  EXPECT_EQ(log(), (std::vector<std::string>{"control 163 -> 0"}));
}

// A copy that finds another ends before anything else, whatever its arguments: the other may hold
// the claim and have its window (running), hold the claim only (started at the same moment, its
// window not made yet), or have a window only (a copy that makes no claim).
TEST_F(StartupTest, SecondInstanceExitsZeroAndDoesNothingWhateverItsArguments) {
  enum Other { RUNNING, STARTING, WINDOW_ONLY };
  for (const Other other : {RUNNING, STARTING, WINDOW_ONLY}) {
    for (const char* arguments : {"", "/reset", "/?", "/x", "hello"}) {
      SCOPED_TRACE(testing::Message() << "other " << other << ", arguments [" << arguments << ']');
      sim::SessionOptions options;
      options.another_instance_running = other == RUNNING;
      options.another_instance_starting = other == STARTING;
      options.program_arguments = arguments;
      session = std::make_unique<sim::Session>(options);
      if (other == WINDOW_ONLY) {
        sim::set_foreign_window(core::kWindowClassName, core::kWindowTitle);
      }
      std::string error;
      ASSERT_TRUE(session->load_script("key esc\n", "quit.txt", &error)) << error;
      EXPECT_EQ(session->run(), 0);
      EXPECT_EQ(log(), (std::vector<std::string>{"exit 0"}));  // the control library untouched
      EXPECT_TRUE(session->boxes().empty());
      EXPECT_FALSE(sim::registered_class().registered);
      EXPECT_EQ(sim::cursor_count(), 0);
      EXPECT_FALSE(sim::window_record().created);
      if (std::string(arguments) == "/?") {
        EXPECT_TRUE(sim::instance_claims().empty());  // the help looks, and claims nothing
      }
      EXPECT_EQ(stored_calibration(), before);
    }
  }
}

// The first copy claims the program's name once, before its window, and keeps it: a later claim
// of the name in the same system fails.
TEST_F(StartupTest, TheFirstCopyClaimsTheProgramsName) {
  EXPECT_EQ(run("key esc\n"), 0);
  EXPECT_EQ(sim::instance_claims(),
            (std::vector<std::string>{"Global\\TouchCalibrate.touch-calibrate"}));
  EXPECT_FALSE(platform::shell_claim_instance("Global\\TouchCalibrate.touch-calibrate"));
  EXPECT_TRUE(platform::shell_claim_instance("Global\\touchcalibrate.touch-calibrate"));
}

TEST_F(StartupTest, FailedWindowCreationExitsZeroWithoutTellingTheDriver) {
  sim::SessionOptions options;
  options.fail_window_creation = true;
  EXPECT_EQ(run("key esc\n", options), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"exit 0"}));
  EXPECT_TRUE(sim::registered_class().registered);
  EXPECT_EQ(sim::cursor_count(), -1);  // hidden before the window was tried
}

TEST_F(StartupTest, FailedClassRegistrationShowsUpAsTheWindowCreationFailing) {
  session = std::make_unique<sim::Session>(sim::SessionOptions{});
  sim::set_class_registration_fails(true);
  EXPECT_EQ(session->run(), 0);
  EXPECT_EQ(session->log(), (std::vector<std::string>{"exit 0"}));
  EXPECT_FALSE(sim::window_record().created);
}

TEST_F(StartupTest, ClassAndWindowAreTheFullScreenPopupOfTheScreenSize) {
  sim::SessionOptions options;
  options.screen_width = 800;
  options.screen_height = 480;
  EXPECT_EQ(run("key esc\n", options), 0);

  const sim::ClassRecord& window_class = sim::registered_class();
  EXPECT_EQ(window_class.class_name, "Touch");
  EXPECT_EQ(window_class.class_style,
            platform::CLASS_STYLE_HREDRAW | platform::CLASS_STYLE_VREDRAW);
  EXPECT_EQ(window_class.procedure, &core::calibration_window_proc);
  EXPECT_EQ(window_class.context, &session->app());

  const sim::WindowRecord& window = sim::window_record();
  EXPECT_EQ(window.class_name, "Touch");
  EXPECT_EQ(window.title, "Calibration");
  EXPECT_EQ(window.style, platform::WINDOW_STYLE_POPUP | platform::WINDOW_STYLE_MAXIMIZE);
  EXPECT_EQ(std::make_tuple(window.x, window.y, window.width, window.height),
            std::make_tuple(0, 0, 800, 480));
  EXPECT_EQ(window.show_command, platform::SHOW_MAXIMIZED);  // whatever the start asked for
  EXPECT_TRUE(sim::session_notifications_registered());
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(session->app().state.screen_width, 800);
  EXPECT_EQ(session->app().state.screen_height, 480);
  EXPECT_EQ(sim::cursor_count(), -1);  // hidden once, never shown again
}

TEST_F(StartupTest, CreationErrorStillShowsTheWindowAndEndsOnItsQuitRequest) {
  sim::SessionOptions options;
  options.driver_refuses = true;
  EXPECT_EQ(run("", options), 0);  // the program quits on its own
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "control 163 -> 1",
                       "box \"Error\" \"Touch driver not installed\\n   Quit program\" 0 -> ok",
                       "control 162 -> 0", "exit 0"}));
  EXPECT_EQ(sim::window_record().show_command, platform::SHOW_MAXIMIZED);
  EXPECT_EQ(sim::paints_begun(), 1u);  // updated once, as creation left it
}

// Where the platform offers no session notifications (a system before them), the run goes on
// without them, as it went before: a whole run stores what it stores elsewhere, and the lock it
// is never told of takes nothing away.
TEST_F(StartupTest, WithoutSessionNotificationsTheRunGoesOnAsBefore) {
  const std::string script =
      "lock\ndown 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
      "down 1000 580\nup 1000 580\nsettle\nanswer ok\ndown 1000 20\nup 1000 20\n";
  ASSERT_EQ(run(script.substr(5)), 0);
  const std::vector<std::string> with_notifications = log();
  const Values stored = stored_calibration();
  ASSERT_NE(stored, before);

  SetUp();
  session = std::make_unique<sim::Session>(sim::SessionOptions{});
  sim::set_no_session_notifications(true);
  std::string error;
  ASSERT_TRUE(session->load_script(script, "locked.txt", &error)) << error;
  ASSERT_EQ(session->run(), 0);
  EXPECT_FALSE(sim::session_notifications_registered());
  EXPECT_EQ(log(), with_notifications);
  EXPECT_EQ(stored_calibration(), stored);
}

}  // namespace
