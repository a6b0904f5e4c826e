// The headless command as tools outside the code use it: options and --help, exit statuses 0, 2
// and 3, the one-line error on standard error, the summary, and the log, screenshot and registry
// files it leaves, made before the run and accounted for after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "tests/support/scratch_folder.h"

namespace {

const std::string kCommand = TC_SIM_COMMAND;

class HeadlessCommandTest : public tests::ScratchFolderTest {
 protected:
  HeadlessCommandTest() : ScratchFolderTest("headless") {}

  void write(const std::string& name, const std::string& text) const {
    tests::write_file(path(name), text);
  }

  // The ASCII text of a UTF-16LE file after its byte-order mark (every unit's low byte).
  static std::string text_of(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      text.push_back(bytes[i]);
    }
    return text;
  }
  std::string read(const std::string& name) const { return tests::read_file(path(name)); }

  // Runs the command with `arguments`; its exit status, standard output and error in files.
  int run(const std::string& arguments) const {
    return run_here("'" + kCommand + "' " + arguments);
  }

  std::string err() const { return read("err"); }
};

TEST_F(HeadlessCommandTest, ExitStatusesForEndedStarvedAndBrokenRuns) {
  write("esc.txt", "key esc\n");
  write("empty.txt", "# nothing happens\n");
  write("bad.txt", "down 20 20\nup 20\n");
  struct Case {
    std::string arguments;
    int status;
    std::string stderr_says;  // empty: nothing on standard error
  };
  const Case cases[] = {
      {"--headless --script " + path("esc.txt"), 0, ""},
      {"--headless --script " + path("empty.txt"), 3,
       "the script ended before the program quit; the run was waiting for the top-left cross"},
      {"--headless", 3, "the run was waiting for the top-left cross"},
      {"--headless --script " + path("bad.txt"), 2, path("bad.txt") + ":2: "},
      {"--script " + path("esc.txt"), 2, "use --headless"},
      {"--headless --frobnicate", 2, "unknown argument \"--frobnicate\" (see --help)\n"},
      {"--headless --screenshot-at-box 1", 2, "give --screenshot too (see --help)\n"},
      {"--headless --screenshot-at-box 0 --screenshot " + path("x.png"), 2, "--screenshot-at-box"},
      {"--screenshot-at-box 1 --screenshot " + path("x.png"), 2, "for --headless runs"},
      {"--headless --screen 0x600", 2, "--screen"},
      {"--headless --screen 1024", 2, "--screen"},
      {"--headless --screen 9000x600", 2, "--screen"},
      {"--headless --log", 2, "--log needs a value"},
      {"--headless --headless", 2, "given twice"},
      {"--headless --codepage 1252 --script " + path("esc.txt"), 0, ""},
      {"--headless --codepage 437", 2, "--codepage takes 949 or 1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run(c.arguments), c.status);
    const std::string message = err();
    if (c.stderr_says.empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.stderr_says), std::string::npos) << message;
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);  // one line
      EXPECT_EQ(message.back(), '\n');
    }
  }
}

