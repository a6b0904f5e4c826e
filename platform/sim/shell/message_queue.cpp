// The simulated message queue and its virtual clock: retrieval in the platform's order (posted
// messages, input, the quit request, paint, timer ticks), the timers, and the script's events,
// which enter only when the queue is idle.
#include <cstdio>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/shell/shell_state.h"

namespace sim {

namespace {

constexpr std::uint32_t kTimerMinimumMs = 10;           // USER_TIMER_MINIMUM
constexpr std::uint32_t kTimerMaximumMs = 0x7FFFFFFFu;  // USER_TIMER_MAXIMUM
constexpr std::uintptr_t kLeftButton = 0x0001;          // MK_LBUTTON
constexpr std::uintptr_t kRightButton = 0x0002;         // MK_RBUTTON
// A class with this style has a second press soon after the first, close to it, delivered as a
// double click: the platform's defaults, 500 ms and a 4 x 4 rectangle centred on the first.
constexpr std::uint32_t kClassDoubleClicks = 0x0008;  // CS_DBLCLKS
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr std::int32_t kDoubleClickHalfSide = 2;
// Repeat count 1, scan code 1 (Escape); the release adds the previous-state and transition bits.
constexpr std::intptr_t kEscapePressBits = 0x00010001;
constexpr std::intptr_t kEscapeReleaseBits = static_cast<std::intptr_t>(0xC0010001u);

platform::QueuedMessage queued(platform::WindowHandle window, std::uint32_t message,
                               std::uintptr_t wparam, std::intptr_t lparam) {
  const ShellState& s = shell_state();
  return platform::QueuedMessage{
      window,     message,   wparam, lparam, static_cast<std::uint32_t>(s.now_ms),
      s.cursor_x, s.cursor_y};
}

// A queued mouse message's position in the client area: its point, since the window covers the
// screen from its origin, each coordinate in the 16 bits the platform carries it in, unsigned (a
// pen at -1 arrives at 65535).
platform::PenPosition client_position(const platform::QueuedMessage& message) {
  return platform::PenPosition{static_cast<std::int32_t>(message.point_x & 0xFFFF),
                               static_cast<std::int32_t>(message.point_y & 0xFFFF)};
}

// What the system makes of a physical button when the user swapped them: the other button's
// message and button flag.
std::uint32_t as_swapped(std::uint32_t message) {
  switch (message) {
    case platform::MSG_LBUTTONDOWN:
      return platform::MSG_RBUTTONDOWN;
    case platform::MSG_LBUTTONUP:
      return platform::MSG_RBUTTONUP;
    case platform::MSG_RBUTTONDOWN:
      return platform::MSG_LBUTTONDOWN;
    case platform::MSG_RBUTTONUP:
      return platform::MSG_LBUTTONUP;
    default:
      return message;
  }
}
std::uintptr_t buttons_as_swapped(std::uintptr_t buttons) {
  return (buttons & ~(kLeftButton | kRightButton)) |
         ((buttons & kLeftButton) != 0 ? kRightButton : 0) |
         ((buttons & kRightButton) != 0 ? kLeftButton : 0);
}

// `message` and `buttons` name the physical buttons.
void queue_mouse(std::uint32_t message, std::uintptr_t buttons, std::int32_t x, std::int32_t y) {
  ShellState& s = shell_state();
  if (s.buttons_swapped) {
    message = as_swapped(message);
    buttons = buttons_as_swapped(buttons);
  }
  s.cursor_x = x;
  s.cursor_y = y;
  // Input for a window that is gone has nowhere to go. The message's point is where the pen is.
  if (live_window() != nullptr) {
    (void)s.input.push(queued(live_window(), message, buttons, 0));
  }
}

// Due timers each come to hold one pending tick.
void mark_due_timers() {
  ShellState& s = shell_state();
  for (Timer& timer : s.timers) {
    if (timer.active && s.now_ms >= timer.due_ms) {
      timer.pending = true;
    }
  }
}

// The earliest time a running timer falls due, or `limit` when none falls due before it.
std::uint64_t next_due(std::uint64_t limit) {
  std::uint64_t earliest = limit;
  for (const Timer& timer : shell_state().timers) {
    if (timer.active && timer.due_ms < earliest) {
      earliest = timer.due_ms;
    }
  }
  return earliest;
}

Timer* find_timer(std::uintptr_t id) {
  for (Timer& timer : shell_state().timers) {
    if (timer.active && timer.id == id) {
      return &timer;
    }
  }
  return nullptr;
}

bool stop(platform::QueuedMessage* message, Halt reason, const char* why) {
  ShellState& s = shell_state();
  if (s.halt == Halt::NONE) {
    s.halt = reason;
    s.halt_message = why;
  }
  event_log().seal();  // nothing the program does after this point belongs to the run
  *message = queued(nullptr, platform::MSG_QUIT, 0, 0);
  return false;
}

// Moves the clock while the queue is idle: to the end of a wait, or during a settle to the next
// tick. True when time moved; false when nothing waits on the clock.
bool run_clock(platform::QueuedMessage* message, bool* halted) {
  ShellState& s = shell_state();
  if (s.waiting) {
    if (s.now_ms < s.wait_until_ms) {
      s.now_ms = next_due(s.wait_until_ms);
      return true;
    }
    s.waiting = false;
  }
  if (s.settling) {
    if (running_timer_count() == 0) {
      s.settling = false;
      return false;
    }
    const std::uint64_t tick = next_due(UINT64_MAX);
    if (tick - s.settle_began_ms > kSettleLimitMs) {
      char why[96];
      std::snprintf(why, sizeof why, "`settle`: a timer still runs after %llu ms",
                    static_cast<unsigned long long>(kSettleLimitMs));
      *halted = true;
      return stop(message, Halt::SCRIPT_ERROR, why);
    }
    s.now_ms = tick;
    return true;
  }
  return false;
}

}  // namespace

void drop_timers() {
  for (Timer& timer : shell_state().timers) {
    timer = Timer{};
  }
}

void inject_pen_down(std::int32_t x, std::int32_t y) {
  ShellState& s = shell_state();
  ++s.pen_presses;
  const bool double_click =
      (s.window_class.class_style & kClassDoubleClicks) != 0 && s.last_press.counts &&
      s.now_ms - s.last_press.ms <= kDoubleClickMs && x - s.last_press.x <= kDoubleClickHalfSide &&
      s.last_press.x - x <= kDoubleClickHalfSide && y - s.last_press.y <= kDoubleClickHalfSide &&
      s.last_press.y - y <= kDoubleClickHalfSide;
  // The press after a double click starts a new pair.
  s.last_press = PressRecord{!double_click, s.now_ms, x, y};
  queue_mouse(double_click ? platform::MSG_LBUTTONDBLCLK : platform::MSG_LBUTTONDOWN, kLeftButton,
              x, y);
}
void inject_pen_move(std::int32_t x, std::int32_t y) {
  queue_mouse(platform::MSG_MOUSEMOVE, kLeftButton, x, y);
}
void inject_pen_up(std::int32_t x, std::int32_t y) {
  queue_mouse(platform::MSG_LBUTTONUP, 0, x, y);
}

void inject_right_click(std::int32_t x, std::int32_t y) {
  queue_mouse(platform::MSG_RBUTTONDOWN, kRightButton, x, y);
  queue_mouse(platform::MSG_RBUTTONUP, 0, x, y);
}

void inject_key_escape() {
  ShellState& s = shell_state();
  if (live_window() != nullptr) {
    (void)s.input.push(
        queued(live_window(), platform::MSG_KEYDOWN, platform::VKEY_ESCAPE, kEscapePressBits));
    (void)s.input.push(
        queued(live_window(), platform::MSG_KEYUP, platform::VKEY_ESCAPE, kEscapeReleaseBits));
  }
}

void inject_character(std::uint32_t code) {
  ShellState& s = shell_state();
  if (live_window() != nullptr) {
    (void)s.posted.push(queued(live_window(), platform::MSG_CHAR, code, 1));
  }
}

void inject_timer_tick() {
  ShellState& s = shell_state();
  if (live_window() != nullptr) {
    // The slide timer's identifier, as a tick still queued when the timer was killed carries it.
    (void)s.posted.push(queued(live_window(), platform::MSG_TIMER, 0, 0));
  }
}

void begin_wait(std::uint32_t ms) {
  ShellState& s = shell_state();
  s.waiting = true;
  s.wait_until_ms = s.now_ms + ms;
}

void begin_settle() {
  ShellState& s = shell_state();
  s.settling = true;
  s.settle_began_ms = s.now_ms;
}

void advance_clock(std::uint32_t ms) {
  shell_state().now_ms += ms;
  mark_due_timers();
}

}  // namespace sim

