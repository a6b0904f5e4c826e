// The simulated modal message box: its record and log line, queued and default answers, and the
// paint its nested loop dispatches before it returns.
#include "tests/sim_shell/shell_fixture.h"

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/touch_library/sim_touch_library.h"
#include "platform/touch_library.h"

namespace {

constexpr std::uint32_t kConfirmStyle = platform::BOX_OK_CANCEL | platform::BOX_DEFAULT_BUTTON_2;

TEST_F(ShellTest, BoxesAnswerTheQueuedChoiceOrTheDefaultButton) {
  struct Case {
    std::uint32_t style;
    int queued;  // 0: nothing queued
    std::int32_t answer;
  };
  const Case cases[] = {
      {platform::BOX_OK, 0, platform::ANSWER_OK},
      {platform::BOX_OK, platform::ANSWER_CANCEL, platform::ANSWER_OK},  // one button only
      {platform::BOX_OK_CANCEL, 0, platform::ANSWER_OK},
      {kConfirmStyle, 0, platform::ANSWER_CANCEL},
      {kConfirmStyle, platform::ANSWER_OK, platform::ANSWER_OK},
      {platform::BOX_OK_CANCEL, platform::ANSWER_CANCEL, platform::ANSWER_CANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " queued " << c.queued);
    if (c.queued != 0) {
      sim::queue_answer(c.queued);
    }
    EXPECT_EQ(platform::shell_message_box(nullptr, "t", "T", c.style), c.answer);
  }
  ASSERT_EQ(sim::boxes().size(), 6u);
  EXPECT_EQ(sim::boxes()[3].style, kConfirmStyle);
  EXPECT_EQ(sim::boxes()[3].answer, platform::ANSWER_CANCEL);
}

TEST_F(ShellTest, BoxIsRecordedAndLoggedWithItsTextEscaped) {
  platform::WindowHandle window = create_shown_window();
  const char korean[] = "\xC8\xAD\xB8\xE9 \"a\\b\"";
  EXPECT_EQ(platform::shell_message_box(window, "Registry not found \n   Quit program", "Error",
                                        platform::BOX_OK),
            platform::ANSWER_OK);
  EXPECT_EQ(platform::shell_message_box(window, korean, "Calib. done", kConfirmStyle),
            platform::ANSWER_CANCEL);
  ASSERT_EQ(sim::boxes().size(), 2u);
  EXPECT_EQ(sim::boxes()[0].owner, window);
  EXPECT_EQ(sim::boxes()[0].title, "Error");
  EXPECT_EQ(sim::boxes()[1].text, korean);
  EXPECT_EQ(sim::event_log().lines(),
            (std::vector<std::string>{
                "box \"Error\" \"Registry not found \\n   Quit program\" 0 -> ok",
                "box \"Calib. done\" \"\\xC8\\xAD\\xB8\\xE9 \\\"a\\\\b\\\"\" 257 -> cancel"}));
}

TEST_F(ShellTest, BoxDispatchesAPendingPaintAfterItsHookUncoversTheWindow) {
  platform::WindowHandle window = create_shown_window();
  bool hook_saw_box = false;
  sim::set_box_hook([&](const sim::BoxRecord& box) {
    hook_saw_box = box.title == "Calib. done" && procedure.seen.empty();
    sim::inject_expose_window();
  });
  sim::screen().fill(0, 0, kWidth, kHeight, 0x123456);
  EXPECT_EQ(platform::shell_message_box(window, "q", "Calib. done", kConfirmStyle),
            platform::ANSWER_CANCEL);
  EXPECT_TRUE(hook_saw_box);
  EXPECT_EQ(procedure.seen,
            (std::vector<std::uint32_t>{platform::MSG_PAINT, platform::MSG_ERASEBKGND}));
  EXPECT_EQ(sim::screen().pixel(0, 0), sim::kWhite);
  EXPECT_FALSE(sim::window_invalid());
}

// A quit request already posted breaks the box's nested loop at once: the box closes
// unanswered, paints nothing, leaves the queued answer for a later box and the request for the
// outer loop.
TEST_F(ShellTest, BoxOpenedWithAQuitPendingClosesUnanswered) {
  platform::WindowHandle window = create_shown_window();
  platform::shell_invalidate(window, false);
  sim::queue_answer(platform::ANSWER_OK);
  platform::shell_post_quit(0);
  EXPECT_EQ(platform::shell_message_box(window, "Registry not found \n   Quit program", "Error",
                                        platform::BOX_OK),
            0);
  EXPECT_TRUE(sim::quit_pending());
  EXPECT_TRUE(sim::window_invalid());
  EXPECT_EQ(sim::event_log().lines(),
            (std::vector<std::string>{
                "box \"Error\" \"Registry not found \\n   Quit program\" 0 -> none"}));

  platform::QueuedMessage quit{};
  ASSERT_FALSE(platform::shell_get_message(&quit));
  EXPECT_EQ(quit.message, platform::MSG_QUIT);
  EXPECT_EQ(platform::shell_message_box(window, "q", "Calib. done", kConfirmStyle),
            platform::ANSWER_OK);  // the answer queued before the quit
}

// What the system does while a box is up reaches the window through the box's loop, after the
// paint it owed: one that posts a quit closes the box unanswered (the queued answer stays for a
// later box, the request for the outer loop); one that does not leaves the box to its answer.
// Either way the box is logged where it opened, before what the window did while it was up.
TEST_F(ShellTest, EventsWhileABoxIsUpReachTheWindowAndAQuitClosesTheBox) {
  platform::WindowHandle window = create_shown_window();
  platform::shell_invalidate(window, false);
  sim::queue_answer(platform::ANSWER_OK);
  std::vector<std::uint32_t> seen_by_the_event;
  sim::queue_box_event([&]() {
    seen_by_the_event = procedure.seen;
    EXPECT_EQ(platform::touch_library_control(162), 0);
    platform::shell_post_quit(0);
  });
  EXPECT_EQ(platform::shell_message_box(window, "q", "Calib. done", kConfirmStyle), 0);
  EXPECT_EQ(seen_by_the_event, std::vector<std::uint32_t>{platform::MSG_PAINT});
  EXPECT_TRUE(sim::quit_pending());
  EXPECT_EQ(
      sim::event_log().lines(),
      (std::vector<std::string>{"box \"Calib. done\" \"q\" 257 -> none", "control 162 -> 0"}));
  platform::QueuedMessage quit{};
  ASSERT_FALSE(platform::shell_get_message(&quit));

  int events = 0;
  sim::queue_box_event([&]() { ++events; });
  EXPECT_EQ(platform::shell_message_box(window, "q", "Calib. done", kConfirmStyle),
            platform::ANSWER_OK);  // the answer queued for the first box
  EXPECT_EQ(events, 1);
  EXPECT_EQ(platform::shell_message_box(window, "q", "Calib. done", kConfirmStyle),
            platform::ANSWER_CANCEL);
  EXPECT_EQ(events, 1);  // each event comes at the next box only
}

TEST_F(ShellTest, BoxOfAHiddenWindowPaintsNothing) {
  platform::WindowHandle window = create_window();  // as during creation
  platform::shell_invalidate(window, false);
  EXPECT_EQ(platform::shell_message_box(window, "x", "Error", platform::BOX_OK),
            platform::ANSWER_OK);
  EXPECT_TRUE(procedure.seen.size() == 1 && procedure.seen[0] == platform::MSG_CREATE);
}

TEST(EventLogTest, ControlAndParameterCallsAreLoggedAndAnswered) {
  sim::shell_reset();
  EXPECT_EQ(platform::touch_library_control(163), 0);
  sim::set_driver_refuses(true);
  EXPECT_EQ(platform::touch_library_control(163), 1);
  EXPECT_EQ(platform::touch_library_control(162), 0);
  EXPECT_EQ(platform::touch_library_param(-5, 2147483647, 70000, 0, -2147483647 - 1, 1024), 0);
  sim::event_log().record_exit(0);
  EXPECT_EQ(sim::event_log().lines(),
            (std::vector<std::string>{"control 163 -> 0", "control 163 -> 1", "control 162 -> 0",
                                      "param -5 2147483647 70000 0 -2147483648 1024", "exit 0"}));
}

TEST(EventLogTest, ControlByteOtherThanLineFeedIsEscapedToKeepOneLine) {
  EXPECT_EQ(sim::escape_log_text("a\r\tb\x7F"), "a\\x0D\\x09b\\x7F");
}

}  // namespace