// A file that cannot be read or written is told in one wording, with the system's reason, for
// every file the command reads or writes.
TEST_F(HeadlessCommandTest, AFileErrorSaysWhichFileAndTheSystemsReason) {
  write("esc.txt", "key esc\n");
  const std::string folder = path("");
  const std::string missing = path("missing");
  const std::string in_missing_folder = path("no-such-folder") + "/out";
  const std::string run_esc = "--headless --script " + path("esc.txt");
  struct Case {
    std::string arguments;
    std::string line;
  };
  const Case cases[] = {
      {"--headless --script " + missing, missing + ": cannot be read (No such file or directory)"},
      {"--headless --script " + folder, folder + ": cannot be read (Is a directory)"},
      {"--headless --registry " + missing,
       missing + ": cannot be read (No such file or directory)"},
      {"--headless --registry " + folder, folder + ": cannot be read (Is a directory)"},
      {run_esc + " --log " + folder, folder + ": cannot be written (Is a directory)"},
      {run_esc + " --save-registry " + in_missing_folder,
       in_missing_folder + ": cannot be written (No such file or directory)"},
      {run_esc + " --save-registry /dev/full",
       "/dev/full: cannot be written (No space left on device); saved all the same: the event log "
       "to standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run(c.arguments), 2);
    EXPECT_EQ(err(), "touch-calibrate-sim: " + c.line + "\n");
  }
}

// --option=value reads as --option value, for every option that takes one; a switch takes none.
TEST_F(HeadlessCommandTest, AValueMayFollowItsOptionAfterAnEqualsSign) {
  write("esc.txt", "key esc\n");
  ASSERT_EQ(run("--headless --screen=800x480 --script=" + path("esc.txt") +
                " --screenshot=" + path("shot.png") + " --log=" + path("events.txt") +
                " --codepage=1252 --save-registry=" + path("saved.reg")),
            0)
      << err();
  EXPECT_EQ(read("events.txt"), "control 163 -> 0\ncontrol 162 -> 0\nexit 0\n");
  EXPECT_EQ(read("shot.png").substr(16, 8), std::string("\0\0\x03\x20\0\0\x01\xe0", 8));
  EXPECT_NE(read("saved.reg"), "");
  struct Case {
    const char* arguments;
    const char* line;
  };
  const Case cases[] = {
      {"--headless --log=", "--log needs a value"},
      {"--headless --screen=800x480 --screen 800x480", "--screen is given twice"},
      {"--headless --screen=80", "--screen wants WIDTHxHEIGHT"},
      {"--headless=yes", "--headless takes no value"},
      {"--headless --frob=1", "unknown argument \"--frob=1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run(c.arguments), 2);
    EXPECT_NE(err().find(c.line), std::string::npos) << err();
  }
}

// Where the script leaves the run, for each kind of step.
TEST_F(HeadlessCommandTest, AStarvedRunSaysWhichStepItWasIn) {
  struct Case {
    const char* script;
    const char* step;
  };
  const Case cases[] = {
      {"down 20 20\n", "had the pen down on the top-left cross"},
      {"down 20 20\nup 20 20\n", "was sliding to the bottom-left cross"},
      {"down 20 20\nup 20 20\nsettle\n", "was waiting for the bottom-left cross"},
      {"down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
       "down 1000 580\nup 1000 580\nwait 50\n",
       "was sliding to the top-right cross"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    write("starves.txt", c.script);
    EXPECT_EQ(run("--headless --log /dev/null --script " + path("starves.txt")), 3);
    EXPECT_EQ(err(), std::string("touch-calibrate-sim: the script ended before the program quit; "
                                 "the run ") +
                         c.step + "\n");
  }
}

TEST_F(HeadlessCommandTest, HelpIsOnStandardOutputInLinesUnder80Columns) {
  for (const char* option : {"--help", "-h", "--headless --help", "--headless -h --frobnicate"}) {
    SCOPED_TRACE(option);
    ASSERT_EQ(run(option), 0);
    EXPECT_EQ(err(), "");
    const std::string help = read("out");
    EXPECT_EQ(help.rfind("usage: touch-calibrate-sim ", 0), 0u) << help;
    std::istringstream lines(help);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_LT(line.size(), 80u) << line;
    }
    EXPECT_GT(count, 20);
    // Every option the command reads is explained.
    for (const char* name :
         {"--screen", "--fullscreen", "--show-cursor", "--registry", "--save-registry", "--script",
          "--log", "--screenshot", "--screenshot-at-box", "--report", "--summary",
          "--driver-refuses", "--read-only-machine-keys", "--limited-machine-keys", "--codepage",
          "--swapped-buttons", "--reset", "--headless"}) {
      EXPECT_NE(help.find(std::string("  ") + name + " "), std::string::npos) << name;
    }
    // And every event a pen script may hold, with its arguments.
    const char* const events[] = {"down/move/up/right X Y",
                                  "key esc",
                                  "char N",
                                  "close",
                                  "expose",
                                  "invalidate X Y W H MS",
                                  "tick",
                                  "end-session",
                                  "lock",
                                  "unlock",
                                  "switch-user",
                                  "disconnect",
                                  "suspend",
                                  "screen-saver",
                                  "deactivate",
                                  "display WxH",
                                  "cancel-mode",
                                  "gesture-query X Y",
                                  "wait MS",
                                  "settle",
                                  "answer ok|cancel",
                                  "tap X Y",
                                  "tap-button ok|cancel"};
    for (const char* event : events) {
      EXPECT_NE(help.find(std::string(" ") + event), std::string::npos) << event;
    }
  }
}

// Every output is made before the run: one that cannot be refuses the run at once, the others
// are not left behind, and the registry is not saved.
TEST_F(HeadlessCommandTest, AnOutputThatCannotBeMadeRefusesTheRunBeforeItStarts) {
  write("full.txt",
        "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
        "down 1000 580\nup 1000 580\nsettle\nanswer ok\ndown 1000 20\nup 1000 20\n");
  const std::string missing = path("no-such-folder") + "/out";
  for (const char* option : {"--log", "--screenshot", "--report", "--save-registry"}) {
    SCOPED_TRACE(option);
    std::remove(path("saved.reg").c_str());
    std::remove(path("events.txt").c_str());
    const std::string others = std::string(option) == "--save-registry"
                                   ? " --log " + path("events.txt")
                                   : " --save-registry " + path("saved.reg");
    EXPECT_EQ(run("--headless --summary --script " + path("full.txt") + others + " " + option +
                  " " + missing),
              2);
    EXPECT_EQ(err(), "touch-calibrate-sim: " + missing +
                         ": cannot be written (No such file or directory)\n");
    EXPECT_EQ(read("out"), "");  // no run, so no summary
    EXPECT_FALSE(std::ifstream(path("saved.reg")).good());
    EXPECT_FALSE(std::ifstream(path("events.txt")).good());
  }
}

// A run refused before it starts keeps every output file that was there, byte for byte: a
// mistyped command line costs the user nothing, whether the refusal comes before the outputs are
// made or after (an output that cannot be made, after the ones that exist).
TEST_F(HeadlessCommandTest, ARefusedRunKeepsTheOutputFilesThatWereThereByteForByte) {
  write("bad.txt", "down 20 20\nup 20\n");
  write(
      "broken.reg",
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"a\"=dword:xyz\r\n");
  const std::string names[] = {"events.txt", "shot.png", "report.png", "saved.reg"};
  const std::string three = " --log " + path("events.txt") + " --screenshot " + path("shot.png") +
                            " --report " + path("report.png");
  const std::string four = three + " --save-registry " + path("saved.reg");
  struct Case {
    const char* refusal;
    std::string arguments;
  };
  const Case cases[] = {
      {"an unknown option after the outputs", "--headless" + four + " --frobnicate"},
      {"a script error", "--headless --script " + path("bad.txt") + four},
      {"a registry file that does not read", "--headless --registry " + path("broken.reg") + four},
      {"an output that cannot be made after them",
       "--headless" + three + " --save-registry " + path("no-such-folder/saved.reg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    for (const std::string& name : names) {
      write(name, std::string("the user's own \0\xff\r\n", 19) + name);
    }
    EXPECT_EQ(run(c.arguments), 2);
    for (const std::string& name : names) {
      EXPECT_EQ(read(name), std::string("the user's own \0\xff\r\n", 19) + name) << name;
    }
  }
}

// A run refused before it starts leaves no file that was not there: the outputs are made only
// once the registry and the script have been read. The registry it reads and saves back is read
// before it is made, so a missing one is said to be missing, not to be empty.
TEST_F(HeadlessCommandTest, ARefusedRunLeavesNoFileThatWasNotThere) {
  write("bad.txt", "down 20 20\nup 20\n");
  write(
      "broken.reg",
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"a\"=dword:xyz\r\n");
  const std::string names[] = {"events.txt", "shot.png", "report.png", "saved.reg"};
  const std::string four = " --log " + path("events.txt") + " --screenshot " + path("shot.png") +
                           " --report " + path("report.png") + " --save-registry " +
                           path("saved.reg");
  struct Case {
    const char* refusal;
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"a missing registry file", "--headless --registry " + path("missing.reg") + four,
       path("missing.reg") + ": cannot be read (No such file or directory)"},
      {"a registry file that does not read", "--headless --registry " + path("broken.reg") + four,
       path("broken.reg") + ":4: "},
      {"a script error", "--headless --script " + path("bad.txt") + four, path("bad.txt") + ":2: "},
      {"a missing script", "--headless --script " + path("missing.txt") + four,
       path("missing.txt") + ": cannot be read (No such file or directory)"},
      {"a missing registry file saved back to itself",
       "--headless --registry " + path("saved.reg") + " --save-registry " + path("saved.reg"),
       path("saved.reg") + ": cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    for (const std::string& name : names) {
      std::remove(path(name).c_str());  // what an earlier case may have left
    }
    EXPECT_EQ(run(c.arguments), 2);
    EXPECT_EQ(err().rfind("touch-calibrate-sim: " + c.says, 0), 0u) << err();
    for (const std::string& name : names) {
      EXPECT_FALSE(std::ifstream(path(name)).good()) << name << " was left behind";
    }
  }
}

// A full disk after the run: the file that failed, and what was saved all the same.
TEST_F(HeadlessCommandTest, AnOutputFailingAfterTheRunSaysWhatWasSaved) {
  write("esc.txt", "key esc\n");
  EXPECT_EQ(run("--headless --script " + path("esc.txt") + " --log /dev/full --screenshot " +
                path("shot.png") + " --save-registry " + path("saved.reg")),
            2);
  EXPECT_EQ(err(),
            "touch-calibrate-sim: /dev/full: cannot be written (No space left on device); saved "
            "all the same: the "
            "screenshot to " +
                path("shot.png") + ", the registry to " + path("saved.reg") + "\n");
  // The editor's own form: UTF-16LE.
  EXPECT_EQ(text_of(read("saved.reg")).rfind("Windows Registry Editor Version 5.00", 0), 0u);
  EXPECT_NE(read("shot.png"), "");
}

TEST_F(HeadlessCommandTest, SummaryTakesTheLogsPlaceOnStandardOutput) {
  write("esc.txt", "key esc\n");
  ASSERT_EQ(run("--headless --summary --script " + path("esc.txt")), 0);
  const std::string summary = read("out");
  EXPECT_EQ(summary.rfind("device key: HKEY_LOCAL_MACHINE\\", 0), 0u) << summary;
  EXPECT_NE(summary.find("\npushed to the driver: nothing\n"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("control 163"), std::string::npos) << summary;

  ASSERT_EQ(run("--headless --summary --script " + path("esc.txt") + " --log " +
                path("events.txt") + " --save-registry " + path("saved.reg")),
            0);
  EXPECT_EQ(read("events.txt"), "control 163 -> 0\ncontrol 162 -> 0\nexit 0\n");
  const std::string with_files = read("out");
  EXPECT_NE(with_files.find("\nevent log: " + path("events.txt") + "\n"), std::string::npos);
  EXPECT_NE(with_files.find("\nregistry saved to " + path("saved.reg") + "\n"), std::string::npos);
}

// The summary names every box the run raised, in order, with its answer, then the files, and its
// last line says how the run ended.
TEST_F(HeadlessCommandTest, SummaryNamesEveryBoxAndEndsWithTheOutcome) {
  const std::string demo = std::string(TC_SOURCE_DIR) + "/platform/sim/session/demo-script.txt";
  write("empty.reg", "Windows Registry Editor Version 5.00\r\n\r\n");
  write("empty.txt", "");
  const std::string question = "box 1 \"Calib. done\": \"  Update Calibration Data ?\" -> ok\n";
  struct Case {
    std::string arguments;
    std::string boxes;    // the box lines, in order
    std::string outcome;  // the last line
  };
  const Case cases[] = {
      {"--script " + demo, question,
       "outcome: stored: the new calibration is in the registry and with the driver\n"},
      {"--script " + demo + " --read-only-machine-keys",
       question + "box 2 \"Error\": \"Calibration could not be saved\" -> ok\n",
       "outcome: not saved: \"Calibration could not be saved\"; the driver has the new values, "
       "the registry does not\n"},
      {"--registry " + path("empty.reg"),
       "box 1 \"Error\": \"Registry not found \\n   Quit program\" -> ok\n",
       "outcome: error: \"Registry not found\"; nothing stored\n"},
      {"--driver-refuses",
       "box 1 \"Error\": \"Touch driver not installed\\n   Quit program\" -> ok\n",
       "outcome: driver refused: no calibration mode, nothing stored\n"},
      {"--script " + path("empty.txt"), "boxes: none\n",
       "outcome: unfinished: the script ended while the run was waiting for the top-left cross\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    run("--headless --summary --log " + path("events.txt") + " " + c.arguments);
    const std::string summary = read("out");
    const std::size_t boxes = summary.find(c.boxes);
    ASSERT_NE(boxes, std::string::npos) << summary;
    // Right after the boxes: the event log's line, then the outcome, last.
    EXPECT_EQ(summary.substr(boxes + c.boxes.size()),
              "event log: " + path("events.txt") + "\n" + c.outcome);
  }
}

// The summary says what the screenshot shows: the screen as the box asked for opened, or, when
// no box was asked for or the run never opened it, the screen at the end.
TEST_F(HeadlessCommandTest, SummarySaysWhatTheScreenshotShows) {
  const std::string demo = std::string(TC_SOURCE_DIR) + "/platform/sim/session/demo-script.txt";
  const std::string shot = path("shot.png");
  struct Case {
    std::string arguments;
    std::string line;
  };
  const Case cases[] = {
      {"--script " + demo + " --screenshot-at-box 1",
       "screenshot: " + shot + " (the screen as box 1, \"Calib. done\", opened)\n"},
      {"--driver-refuses --screenshot-at-box 1",
       "screenshot: " + shot + " (the screen as box 1, \"Error\", opened)\n"},
      {"--script " + demo + " --screenshot-at-box 2",
       "screenshot: " + shot + " (the screen at the end of the run)\n"},
      {"--script " + demo, "screenshot: " + shot + " (the screen at the end of the run)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ASSERT_EQ(run("--headless --summary --screenshot " + shot + " " + c.arguments), 0);
    EXPECT_NE(read("out").find("\n" + c.line), std::string::npos) << read("out");
  }
}

// The screenshot taken as a box opens differs from the one at the end, and a box the run never
// opens leaves the screenshot at the end.
TEST_F(HeadlessCommandTest, ScreenshotAtABoxIsTakenWhileTheBoxIsUp) {
  write("question.txt",
        "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
        "down 1000 580\nup 1000 580\nsettle\nanswer cancel\ndown 1000 20\n"
        "up 1000 20\n");
  const std::string run_to_question = "--headless --log /dev/null --script " + path("question.txt");
  ASSERT_EQ(run(run_to_question + " --screenshot " + path("end.png")), 0);
  ASSERT_EQ(run(run_to_question + " --screenshot " + path("box.png") + " --screenshot-at-box 1"),
            0);
  ASSERT_EQ(run(run_to_question + " --screenshot " + path("none.png") + " --screenshot-at-box 2"),
            0);
  EXPECT_NE(read("box.png"), read("end.png"));
  EXPECT_EQ(read("none.png"), read("end.png"));
}

TEST_F(HeadlessCommandTest, LogGoesToStandardOutputOrToTheLogFile) {
  write("esc.txt", "key esc\n");
  const std::string expected = "control 163 -> 0\ncontrol 162 -> 0\nexit 0\n";
  ASSERT_EQ(run("--headless --script " + path("esc.txt")), 0);
  EXPECT_EQ(read("out"), expected);
  ASSERT_EQ(run("--headless --script " + path("esc.txt") + " --log " + path("events.txt")), 0);
  EXPECT_EQ(read("out"), "");
  EXPECT_EQ(read("events.txt"), expected);
}

TEST_F(HeadlessCommandTest, ScriptFromStandardInput) {
  const std::string line = "printf 'char 97\\nright 9 9\\n' | '" + kCommand +
                           "' --headless --script - >'" + path("out") + "'";
  const int status = std::system(line.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read("out"), "control 163 -> 0\ncontrol 162 -> 0\nexit 0\n");
}

TEST_F(HeadlessCommandTest, RegistryFileReplacesTheBuiltInTablet) {
  write("empty.reg", "Windows Registry Editor Version 5.00\r\n\r\n");
  EXPECT_EQ(run("--headless --registry " + path("empty.reg")), 0);
  EXPECT_EQ(read("out"),
            "box \"Error\" \"Registry not found \\n   Quit program\" 0 -> ok\n"
            "control 162 -> 0\nexit 0\n");
}

TEST_F(HeadlessCommandTest, ReadOnlyMachineKeysKeepTheStoredCalibration) {
  write("full.txt",
        "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
        "down 1000 580\nup 1000 580\nsettle\nanswer ok\ndown 1000 20\nup 1000 20\n");
  const std::string arguments =
      "--headless --script " + path("full.txt") + " --save-registry " + path("saved.reg");
  const std::string range = "\"VARA_X_MAX\"=dword:";  // the built-in tablet has no range
  ASSERT_EQ(run(arguments), 0);
  EXPECT_NE(text_of(read("saved.reg")).find(range), std::string::npos);
  ASSERT_EQ(run(arguments + " --read-only-machine-keys"), 0);
  EXPECT_EQ(text_of(read("saved.reg")).find(range), std::string::npos);
  EXPECT_NE(read("out").find("\nparam "), std::string::npos);  // the driver gets it all the same
  // Keys that let values be set but refuse full control take the calibration.
  ASSERT_EQ(run(arguments + " --limited-machine-keys"), 0);
  EXPECT_NE(text_of(read("saved.reg")).find(range), std::string::npos);
}

// x offset 1075 keeps touches on the first cross 55 pixels off it; --reset tests them against the
// default calibration, as /reset does on the tablet.
TEST_F(HeadlessCommandTest, ResetTestsTouchesAgainstTheDefault) {
  write("far.reg",
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13\\"
        "0\\Device Parameters]\r\n\"VARA_X_offset\"=dword:00000433\r\n\"VARA_X_gain\"=dword:"
        "00000000\r\n\"VARA_X_gain_div\"=dword:00000064\r\n\"VARA_Y_offset\"=dword:00000400\r\n"
        "\"VARA_Y_gain\"=dword:00000000\r\n\"VARA_Y_gain_div\"=dword:00000064\r\n\r\n");
  write("full.txt",
        "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
        "down 1000 580\nup 1000 580\nsettle\nanswer ok\ndown 1000 20\nup 1000 20\n");
  const std::string arguments =
      "--headless --registry " + path("far.reg") + " --script " + path("full.txt");
  // Refused: the script ends with the first cross still waiting.
  EXPECT_EQ(run(arguments), 3);
  EXPECT_EQ(read("out").find("param "), std::string::npos);
  EXPECT_EQ(run(arguments + " --reset"), 0);
  EXPECT_NE(read("out").find("\nparam 1023 4 1024 1024 0 1024\n"), std::string::npos)
      << read("out");
  EXPECT_EQ(run("--reset --reset --headless"), 2);
}

TEST_F(HeadlessCommandTest, DriverRefusalIsTheControlLibrarysAnswer) {
  EXPECT_EQ(run("--headless --driver-refuses"), 0);
  EXPECT_EQ(read("out").rfind("control 163 -> 1\n", 0), 0u);
}

TEST_F(HeadlessCommandTest, ScreenshotHasTheScreenSizeAndRegistryIsSavedAfterTheRun) {
  write("esc.txt", "key esc\n");
  ASSERT_EQ(run("--headless --screen 800x480 --script " + path("esc.txt") + " --screenshot " +
                path("shot.png") + " --save-registry " + path("saved.reg")),
            0);
  const std::string png = read("shot.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  const auto be32 = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 800u);  // IHDR width and height
  EXPECT_EQ(be32(20), 480u);
  // Saved as the editor saves: UTF-16LE after its byte-order mark.
  const std::string bytes = read("saved.reg");
  EXPECT_EQ(bytes.rfind("\xFF\xFEW\0i\0", 0), 0u);
  const std::string saved = text_of(bytes);
  EXPECT_EQ(saved.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
  // The run set the double-click area before Escape ended it.
  EXPECT_NE(saved.find("\"DoubleClickWidth\"=\"30\""), std::string::npos) << saved;
}

TEST_F(HeadlessCommandTest, TheCodePageDecidesWhetherAKoreanInstanceNameIsFound) {
  // An instance named in Hangul: through code page 949 its name opens again, through 1252 it
  // reads as "??&0", which names no key, so the device is not found. The file is in UTF-16, so
  // the name is the same whatever the code page.
  std::string reg =
      "Windows Registry Editor Version 5.00\r\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13\\"
      "\x01\x02&0\\Device Parameters]\r\n";
  for (const char* name : {"X_offset", "Y_offset"}) {
    reg += "\"VARA_" + std::string(name) + "\"=dword:00000400\r\n";
  }
  for (const char* name : {"X_gain", "Y_gain"}) {
    reg += "\"VARA_" + std::string(name) + "\"=dword:00000000\r\n";
  }
  for (const char* name : {"X_gain_div", "Y_gain_div"}) {
    reg += "\"VARA_" + std::string(name) + "\"=dword:00000064\r\n";
  }
  std::string utf16 = "\xFF\xFE";
  for (const char c : reg) {
    // U+D130 U+CE58 in the place of the two marker bytes, every other character as it is.
    const unsigned unit = c == '\x01'   ? 0xD130
                          : c == '\x02' ? 0xCE58
                                        : static_cast<unsigned char>(c);
    utf16.push_back(static_cast<char>(unit & 0xFF));
    utf16.push_back(static_cast<char>(unit >> 8));
  }
  write("korean.reg", utf16);
  write("esc.txt", "key esc\n");
  const std::string arguments =
      "--headless --registry " + path("korean.reg") + " --script " + path("esc.txt");
  ASSERT_EQ(run(arguments), 0);
  EXPECT_EQ(read("out").rfind("control 163 -> 0\n", 0), 0u) << read("out");
  ASSERT_EQ(run(arguments + " --codepage 1252"), 0);
  EXPECT_EQ(read("out").rfind("box \"Error\" \"Registry not found", 0), 0u) << read("out");
}

}  // namespace
