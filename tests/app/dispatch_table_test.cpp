// The calibration window's dispatch table over the simulated shell: which messages the program
// handles (each yielding 0 but the gesture query and the suspend, which answer as the platform
// asks), which of them request the quit, and which go on to the platform's default procedure.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/application.h"
#include "app/calibrator_main.h"
#include "app/window_proc.h"
#include "platform/shell.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/sim_shell.h"

namespace {

using namespace platform;

// The calibration window as start-up creates it, on the built-in tablet, with nothing queued.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = core::Application{};
    app.state.screen_width = 1024;  // as start-up records them
    app.state.screen_height = 600;
    sim::shell_reset();
    sim::screen().resize(1024, 600);
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    ASSERT_TRUE(
        shell_register_class({core::kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                              core::calibration_window_proc, &app}));
    window = shell_create_window({core::kWindowClassName, core::kWindowTitle,
                                  WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0, 1024, 600});
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(sim::quit_pending());
  }

  core::Application app{};
  WindowHandle window = nullptr;
};

TEST_F(DispatchTest, HandledMessagesYieldZeroAndOnlyTheQuitKeysRequestTheQuit) {
  struct Case {
    std::uint32_t message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    bool handled;
    bool quits;
    std::intptr_t answer = 0;  // the result of a handled message
    PenPosition pen = {};      // the position a mouse message gives
    ScreenSize display = {};   // the size a display change gives
  };
  const Case cases[] = {
      {MSG_CREATE, 0, 0, true, false},
      {MSG_PAINT, 0, 0, true, false},
      {MSG_TIMER, 0, 0, true, false},
      {MSG_TIMER, 7, 0, true, false},  // the identifier is not looked at
      {MSG_LBUTTONDOWN, 1, 0, true, false, 0, {20, 20}},
      {MSG_MOUSEMOVE, 1, 0, true, false, 0, {21, 20}},
      {MSG_LBUTTONUP, 0, 0, true, false, 0, {21, 20}},
      {MSG_CHAR, CHAR_ESCAPE, 1, true, true},
      {MSG_CHAR, 'a', 1, true, false},
      {MSG_CHAR, 13, 1, true, false},
      {MSG_RBUTTONDOWN, 2, 0, true, true},
      {MSG_DESTROY, 0, 0, true, true},
      {MSG_ENDSESSION, 1, END_SESSION_LOGOFF, true, true},
      {MSG_ENDSESSION, 1, 0, true, true},                          // a shutdown or restart
      {MSG_ENDSESSION, 0, END_SESSION_LOGOFF, true, false},        // the end was cancelled
      {MSG_QUERYENDSESSION, 0, END_SESSION_LOGOFF, false, false},  // the default allows it
      {MSG_CLOSE, 0, 0, false, false},
      {MSG_ERASEBKGND, 0, 0, false, false},  // noted, and erased by the default procedure
      {MSG_KEYDOWN, VKEY_ESCAPE, 1, false, false},
      {MSG_KEYUP, VKEY_ESCAPE, 1, false, false},
      {MSG_RBUTTONUP, 0, 0, false, false},
      {MSG_LBUTTONDBLCLK, 1, 0, false, false},
      {0x0006 /* WM_ACTIVATE */, 1, 0, false, false},
      // the session taken from the user: a lock, a switch of user, a remote disconnect, a log-off
      {MSG_WTSSESSION_CHANGE, 0x7, 1, true, true},
      {MSG_WTSSESSION_CHANGE, 0x2, 1, true, true},
      {MSG_WTSSESSION_CHANGE, 0x4, 1, true, true},
      {MSG_WTSSESSION_CHANGE, 0x6, 1, true, true},
      // and given back, or another session's news
      {MSG_WTSSESSION_CHANGE, 0x8, 1, true, false},
      {MSG_WTSSESSION_CHANGE, 0x1, 1, true, false},
      {MSG_WTSSESSION_CHANGE, 0x5, 1, true, false},
      {MSG_WTSSESSION_CHANGE, 0x9, 1, true, false},
      // the suspend answers TRUE; the query before it and the resumes are the default's
      {MSG_POWERBROADCAST, 0x4, 0, true, true, 1},
      {MSG_POWERBROADCAST, 0x0, 0, false, false},
      {MSG_POWERBROADCAST, 0x7, 0, false, false},
      {MSG_POWERBROADCAST, 0x12, 0, false, false},
      // another program in front during the corner sequence; the program itself in front again
      {MSG_ACTIVATEAPP, 0, 0x0ACE, true, true},
      {MSG_ACTIVATEAPP, 1, 0x0ACE, true, false},
      // a screen of another size, rotated or not; the same size again
      {MSG_DISPLAYCHANGE, 32, 0, true, true, 0, {}, {800, 600}},
      {MSG_DISPLAYCHANGE, 32, 0, true, true, 0, {}, {600, 1024}},
      {MSG_DISPLAYCHANGE, 16, 0, true, false, 0, {}, {1024, 600}},
      // the screen saver and the monitor's power-off refused, the low four bits the system's;
      // every other command the default's
      {MSG_SYSCOMMAND, 0xF140, 0, true, false},
      {MSG_SYSCOMMAND, 0xF142, 0, true, false},
      {MSG_SYSCOMMAND, 0xF170, 2, true, false},
      {MSG_SYSCOMMAND, 0xF173, 1, true, false},
      {MSG_SYSCOMMAND, 0xF060 /* SC_CLOSE */, 0, false, false},
      {MSG_SYSCOMMAND, 0xF020 /* SC_MINIMIZE */, 0, false, false},
      {MSG_SYSCOMMAND, 0xF100 /* SC_KEYMENU */, 0, false, false},
      // a touch cut off; the default procedure still cancels the system's own modes
      {MSG_CANCELMODE, 0, 0, false, false},
      {MSG_CAPTURECHANGED, 0, 0, true, false},
      // press-and-hold, the tap and barrel feedback, flicks, smooth scrolling and flick keys off
      {MSG_TABLET_QUERYSYSTEMGESTURESTATUS, 0, 20 | (20 << 16), true, false, 0x00190019},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message()
                 << "message 0x" << std::hex << c.message << " wparam " << std::dec << c.wparam);
    std::intptr_t result = 12345;
    const WindowMessage message{c.message, c.wparam, c.lparam, c.pen, c.display};
    EXPECT_EQ(core::calibration_window_proc(&app, window, message, &result), c.handled);
    EXPECT_EQ(result, c.handled ? c.answer : 12345);  // an unhandled one's result is the platform's
    EXPECT_EQ(sim::quit_pending(), c.quits);
    if (c.quits) {
      QueuedMessage quit{};
      EXPECT_FALSE(shell_get_message(&quit));
      EXPECT_EQ(quit.message, MSG_QUIT);
      EXPECT_EQ(quit.wparam, 0u);  // every quit request posts 0
    }
  }
}

