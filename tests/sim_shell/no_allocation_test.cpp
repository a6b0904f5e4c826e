// Pen messages, ticks and paints go through the simulated shell, the canvas and the program's
// handlers without touching the heap. The counting allocator linked into this binary counts every
// allocation made through operator new while three corners of a run are touched and slid.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/calibrator_main.h"
#include "app/window_proc.h"
#include "platform/shell.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/support/counting_allocator.h"

namespace {

using namespace platform;

// Retrieves and dispatches until the queue is idle and the script below has nothing more.
void pump_until_idle() {
  QueuedMessage message{};
  while (shell_get_message(&message)) {
    shell_translate_message(message);
    shell_dispatch_message(message);
  }
}

TEST(NoAllocationTest, PenTicksAndPaintsOfThreeCornersAllocateNothing) {
  sim::shell_reset();
  sim::screen().resize(1024, 600);
  sim::registry().clear();
  sim::install_builtin_tablet(sim::registry());

  core::Application app{};
  app.state.screen_width = 1024;
  app.state.screen_height = 600;
  ASSERT_TRUE(
      shell_register_class({core::kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                            core::calibration_window_proc, &app}));
  WindowHandle window =
      shell_create_window({core::kWindowClassName, core::kWindowTitle,
                           WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0, 1024, 600});
  ASSERT_NE(window, nullptr);
  shell_show_window(window, SHOW_DEFAULT);
  shell_update_window(window);

  // One script step at a time, each delivered when the queue is idle.
  struct Steps {
    int next = 0;
    static bool deliver(void* context) {
      auto* self = static_cast<Steps*>(context);
      switch (self->next++) {
        case 0:
          sim::inject_pen_down(20, 20);
          return true;
        case 1:
          sim::inject_pen_move(21, 21);
          return true;
        case 2:
          sim::inject_pen_up(21, 21);
          return true;
        case 3:
          sim::begin_settle();
          return true;
        case 4:
          sim::inject_pen_down(300, 300);
          return true;  // off the cross: the position error
        case 5:
          sim::inject_pen_up(300, 300);
          return true;
        case 6:
          sim::inject_pen_down(20, 580);
          return true;
        case 7:
          sim::inject_pen_up(20, 580);
          return true;
        case 8:
          sim::begin_settle();
          return true;
        case 9:
          sim::inject_expose_window();
          return true;
        case 10:
          sim::inject_pen_down(1004, 580);
          return true;
        case 11:
          sim::inject_pen_up(1004, 580);
          return true;
        case 12:
          sim::begin_settle();
          return true;
        default:
          return false;
      }
    }
  } steps;
  sim::set_event_source(&Steps::deliver, &steps);

  counting_allocator::start();
  pump_until_idle();
  const long allocations = counting_allocator::stop();

  EXPECT_EQ(steps.next, 14);
  EXPECT_EQ(app.state.step, core::STEP_TOP_RIGHT);  // the run really went through three corners
  EXPECT_GT(sim::paints_begun(), 60u);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
