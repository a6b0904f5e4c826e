// A window over the simulated shell with a procedure that records what reaches it, for the
// contract tests of the queue, the clock and the message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/shell.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/sim_shell.h"
#include "platform/sim/shell/sim_window.h"

// What the test window's procedure saw and how it answers.
struct RecordingProcedure {
  std::vector<std::uint32_t> seen;
  std::vector<platform::PenPosition> pens;     // the position each message gave
  std::vector<platform::ScreenSize> displays;  // the screen size each message gave
  std::vector<sim::ScreenRect> painted;        // what each handled paint was clipped to
  bool handle_paint = true;  // a handled paint brackets itself like the program's paints do
  std::function<void(std::uint32_t)> on_message;

  static bool procedure(void* context, platform::WindowHandle window,
                        const platform::WindowMessage& message, std::intptr_t* result) {
    auto* self = static_cast<RecordingProcedure*>(context);
    self->seen.push_back(message.message);
    self->pens.push_back(message.pen);
    self->displays.push_back(message.display);
    if (self->on_message) {
      self->on_message(message.message);
    }
    if (message.message == platform::MSG_PAINT && self->handle_paint) {
      self->painted.push_back(sim::window_begin_paint(window));
      sim::window_end_paint(window);
      *result = 0;
      return true;
    }
    return false;
  }
};

class ShellTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kWidth = 64;
  static constexpr std::int32_t kHeight = 48;

  void SetUp() override {
    sim::shell_reset();
    sim::screen().resize(kWidth, kHeight);
    procedure.seen.reserve(256);
    procedure.pens.reserve(256);
    procedure.displays.reserve(256);
    ASSERT_TRUE(platform::shell_register_class(
        {"Probe", platform::CLASS_STYLE_HREDRAW, &RecordingProcedure::procedure, &procedure}));
  }

  platform::WindowHandle create_window() {
    return platform::shell_create_window(
        {"Probe", "Probe window", platform::WINDOW_STYLE_POPUP, 0, 0, kWidth, kHeight});
  }

  // Created, shown and painted once: nothing is left in the queue.
  platform::WindowHandle create_shown_window() {
    platform::WindowHandle window = create_window();
    platform::shell_show_window(window, platform::SHOW_DEFAULT);
    platform::shell_update_window(window);
    procedure.seen.clear();
    procedure.pens.clear();
    return window;
  }

  // Retrieves one message and dispatches it; the message id, or MSG_QUIT when the loop ends.
  std::uint32_t pump() {
    platform::QueuedMessage message{};
    if (!platform::shell_get_message(&message)) {
      return platform::MSG_QUIT;
    }
    platform::shell_translate_message(message);
    platform::shell_dispatch_message(message);
    return message.message;
  }

  RecordingProcedure procedure;
};
