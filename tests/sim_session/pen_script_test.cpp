// Reading pen scripts: every event form, comments and blank lines, and malformed lines reported
// with their source and line.
#include <gtest/gtest.h>

#include <string>

#include "platform/shell.h"
#include "platform/sim/session/pen_script.h"

namespace {

using sim::ScriptEventKind;

TEST(PenScriptTest, ReadsEveryEventAndSkipsCommentsAndBlankLines) {
  const std::string text =
      "# a comment\n"
      "\n"
      "down 20 20   # trailing comment\n"
      "\tmove -1 65535\r\n"
      "up 21 22\n"
      "right 3 4\n"
      "key esc\n"
      "char 255\n"
      "close\n"
      "expose\n"
      "tick\n"
      "end-session\n"
      "invalidate -3 507 10 65535 400\n"
      "wait 0\n"
      "settle\n"
      "answer ok\n"
      "tap 466 -3\n"
      "tap-button cancel\n"
      "answer cancel";  // no line end on the last line
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(sim::parse_pen_script(text, "pen.txt", &script, &error)) << error;
  ASSERT_EQ(script.events.size(), 17u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].kind, ScriptEventKind::DOWN);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, ScriptEventKind::MOVE);
  EXPECT_EQ(e[1].x, -1);
  EXPECT_EQ(e[1].y, 65535);
  EXPECT_EQ(e[2].kind, ScriptEventKind::UP);
  EXPECT_EQ(e[2].y, 22);
  EXPECT_EQ(e[3].kind, ScriptEventKind::RIGHT);
  EXPECT_EQ(e[4].kind, ScriptEventKind::ESCAPE);
  EXPECT_EQ(e[5].kind, ScriptEventKind::CHAR);
  EXPECT_EQ(e[5].value, 255u);
  EXPECT_EQ(e[6].kind, ScriptEventKind::CLOSE);
  EXPECT_EQ(e[7].kind, ScriptEventKind::EXPOSE);
  EXPECT_EQ(e[8].kind, ScriptEventKind::TICK);
  EXPECT_EQ(e[9].kind, ScriptEventKind::END_SESSION);
  EXPECT_EQ(e[10].kind, ScriptEventKind::INVALIDATE);
  EXPECT_EQ(e[10].x, -3);
  EXPECT_EQ(e[10].y, 507);
  EXPECT_EQ(e[10].width, 10);
  EXPECT_EQ(e[10].height, 65535);
  EXPECT_EQ(e[10].value, 400u);
  EXPECT_EQ(e[11].kind, ScriptEventKind::WAIT);
  EXPECT_EQ(e[12].kind, ScriptEventKind::SETTLE);
  EXPECT_EQ(e[13].value, static_cast<std::uint32_t>(platform::ANSWER_OK));
  EXPECT_EQ(e[14].kind, ScriptEventKind::TAP);
  EXPECT_EQ(e[14].x, 466);
  EXPECT_EQ(e[14].y, -3);
  EXPECT_EQ(e[15].kind, ScriptEventKind::TAP_BUTTON);
  EXPECT_EQ(e[15].value, static_cast<std::uint32_t>(platform::ANSWER_CANCEL));
  EXPECT_EQ(e[16].value, static_cast<std::uint32_t>(platform::ANSWER_CANCEL));
  EXPECT_EQ(e[16].line, 19);
}

// `at-box EVENT` is the event itself, marked to come while the next box is up; only what the
// system or another program does at once may come there.
TEST(PenScriptTest, AtBoxMarksTheEventForTheNextBox) {
  sim::PenScript script;
  std::string error;
  ASSERT_TRUE(
      sim::parse_pen_script("at-box lock\nlock\nat-box display 600x1024\n"
                            "at-box gesture-query 3 4\n",
                            "pen.txt", &script, &error))
      << error;
  ASSERT_EQ(script.events.size(), 4u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].kind, ScriptEventKind::LOCK);
  EXPECT_TRUE(e[0].at_next_box);
  EXPECT_EQ(e[1].kind, ScriptEventKind::LOCK);
  EXPECT_FALSE(e[1].at_next_box);
  EXPECT_EQ(e[2].kind, ScriptEventKind::DISPLAY);
  EXPECT_EQ(e[2].width, 600);
  EXPECT_EQ(e[2].height, 1024);
  EXPECT_TRUE(e[2].at_next_box);
  EXPECT_EQ(e[3].y, 4);
  EXPECT_EQ(e[3].line, 4);
}

TEST(PenScriptTest, MalformedLinesAreErrorsNamingSourceAndLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 1 2", "unknown event \"jump\""},
      {"down 20", "`down` takes 2 arguments, not 1"},
      {"down 20 20 20", "`down` takes 2 arguments, not 3"},
      {"down 20 x", "coordinates"},
      {"move 20 65536", "coordinates"},
      {"up -32769 0", "coordinates"},
      {"down 2.5 3", "coordinates"},
      {"key enter", "unknown key \"enter\""},
      {"key", "`key` takes 1 argument, not 0"},
      {"char 256", "`char` needs a character code"},
      {"char -1", "`char` needs a character code"},
      {"wait -5", "`wait` needs milliseconds"},
      {"wait 99999999999999", "`wait` needs milliseconds"},
      {"settle 10", "`settle` takes 0 arguments, not 1"},
      {"close now", "`close` takes 0 arguments"},
      {"tick 0", "`tick` takes 0 arguments, not 1"},
      {"end-session now", "`end-session` takes 0 arguments, not 1"},
      {"answer yes", "`answer` is `ok` or `cancel`"},
      {"invalidate 1 2 10 10", "`invalidate` takes 5 arguments, not 4"},
      {"invalidate 1 2 0 10 0", "`invalidate` needs X and Y"},
      {"invalidate 1 2 10 65536 0", "`invalidate` needs X and Y"},
      {"invalidate 1 2 10 10 -1", "`invalidate` needs X and Y"},
      {"tap 1", "`tap` takes 2 arguments, not 1"},
      {"tap 1 70000", "coordinates"},
      {"tap-button help", "`tap-button` is `ok` or `cancel`"},
      {"Down 1 1", "unknown event \"Down\""},
      {"down 1 1 2 3 4 5 6", "too many words"},
      {"at-box", "`at-box` needs the event"},
      {"at-box down 1 1", "`down` cannot come while a box is up"},
      {"at-box answer ok", "`answer` cannot come while a box is up"},
      {"at-box wait 10", "`wait` cannot come while a box is up"},
      {"at-box at-box lock", "unknown event \"at-box\""},
      {"at-box display 600", "`display` needs the new size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sim::PenScript script;
    script.events.resize(1);  // left alone on failure
    std::string error;
    EXPECT_FALSE(sim::parse_pen_script(std::string("key esc\n# fine\n") + c.line + "\nclose\n",
                                       "dir/pen.txt", &script, &error));
    EXPECT_EQ(error.rfind("dir/pen.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(script.events.size(), 1u);
  }
}

}  // namespace
