// The calibration window's dispatch table over the simulated shell: which messages the program
// handles (each yielding 0), which of them request the quit, and which go on to the platform's
// default procedure.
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
    app = Application{};
    sim::shell_reset();
    sim::screen().resize(1024, 600);
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    ASSERT_TRUE(shell_register_class({kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                                      calibration_window_proc, &app}));
    window = shell_create_window({kWindowClassName, kWindowTitle,
                                  WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0, 1024, 600});
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(sim::quit_pending());
  }

  Application app{};
  WindowHandle window = nullptr;
};

TEST_F(DispatchTest, HandledMessagesYieldZeroAndOnlyTheQuitKeysRequestTheQuit) {
  struct Case {
    std::uint32_t message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    bool handled;
    bool quits;
  };
  const Case cases[] = {
      {MSG_CREATE, 0, 0, true, false},
      {MSG_PAINT, 0, 0, true, false},
      {MSG_TIMER, 0, 0, true, false},
      {MSG_TIMER, 7, 0, true, false},  // the identifier is not looked at
      {MSG_LBUTTONDOWN, 1, 20 | (20 << 16), true, false},
      {MSG_MOUSEMOVE, 1, 21 | (20 << 16), true, false},
      {MSG_LBUTTONUP, 0, 21 | (20 << 16), true, false},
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
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message()
                 << "message 0x" << std::hex << c.message << " wparam " << std::dec << c.wparam);
    std::intptr_t result = 12345;
    const WindowMessage message{c.message, c.wparam, c.lparam};
    EXPECT_EQ(calibration_window_proc(&app, window, message, &result), c.handled);
    EXPECT_EQ(result, c.handled ? 0 : 12345);  // an unhandled message's result is the platform's
    EXPECT_EQ(sim::quit_pending(), c.quits);
    if (c.quits) {
      QueuedMessage quit{};
      EXPECT_FALSE(shell_get_message(&quit));
      EXPECT_EQ(quit.message, MSG_QUIT);
      EXPECT_EQ(quit.wparam, 0u);  // every quit request posts 0
    }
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
