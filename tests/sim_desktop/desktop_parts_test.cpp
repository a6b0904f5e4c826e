// The desktop simulator's smaller parts: the single-instance lock, the CP949 texts shown as
// UTF-8, and the command line's refusals and second start, which need no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "calibration/user_texts.h"
#include "platform/sim/desktop/instance_lock.h"
#include "platform/sim/desktop/text_encoding.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kCommand = TC_SIM_COMMAND;

// A folder of this process's own, made once: other builds' runs of these tests may share the
// temporary folder.
std::string scratch(const std::string& name) {
  static const std::string folder = [] {
    std::string pattern = ::testing::TempDir() + "desktop_parts.XXXXXX";
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/nonexistent");
  }();
  return folder + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         name;
}

TEST(InstanceLockTest, OneHolderAtATimeUntilItLetsGo) {
  const std::string path = scratch("lock");
  std::string error;
  {
    sim::InstanceLock first;
    ASSERT_EQ(first.acquire(path, &error), sim::LockResult::ACQUIRED) << error;
    sim::InstanceLock second;
    EXPECT_EQ(second.acquire(path, &error), sim::LockResult::HELD);
  }
  sim::InstanceLock after;
  EXPECT_EQ(after.acquire(path, &error), sim::LockResult::ACQUIRED) << error;

  sim::InstanceLock nowhere;
  EXPECT_EQ(nowhere.acquire(scratch("no/such/folder/lock"), &error), sim::LockResult::FAILED);
  EXPECT_NE(error.find("no/such/folder/lock: the lock file cannot be opened"), std::string::npos)
      << error;
}

TEST(InstanceLockTest, LockFileIsInTheUsersRuntimeFolder) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  EXPECT_EQ(sim::instance_lock_path(), "/run/user/1000/touch-calibrate-sim.lock");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(sim::instance_lock_path(),
            "/tmp/touch-calibrate-sim-" + std::to_string(::getuid()) + ".lock");
  if (old != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  }
}

TEST(TextEncodingTest, Cp949TextsAreShownAsUtf8) {
  struct Case {
    std::string cp949;
    std::string utf8;
  };
  const Case cases[] = {
      {texts::kRotatedScreen, u8"화면 회전상태에서는 실행 할 수 없습니다"},
      {texts::kRegistryNotFound, texts::kRegistryNotFound},  // ASCII passes as it is
      // Beyond EUC-KR: a syllable only the code page's extension has.
      {"\x8c\x63", u8"똠"},
      // A byte that starts nothing, and a lead byte cut off at the end, each shown as unknown.
      {"A\xff"
       "B",
       "A\xef\xbf\xbd"
       "B"},
      {"A\xc8", "A\xef\xbf\xbd"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::cp949_to_utf8(c.cp949), c.utf8) << c.cp949;
  }
}

// Runs the command with `environment` and `arguments`, without a display; its exit status.
int run(const std::string& environment, const std::string& arguments) {
  const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " '" + kCommand +
                           "' " + arguments + " >'" + scratch("out") + "' 2>'" + scratch("err") +
                           "' </dev/null";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopCommandTest, OptionsOfTheOtherWayOfRunningAreRefused) {
  struct Case {
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"--headless --fullscreen", "--fullscreen is for the window; leave out --headless"},
      {"--headless --show-cursor", "--show-cursor is for the window; leave out --headless"},
      {"--save-registry x.reg", "--save-registry is for --headless runs"},
      {"--script x.txt", "--script plays a pen script without a window; use --headless"},
      {"--fullscreen --screen 800x480", "--fullscreen takes the display's size"},
      {"--report", "--report needs a value"},
      {"--show-cursor --show-cursor", "--show-cursor is given twice"},
      {"--summary", "--summary is for --headless runs; the window always prints its summary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run("", c.arguments), 2);
    const std::string err = tests::read_file(scratch("err"));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
}

TEST(DesktopCommandTest, ASecondStartEndsAtOnceWithZeroBeforeLookingForADisplay) {
  const std::string runtime = scratch("run");
  ASSERT_EQ(std::system(("mkdir -p '" + runtime + "'").c_str()), 0);
  sim::InstanceLock first;
  std::string error;
  ASSERT_EQ(first.acquire(runtime + "/touch-calibrate-sim.lock", &error), sim::LockResult::ACQUIRED)
      << error;
  const std::string data = scratch("data");
  EXPECT_EQ(run("XDG_RUNTIME_DIR='" + runtime + "' XDG_DATA_HOME='" + data + "'", ""), 0);
  EXPECT_EQ(tests::read_file(scratch("out")), "");
  EXPECT_EQ(tests::read_file(scratch("err")),
            "touch-calibrate-sim: another simulated tablet is already running; this start ended "
            "at once, as the calibrator does when it is started a second time\n");
  // It touched no registry file either.
  EXPECT_NE(std::system(("test -e '" + data + "'").c_str()), 0);
}

TEST(DesktopCommandTest, WithoutADisplayTheHintIsToRunHeadless) {
  const std::string runtime = scratch("run");
  ASSERT_EQ(std::system(("mkdir -p '" + runtime + "'").c_str()), 0);
  EXPECT_EQ(run("XDG_RUNTIME_DIR='" + runtime + "' XDG_DATA_HOME='" + scratch("data") + "'", ""),
            2);
  const std::string err = tests::read_file(scratch("err"));
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("use --headless"), std::string::npos) << err;
}

TEST(DesktopCommandTest, HeadlessRunsDrawThePictureOfTheRunToo) {
  const std::string script = scratch("script.txt");
  std::ofstream(script) << "down 20 20\nup 22 20\nsettle\nkey esc\n";
  ASSERT_EQ(run("", "--headless --screen 800x480 --log /dev/null --script '" + script +
                        "' --report '" + scratch("report.png") + "'"),
            0);
  const std::string png = tests::read_file(scratch("report.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\x20\0\0\x01\xe0", 8));  // 800 x 480
  EXPECT_EQ(tests::read_file(scratch("out")),
            "");  // standard output stays the log's, sent away here
}

}  // namespace
