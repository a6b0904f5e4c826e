// The simulated queue's retrieval order, its paints with and without erase, UpdateWindow, the
// key translation and the default procedure for what the program leaves unhandled.
#include "tests/sim_shell/shell_fixture.h"

#include <algorithm>

#include "platform/sim/event_log/event_log.h"

namespace {

using platform::QueuedMessage;

TEST_F(ShellTest, RetrievesPostedThenInputThenQuitThenPaintThenTick) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::advance_clock(10);
  platform::shell_invalidate(window, false);
  platform::shell_post_quit(7);
  sim::inject_pen_down(3, 4);
  sim::inject_character('a');  // posted, as TranslateMessage posts characters

  QueuedMessage message{};
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_CHAR);
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_LBUTTONDOWN);
  EXPECT_EQ(message.wparam, 0x0001u);  // MK_LBUTTON
  EXPECT_EQ(message.point_x, 3);
  EXPECT_EQ(message.point_y, 4);
  ASSERT_FALSE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_QUIT);
  EXPECT_EQ(message.wparam, 7u);
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_PAINT);
  EXPECT_EQ(message.window, window);
  platform::shell_dispatch_message(message);  // validates
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_TIMER);
  EXPECT_EQ(message.wparam, 0u);
  // Nothing left and no script: the run has starved.
  EXPECT_FALSE(platform::shell_get_message(&message));
  EXPECT_EQ(sim::halt(), sim::Halt::STARVED);
}

// The procedure is handed the pen's position, each coordinate in the 16 bits the platform
// carries it in: a pen at -1 arrives at 65535.
TEST_F(ShellTest, APenMessageHandsTheProcedureBothCoordinates) {
  create_shown_window();
  sim::inject_pen_move(1023, 599);
  sim::inject_pen_up(65535, 0);
  sim::inject_pen_move(-1, 65535);
  struct Expected {
    std::uint32_t message;
    std::uintptr_t wparam;
    platform::PenPosition pen;
  } const expected[] = {
      {platform::MSG_MOUSEMOVE, 0x0001u, {1023, 599}},
      {platform::MSG_LBUTTONUP, 0u, {65535, 0}},
      {platform::MSG_MOUSEMOVE, 0x0001u, {65535, 65535}},
  };
  for (const Expected& e : expected) {
    QueuedMessage message{};
    ASSERT_TRUE(platform::shell_get_message(&message));
    EXPECT_EQ(message.message, e.message);
    EXPECT_EQ(message.wparam, e.wparam);
    platform::shell_dispatch_message(message);
    ASSERT_FALSE(procedure.pens.empty());
    EXPECT_EQ(procedure.pens.back().x, e.pen.x);
    EXPECT_EQ(procedure.pens.back().y, e.pen.y);
  }
  // A message that gives no position hands the procedure none.
  sim::inject_character('a');
  EXPECT_EQ(pump(), platform::MSG_CHAR);
  EXPECT_EQ(procedure.pens.back().x, 0);
  EXPECT_EQ(procedure.pens.back().y, 0);
}

// A display change hands the procedure the new size, width first, each side in the 16 bits the
// platform carries it in; no other message gives a size.
TEST_F(ShellTest, ADisplayChangeHandsTheProcedureWidthAndHeight) {
  create_shown_window();
  const struct {
    std::int32_t width, height;
    platform::ScreenSize given;
  } cases[] = {{600, 1024, {600, 1024}}, {1024, 600, {1024, 600}}, {65536 + 7, 65535, {7, 65535}}};
  for (const auto& c : cases) {
    sim::inject_display_change(c.width, c.height);
    ASSERT_EQ(procedure.seen.back(), platform::MSG_DISPLAYCHANGE);
    EXPECT_EQ(procedure.displays.back().width, c.given.width);
    EXPECT_EQ(procedure.displays.back().height, c.given.height);
    EXPECT_EQ(procedure.pens.back().x, 0);
    EXPECT_EQ(procedure.pens.back().y, 0);
  }
  sim::inject_pen_move(600, 1024);
  EXPECT_EQ(pump(), platform::MSG_MOUSEMOVE);
  EXPECT_EQ(procedure.displays.back().width, 0);
  EXPECT_EQ(procedure.displays.back().height, 0);
}

