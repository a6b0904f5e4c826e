// The simulated shell's process-wide state, shared by its source files: the one window, the
// queues, the timers and the virtual clock. Fixed-size storage, so that pen messages, ticks and
// paints move through the shell without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/sim/screen/paint_hook.h"
#include "platform/sim/shell/sim_shell.h"

namespace platform {

// The simulated window behind a WindowHandle. Its update region is kept as the bounding
// rectangle of the areas invalidated since the last paint, in client coordinates: the rectangle
// BeginPaint reports, and the one the paint is clipped to.
struct WindowTag {
  bool alive = false;
  bool visible = false;
  bool invalid = false;  // the update region is not empty
  bool erase_pending = false;
  sim::ScreenRect update{0, 0, 0, 0};
};

}  // namespace platform

namespace sim {

// A fixed ring of queued messages; a full ring refuses further messages, as a full platform
// queue makes posting fail.
template <std::size_t Capacity>
class MessageRing {
 public:
  bool push(const platform::QueuedMessage& message) {
    if (count_ == Capacity) {
      return false;
    }
    slots_[(first_ + count_) % Capacity] = message;
    ++count_;
    return true;
  }
  bool pop(platform::QueuedMessage* message) {
    if (count_ == 0) {
      return false;
    }
    *message = slots_[first_];
    first_ = (first_ + 1) % Capacity;
    --count_;
    return true;
  }
  bool empty() const { return count_ == 0; }
  void clear() { first_ = count_ = 0; }

 private:
  platform::QueuedMessage slots_[Capacity] = {};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

struct Timer {
  bool active = false;
  bool pending = false;  // one tick waits to be retrieved; ticks never pile up beyond one
  std::uintptr_t id = 0;
  std::uint32_t period_ms = 0;
  std::uint64_t due_ms = 0;
};

constexpr std::size_t kTimerCapacity = 8;
constexpr std::size_t kAnswerCapacity = 16;

// One thing the user does at a box: a choice by name (`answer` nonzero), or a touch.
struct QueuedAnswer {
  std::int32_t answer = 0;
  BoxTouch touch;
};

// The last press, as a double click's first half.
struct PressRecord {
  bool counts = false;
  std::uint64_t ms = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct ShellState {
  // Set-up.
  bool foreign_window = false;
  std::string foreign_class;
  std::string foreign_title;
  // Named objects: those other copies hold, and those this program made.
  std::vector<std::string> foreign_claims;
  std::vector<std::string> claims;
  bool creation_fails = false;
  bool registration_fails = false;
  // The mouse buttons swapped (the system metric, and the messages the buttons make).
  bool buttons_swapped = false;
  // The platform has no session notifications (a system before them): registration fails.
  bool no_session_notifications = false;
  std::string command_line;
  std::function<void(const BoxRecord&)> box_hook;
  EventSource event_source = nullptr;
  void* event_context = nullptr;

  // The class, the window and the cursor.
  ClassRecord window_class;
  WindowRecord record;
  platform::WindowTag window;
  std::int32_t cursor_count = 0;
  std::uint32_t paints_begun = 0;
  // The screen area of the paint under way, which the default erase whitens.
  ScreenRect paint_area{0, 0, 0, 0};
  std::uint32_t paints_ended = 0;
  std::uint32_t pen_presses = 0;
  // The window is registered for session notifications.
  bool session_notifications = false;
  PressRecord last_press;

  // Queues: messages posted to the window or the thread, then input.
  MessageRing<64> posted;
  MessageRing<16> input;
  bool quit_pending = false;
  std::int32_t quit_code = 0;
  std::int32_t cursor_x = 0;
  std::int32_t cursor_y = 0;

  // The virtual clock and what is waiting on it.
  std::uint64_t now_ms = 0;
  Timer timers[kTimerCapacity];
  bool waiting = false;
  std::uint64_t wait_until_ms = 0;
  bool settling = false;
  std::uint64_t settle_began_ms = 0;

  // Message boxes: what the user will do at the next ones, in order.
  QueuedAnswer answers[kAnswerCapacity] = {};
  std::size_t answer_count = 0;
  std::function<std::int32_t(const BoxRecord&, const BoxTouch&)> box_touch_hook;
  // What the system or another program does while the next box is up, in order.
  std::vector<std::function<void()>> box_events;
  std::vector<BoxRecord> boxes;

  Halt halt = Halt::NONE;
  std::string halt_message;
};

ShellState& shell_state();

// The program's window, or null when it does not exist (never created, or destroyed).
platform::WindowHandle live_window();
// SendMessage: the message goes straight to the window's procedure, and to the default
// procedure when the program's procedure leaves it. `pen` is a mouse message's client position,
// `display` a display change's new size.
std::intptr_t send_message(platform::WindowHandle window, std::uint32_t message,
                           std::uintptr_t wparam, std::intptr_t lparam,
                           platform::PenPosition pen = platform::PenPosition{0, 0},
                           platform::ScreenSize display = platform::ScreenSize{0, 0});
// Destroys the program's window: MSG_DESTROY to its procedure, then its timers go with it.
void destroy_window(platform::WindowHandle window);
// Drops every timer of the window.
void drop_timers();
// Class names and window titles as the platform compares them: without regard to ASCII case.
bool names_match(const std::string& name, const char* other);

}  // namespace sim