// With the buttons swapped the right button's messages are the pen's and the left button's the
// other button's, which quits; the other button's release is the default's.
TEST_F(DispatchTest, SwappedButtonsAreDispatchedByRole) {
  struct Case {
    std::uint32_t message;
    bool handled;
    bool quits;
    std::uint8_t tracking;  // the touch open after it
  } const cases[] = {
      {MSG_RBUTTONDOWN, true, false, 1},
      {MSG_LBUTTONDOWN, true, true, 0},
      {MSG_LBUTTONUP, false, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    app.state.buttons_swapped = 1;
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
    std::intptr_t result = 12345;
    EXPECT_EQ(core::calibration_window_proc(&app, window, {c.message, 0, 0, {20, 20}, {}}, &result),
              c.handled);
    EXPECT_EQ(sim::quit_pending(), c.quits);
    EXPECT_EQ(app.state.tracking, c.tracking);
  }
  // The pen's lift on the cross closes the touch it opened, as the left button's does unswapped.
  SetUp();
  app.state.buttons_swapped = 1;
  std::intptr_t result = 0;
  ASSERT_TRUE(
      core::calibration_window_proc(&app, window, {MSG_RBUTTONDOWN, 2, 0, {20, 20}, {}}, &result));
  ASSERT_TRUE(
      core::calibration_window_proc(&app, window, {MSG_RBUTTONUP, 0, 0, {20, 20}, {}}, &result));
  EXPECT_EQ(app.state.tracking, 0);
  EXPECT_EQ(app.state.paint_request, core::PAINT_ADVANCE);
}

// A touch the system cuts off, by a cancelled mode or a lost capture, is dropped with its sums.
TEST_F(DispatchTest, ACutOffTouchIsDropped) {
  for (const std::uint32_t cut : {static_cast<std::uint32_t>(MSG_CANCELMODE),
                                  static_cast<std::uint32_t>(MSG_CAPTURECHANGED)}) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << cut);
    std::intptr_t result = 0;
    ASSERT_TRUE(core::calibration_window_proc(&app, window, {MSG_LBUTTONDOWN, 1, 0, {20, 20}, {}},
                                              &result));
    ASSERT_TRUE(
        core::calibration_window_proc(&app, window, {MSG_MOUSEMOVE, 1, 0, {21, 20}, {}}, &result));
    ASSERT_EQ(app.state.tracking, 1);
    ASSERT_EQ(app.state.sample_count, 1);
    (void)core::calibration_window_proc(&app, window, {cut, 0, 0, {}, {}}, &result);
    EXPECT_EQ(app.state.tracking, 0);
    EXPECT_EQ(app.state.sample_count, 0);
    EXPECT_EQ(app.state.sum_x, 0);
    ASSERT_TRUE(
        core::calibration_window_proc(&app, window, {MSG_LBUTTONUP, 0, 0, {21, 20}, {}}, &result));
    EXPECT_EQ(app.state.paint_request, core::PAINT_NONE);  // the lift takes nothing: no advance
  }
}

TEST_F(DispatchTest, CloseLeadsThroughTheDefaultProcedureToDestroyAndTheQuit) {
  shell_show_window(window, SHOW_DEFAULT);
  shell_update_window(window);
  const QueuedMessage close{window, MSG_CLOSE, 0, 0, 0, 0, 0};
  shell_dispatch_message(close);
  EXPECT_EQ(sim::current_window(), nullptr);
  EXPECT_TRUE(sim::quit_pending());
}

}  // namespace
