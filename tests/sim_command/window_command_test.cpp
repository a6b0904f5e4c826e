// The command without --headless, up to where it would need a display: the options of the other
// way of running refused, a second start ended at once, the hint to run headless, and the
// picture of a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sim/desktop/instance_lock.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kCommand = TC_SIM_COMMAND;

class DesktopCommandTest : public tests::ScratchFolderTest {
 protected:
  DesktopCommandTest() : ScratchFolderTest("desktop_command") {}

  // Runs the command with `environment` and `arguments`, without a display; its exit status.
  int run(const std::string& environment, const std::string& arguments) const {
    return run_here("env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " '" + kCommand + "' " +
                    arguments);
  }
};

TEST_F(DesktopCommandTest, OptionsOfTheOtherWayOfRunningAreRefused) {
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
    const std::string err = tests::read_file(path("err"));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
}

TEST_F(DesktopCommandTest, ASecondStartEndsAtOnceWithZeroBeforeLookingForADisplay) {
  const std::string runtime = path("run");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  sim::InstanceLock first;
  std::string error;
  ASSERT_EQ(first.acquire(runtime + "/touch-calibrate-sim.lock", &error), sim::LockResult::ACQUIRED)
      << error;
  const std::string data = path("data");
  EXPECT_EQ(run("XDG_RUNTIME_DIR='" + runtime + "' XDG_DATA_HOME='" + data + "'", ""), 0);
  EXPECT_EQ(tests::read_file(path("out")), "");
  EXPECT_EQ(tests::read_file(path("err")),
            "touch-calibrate-sim: another simulated tablet is already running; this start ended "
            "at once, as the calibrator does when it is started a second time\n");
  // It touched no registry file either.
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(DesktopCommandTest, WithoutADisplayTheHintIsToRunHeadless) {
  const std::string runtime = path("run");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  EXPECT_EQ(run("XDG_RUNTIME_DIR='" + runtime + "' XDG_DATA_HOME='" + path("data") + "'", ""), 2);
  const std::string err = tests::read_file(path("err"));
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("use --headless"), std::string::npos) << err;
}

// A start refused before the window opens (no display, after the outputs were made; a bad
// option, before) keeps every output file that was there, byte for byte.
TEST_F(DesktopCommandTest, ARefusedStartKeepsTheOutputFilesThatWereThereByteForByte) {
  const std::string runtime = path("run");
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  const std::string environment =
      "XDG_RUNTIME_DIR='" + runtime + "' XDG_DATA_HOME='" + path("data") + "'";
  const std::string names[] = {"events.txt", "shot.png", "report.png"};
  const std::string outputs = " --log " + path("events.txt") + " --screenshot " + path("shot.png") +
                              " --report " + path("report.png");
  for (const char* after : {"", " --frobnicate"}) {
    SCOPED_TRACE(*after != '\0' ? "an unknown option after the outputs" : "no display");
    for (const std::string& name : names) {
      tests::write_file(path(name), std::string("the user's own \0\xff\r\n", 19) + name);
    }
    EXPECT_EQ(run(environment, outputs + after), 2);
    for (const std::string& name : names) {
      EXPECT_EQ(tests::read_file(path(name)), std::string("the user's own \0\xff\r\n", 19) + name)
          << name;
    }
  }
}

TEST_F(DesktopCommandTest, HeadlessRunsDrawThePictureOfTheRunToo) {
  const std::string script = path("script.txt");
  std::ofstream(script) << "down 20 20\nup 22 20\nsettle\nkey esc\n";
  ASSERT_EQ(run("", "--headless --screen 800x480 --log /dev/null --script '" + script +
                        "' --report '" + path("report.png") + "'"),
            0);
  const std::string png = tests::read_file(path("report.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x03\x20\0\0\x01\xe0", 8));  // 800 x 480
  EXPECT_EQ(tests::read_file(path("out")),
            "");  // standard output stays the log's, sent away here
}

}  // namespace