TEST_F(ShellTest, FirstShowErasesAndTheProgramsOwnInvalidationDoesNot) {
  platform::WindowHandle window = create_window();
  EXPECT_EQ(procedure.seen, (std::vector<std::uint32_t>{platform::MSG_CREATE}));
  EXPECT_FALSE(sim::window_invalid());  // hidden while it is created
  procedure.seen.clear();
  sim::screen().fill(0, 0, kWidth, kHeight, 0x123456);
  platform::shell_show_window(window, platform::SHOW_DEFAULT);
  EXPECT_TRUE(sim::window_invalid());
  EXPECT_TRUE(sim::erase_pending());
  platform::shell_update_window(window);  // delivered at once, not queued
  EXPECT_EQ(procedure.seen,
            (std::vector<std::uint32_t>{platform::MSG_PAINT, platform::MSG_ERASEBKGND}));
  EXPECT_EQ(sim::screen().pixel(kWidth - 1, kHeight - 1), sim::kWhite);
  EXPECT_FALSE(sim::window_invalid());

  procedure.seen.clear();
  sim::screen().fill(0, 0, kWidth, kHeight, 0x123456);
  platform::shell_invalidate(window, false);
  EXPECT_EQ(pump(), platform::MSG_PAINT);
  EXPECT_EQ(procedure.seen, (std::vector<std::uint32_t>{platform::MSG_PAINT}));
  EXPECT_EQ(sim::screen().pixel(0, 0), 0x123456u);  // what earlier paints drew stays

  procedure.seen.clear();
  sim::inject_expose_window();  // the system uncovers the window
  EXPECT_EQ(pump(), platform::MSG_PAINT);
  EXPECT_EQ(procedure.seen,
            (std::vector<std::uint32_t>{platform::MSG_PAINT, platform::MSG_ERASEBKGND}));
  EXPECT_EQ(sim::screen().pixel(0, 0), sim::kWhite);
}

// Invalidated areas gather in the update region until the paint: the paint is clipped to their
// bounding rectangle, cut to the client area, and an erase asked for by any one of them erases
// all of it.
TEST_F(ShellTest, InvalidatedAreasJoinUntilThePaintErasingAllOfItWhenOneAskedForErase) {
  struct Area {
    std::int32_t x, y, width, height;
    bool erase;
  };
  struct Case {
    const char* name;
    std::vector<Area> areas;
    bool program_invalidates;  // the program's own InvalidateRect of the whole window, no erase
    bool paints;
    sim::ScreenRect clip;
    bool erases;
  };
  const Case cases[] = {
      {"one small area", {{27, 19, 10, 10, false}}, false, true, {27, 19, 37, 29}, false},
      {"two areas", {{2, 3, 4, 4, false}, {40, 30, 2, 5, true}}, false, true, {2, 3, 42, 35}, true},
      {"cut to the client area", {{-5, 40, 10, 100, true}}, false, true, {0, 40, 5, 48}, true},
      {"outside the client area", {{64, 0, 10, 10, true}}, false, false, {0, 0, 0, 0}, false},
      {"with the program's own", {{27, 19, 10, 10, true}}, true, true, {0, 0, 64, 48}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::shell_reset();
    procedure = RecordingProcedure{};
    ASSERT_TRUE(platform::shell_register_class(
        {"Probe", platform::CLASS_STYLE_HREDRAW, &RecordingProcedure::procedure, &procedure}));
    platform::WindowHandle window = create_shown_window();
    procedure.painted.clear();
    sim::screen().fill(0, 0, kWidth, kHeight, 0x123456);
    for (const Area& area : c.areas) {
      sim::inject_invalidate(area.x, area.y, area.width, area.height, area.erase);
    }
    if (c.program_invalidates) {
      platform::shell_invalidate(window, false);
    }
    EXPECT_EQ(sim::window_invalid(), c.paints);
    EXPECT_EQ(pump(), c.paints ? platform::MSG_PAINT : platform::MSG_QUIT);
    if (!c.paints) {
      continue;
    }
    ASSERT_EQ(procedure.painted.size(), 1u);
    const sim::ScreenRect& clip = procedure.painted[0];
    EXPECT_EQ(clip.left, c.clip.left);
    EXPECT_EQ(clip.top, c.clip.top);
    EXPECT_EQ(clip.right, c.clip.right);
    EXPECT_EQ(clip.bottom, c.clip.bottom);
    const bool erase_sent =
        std::count(procedure.seen.begin(), procedure.seen.end(), platform::MSG_ERASEBKGND) == 1;
    EXPECT_EQ(erase_sent, c.erases);
    // The erase whitens the whole region and nothing beside it.
    std::int64_t white = 0;
    std::int64_t white_inside = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (sim::screen().pixel(x, y) == sim::kWhite) {
          ++white;
          white_inside +=
              x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
        }
      }
    }
    const std::int64_t area =
        std::int64_t{c.clip.right - c.clip.left} * (c.clip.bottom - c.clip.top);
    EXPECT_EQ(white, c.erases ? area : 0);
    EXPECT_EQ(white_inside, white);
    EXPECT_FALSE(sim::window_invalid());
    EXPECT_FALSE(sim::erase_pending());
  }
}