namespace platform {

bool shell_get_message(QueuedMessage* message) {
  sim::ShellState& s = sim::shell_state();
  if (s.halt != sim::Halt::NONE) {
    *message = QueuedMessage{nullptr, MSG_QUIT, 0, 0, static_cast<std::uint32_t>(s.now_ms), 0, 0};
    return false;
  }
  for (;;) {
    sim::mark_due_timers();
    if (s.posted.pop(message) || s.input.pop(message)) {
      return true;
    }
    if (s.quit_pending) {
      s.quit_pending = false;
      *message = sim::queued(nullptr, MSG_QUIT, static_cast<std::uintptr_t>(s.quit_code), 0);
      return false;
    }
    const WindowHandle window = sim::live_window();
    if (window != nullptr && s.window.visible && s.window.invalid) {
      *message = sim::queued(window, MSG_PAINT, 0, 0);
      return true;
    }
    for (sim::Timer& timer : s.timers) {
      if (timer.active && timer.pending) {
        timer.pending = false;
        timer.due_ms = s.now_ms + timer.period_ms;
        *message = sim::queued(window, MSG_TIMER, timer.id, 0);
        return true;
      }
    }

    // The queue is idle: time moves on, or the script says what the user does next.
    bool halted = false;
    if (sim::run_clock(message, &halted)) {
      continue;
    }
    if (halted) {
      return false;
    }
    if (s.event_source != nullptr && s.event_source(s.event_context)) {
      continue;
    }
    return sim::stop(message, sim::Halt::STARVED, "the script ended before the program quit");
  }
}

void shell_translate_message(const QueuedMessage& message) {
  // The simulated keyboard has one character key the system relies on: Escape.
  if (message.message == MSG_KEYDOWN && message.wparam == VKEY_ESCAPE) {
    (void)sim::shell_state().posted.push(QueuedMessage{message.window, MSG_CHAR, CHAR_ESCAPE,
                                                       message.lparam, message.time,
                                                       message.point_x, message.point_y});
  }
}

void shell_dispatch_message(const QueuedMessage& message) {
  // Messages for no window (thread messages) have no procedure to go to.
  if (message.window != nullptr) {
    (void)sim::send_message(
        message.window, message.message, message.wparam, message.lparam,
        gives_pen_position(message.message) ? sim::client_position(message) : PenPosition{0, 0});
  }
}

void shell_post_quit(std::int32_t exit_code) {
  sim::ShellState& s = sim::shell_state();
  s.quit_pending = true;
  s.quit_code = exit_code;
}

std::uintptr_t shell_set_timer(WindowHandle window, std::uintptr_t id, std::uint32_t period_ms) {
  sim::ShellState& s = sim::shell_state();
  if (window == nullptr || window != sim::live_window()) {
    return 0;
  }
  sim::Timer* timer = sim::find_timer(id);
  for (std::size_t i = 0; timer == nullptr && i < sim::kTimerCapacity; ++i) {
    if (!s.timers[i].active) {
      timer = &s.timers[i];
    }
  }
  if (timer == nullptr) {
    return 0;  // no timer left
  }
  if (period_ms < sim::kTimerMinimumMs) {
    period_ms = sim::kTimerMinimumMs;
  } else if (period_ms > sim::kTimerMaximumMs) {
    period_ms = sim::kTimerMaximumMs;
  }
  // Setting an existing identifier replaces that timer and starts its period afresh.
  *timer = sim::Timer{true, false, id, period_ms, s.now_ms + period_ms};
  return id != 0 ? id : 1;
}

bool shell_kill_timer(WindowHandle window, std::uintptr_t id) {
  if (window == nullptr || window != sim::live_window()) {
    return false;
  }
  sim::Timer* timer = sim::find_timer(id);
  if (timer == nullptr) {
    return false;
  }
  *timer = sim::Timer{};  // a tick already pending goes with it
  return true;
}

}  // namespace platform