TEST_F(ShellTest, UpdateWindowSendsNothingWhenTheWindowIsValid) {
  platform::WindowHandle window = create_shown_window();
  platform::shell_update_window(window);
  EXPECT_TRUE(procedure.seen.empty());
  platform::shell_invalidate(window, false);
  platform::shell_update_window(window);
  EXPECT_EQ(procedure.seen, (std::vector<std::uint32_t>{platform::MSG_PAINT}));
  EXPECT_EQ(sim::paints_begun(), sim::paints_ended());
}

TEST_F(ShellTest, AWindowWithoutAClientAreaIsNeverInvalid) {
  platform::WindowHandle window = platform::shell_create_window(
      {"Probe", "Probe window", platform::WINDOW_STYLE_POPUP, 0, 0, 0, kHeight});
  ASSERT_NE(window, nullptr);
  platform::shell_show_window(window, platform::SHOW_DEFAULT);
  platform::shell_invalidate(window, true);
  EXPECT_FALSE(sim::window_invalid());
  EXPECT_FALSE(sim::erase_pending());
  EXPECT_EQ(pump(), platform::MSG_QUIT);  // no paint comes
}

TEST_F(ShellTest, UnhandledPaintIsValidatedByTheDefaultProcedure) {
  procedure.handle_paint = false;
  platform::WindowHandle window = create_shown_window();
  platform::shell_invalidate(window, false);
  EXPECT_EQ(pump(), platform::MSG_PAINT);
  EXPECT_FALSE(sim::window_invalid());
  EXPECT_EQ(pump(), platform::MSG_QUIT);  // starved rather than painting forever
}

TEST_F(ShellTest, EscapeIsTranslatedIntoCharacter27BeforeItsRelease) {
  create_shown_window();
  sim::inject_key_escape();
  EXPECT_EQ(pump(), platform::MSG_KEYDOWN);
  QueuedMessage message{};
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_CHAR);
  EXPECT_EQ(message.wparam, platform::CHAR_ESCAPE);
  EXPECT_EQ(pump(), platform::MSG_KEYUP);
}

TEST_F(ShellTest, RightButtonIsPressThenRelease) {
  create_shown_window();
  sim::inject_right_click(5, 6);
  QueuedMessage message{};
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_RBUTTONDOWN);
  EXPECT_EQ(message.point_x, 5);
  EXPECT_EQ(message.point_y, 6);
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_RBUTTONUP);
}

TEST_F(ShellTest, CloseDestroysTheWindowThroughTheDefaultProcedure) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::inject_close_window();
  EXPECT_EQ(procedure.seen,
            (std::vector<std::uint32_t>{platform::MSG_CLOSE, platform::MSG_DESTROY}));
  EXPECT_EQ(sim::current_window(), nullptr);
  EXPECT_FALSE(sim::window_record().alive);
  EXPECT_EQ(sim::running_timer_count(), 0u);  // timers go with their window
  EXPECT_FALSE(platform::shell_window_exists("Probe", "Probe window"));
}

TEST_F(ShellTest, EventsEnterOnlyWhenTheQueueIsIdle) {
  platform::WindowHandle window = create_shown_window();
  struct Source {
    int delivered = 0;
    static bool next(void* context) {
      auto* self = static_cast<Source*>(context);
      if (self->delivered == 2) {
        return false;
      }
      ++self->delivered;
      sim::inject_pen_down(1, 1);
      return true;
    }
  } source;
  sim::set_event_source(&Source::next, &source);
  platform::shell_invalidate(window, false);
  EXPECT_EQ(pump(), platform::MSG_PAINT);
  EXPECT_EQ(source.delivered, 0);
  EXPECT_EQ(pump(), platform::MSG_LBUTTONDOWN);
  EXPECT_EQ(source.delivered, 1);
  EXPECT_EQ(pump(), platform::MSG_LBUTTONDOWN);
  EXPECT_EQ(pump(), platform::MSG_QUIT);
  EXPECT_EQ(sim::halt(), sim::Halt::STARVED);
}

TEST_F(ShellTest, StarvingSealsTheEventLog) {
  create_shown_window();
  sim::event_log().record_control(163, 0);
  EXPECT_EQ(pump(), platform::MSG_QUIT);
  sim::event_log().record_control(162, 0);
  sim::event_log().record_exit(0);
  EXPECT_EQ(sim::event_log().lines(), (std::vector<std::string>{"control 163 -> 0"}));
  EXPECT_EQ(pump(), platform::MSG_QUIT);  // and the loop stays ended
}

TEST_F(ShellTest, WindowCreationCanFailWithoutTheCreationMessage) {
  sim::set_window_creation_fails(true);
  EXPECT_EQ(create_window(), nullptr);
  EXPECT_TRUE(procedure.seen.empty());
  EXPECT_FALSE(sim::window_record().created);
}

TEST_F(ShellTest, AnotherInstancesWindowIsFoundWhateverTheCase) {
  EXPECT_FALSE(platform::shell_window_exists("Touch", "Calibration"));
  sim::set_foreign_window("Touch", "Calibration");
  EXPECT_TRUE(platform::shell_window_exists("touch", "CALIBRATION"));
  EXPECT_FALSE(platform::shell_window_exists("Touch", "Calibration 2"));
}

TEST_F(ShellTest, ScreenMetricsAreTheSimulatedScreen) {
  EXPECT_EQ(platform::shell_system_metric(platform::METRIC_SCREEN_WIDTH), kWidth);
  EXPECT_EQ(platform::shell_system_metric(platform::METRIC_SCREEN_HEIGHT), kHeight);
  EXPECT_EQ(platform::shell_show_cursor(false), -1);
  EXPECT_EQ(platform::shell_show_cursor(false), -2);
  EXPECT_EQ(sim::cursor_count(), -2);
}

// A press soon after another and close to it is a double click only in a window whose class asks
// for them (CS_DBLCLKS), as the platform delivers it; and the press after a double click starts
// a new pair.
TEST(ShellDoubleClickTest, OnlyAClassThatAsksTurnsAQuickSecondPressIntoADoubleClick) {
  constexpr std::uint32_t kDoubleClicks = 0x0008;  // CS_DBLCLKS
  struct Case {
    const char* name;
    std::uint32_t class_style;
    std::uint32_t wait_ms;
    std::int32_t dx, dy;
    std::uint32_t second, third;
  } const cases[] = {
      {"no double clicks asked", platform::CLASS_STYLE_HREDRAW, 0, 0, 0, platform::MSG_LBUTTONDOWN,
       platform::MSG_LBUTTONDOWN},
      {"asked, quick and close", kDoubleClicks, 500, 2, -2, platform::MSG_LBUTTONDBLCLK,
       platform::MSG_LBUTTONDOWN},
      {"asked, too late", kDoubleClicks, 501, 0, 0, platform::MSG_LBUTTONDOWN,
       platform::MSG_LBUTTONDBLCLK},
      {"asked, too far", kDoubleClicks, 0, 3, 0, platform::MSG_LBUTTONDOWN,
       platform::MSG_LBUTTONDBLCLK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::shell_reset();
    sim::screen().resize(64, 48);
    RecordingProcedure procedure;
    ASSERT_TRUE(platform::shell_register_class(
        {"Probe", c.class_style, &RecordingProcedure::procedure, &procedure}));
    ASSERT_NE(platform::shell_create_window(
                  {"Probe", "Probe window", platform::WINDOW_STYLE_POPUP, 0, 0, 64, 48}),
              nullptr);
    sim::inject_pen_down(10, 10);
    sim::advance_clock(c.wait_ms);
    sim::inject_pen_down(10 + c.dx, 10 + c.dy);
    sim::inject_pen_down(10 + c.dx, 10 + c.dy);
    std::vector<std::uint32_t> kinds;
    platform::QueuedMessage message{};
    while (kinds.size() < 3 && platform::shell_get_message(&message)) {
      if (message.message != platform::MSG_PAINT && message.message != platform::MSG_TIMER) {
        kinds.push_back(message.message);
      }
    }
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{platform::MSG_LBUTTONDOWN, c.second, c.third}));
  }
}

}  // namespace
