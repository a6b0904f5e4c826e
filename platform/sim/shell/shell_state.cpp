// The simulated shell's state: reset, the test side's set-up calls and what it reads back.
#include "platform/sim/shell/shell_state.h"

#include <utility>

#include "platform/sim/event_log/event_log.h"

namespace sim {

// Keeps the one ShellState that the message queue, timers, message boxes and window calls work on,
// built at the first call and kept until the process ends. A test calls shell_reset first, then
// the set-up calls, since a reset wipes any set-up made before it. The shell reads those settings
// as the program runs, and the getters hand back the results. Getters that return references show
// the live state, so their contents change with the next reset.
ShellState& shell_state() {
  static ShellState state;
  return state;
}

// The handle is the address of the single tag inside the state, so a window made after a destroyed
// one has the same handle value.
platform::WindowHandle live_window() {
  ShellState& s = shell_state();
  return s.window.alive ? &s.window : nullptr;
}

bool names_match(const std::string& name, const char* other) {
  if (other == nullptr) {
    return false;
  }
  std::size_t i = 0;
  for (; i < name.size() && other[i] != '\0'; ++i) {
    const auto lower = [](char c) {
      // Only A to Z are folded, 'A' (65) to 'a' (97); other bytes must match exactly.
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(name[i]) != lower(other[i])) {
      return false;
    }
  }
  // Both must end together: "Pen" against "Pens" leaves the loop at i = 3 with 's' still unread,
  // so they differ.
  return i == name.size() && other[i] == '\0';
}

void shell_reset() {
  ShellState& s = shell_state();
  s.foreign_window = false;
  s.foreign_class.clear();
  s.foreign_title.clear();
  s.foreign_claims.clear();
  s.claims.clear();
  s.creation_fails = false;
  s.registration_fails = false;
  s.buttons_swapped = false;
  s.no_session_notifications = false;
  s.session_notifications = false;
  s.command_line.clear();
  s.box_hook = nullptr;
  s.box_touch_hook = nullptr;
  s.event_source = nullptr;
  s.event_context = nullptr;
  s.window_class = ClassRecord{};
  s.record = WindowRecord{};
  // Clears `alive`, so live_window() gives null from here; no MSG_DESTROY is sent.
  s.window = platform::WindowTag{};
  s.cursor_count = 0;
  s.paints_begun = 0;
  s.paints_ended = 0;
  s.pen_presses = 0;
  // With `counts` false, the next run's first press cannot complete a double click, although the
  // clock restarts at 0.
  s.last_press = PressRecord{};
  s.posted.clear();
  s.input.clear();
  s.quit_pending = false;
  s.quit_code = 0;
  s.cursor_x = 0;
  s.cursor_y = 0;
  s.now_ms = 0;
  for (Timer& timer : s.timers) {
    timer = Timer{};
  }
  s.waiting = false;
  s.wait_until_ms = 0;
  s.settling = false;
  s.settle_began_ms = 0;
  // Old entries may stay in the array: they are read only below the count, and queueing overwrites
  // them from slot 0.
  s.answer_count = 0;
  s.box_events.clear();
  s.boxes.clear();
  s.halt = Halt::NONE;
  s.halt_message.clear();
  s.halt_message.reserve(128);  // the loop's end is reached from a pen or tick path
  event_log().reset();
}

// There is room for one such window; a second call replaces the first, whereas foreign claims add
// up.
void set_foreign_window(const std::string& class_name, const std::string& title) {
  ShellState& s = shell_state();
  s.foreign_window = true;
  s.foreign_class = class_name;
  s.foreign_title = title;
}

void set_foreign_claim(const std::string& name) {
  shell_state().foreign_claims.push_back(name);
}

const std::vector<std::string>& instance_claims() {
  return shell_state().claims;
}

void set_window_creation_fails(bool fails) {
  shell_state().creation_fails = fails;
}
void set_command_line(const std::string& arguments) {
  shell_state().command_line = arguments;
}

void set_class_registration_fails(bool fails) {
  shell_state().registration_fails = fails;
}
void set_buttons_swapped(bool swapped) {
  shell_state().buttons_swapped = swapped;
}
void set_no_session_notifications(bool none) {
  shell_state().no_session_notifications = none;
}
bool session_notifications_registered() {
  return shell_state().session_notifications;
}

void set_box_hook(std::function<void(const BoxRecord&)> hook) {
  shell_state().box_hook = std::move(hook);
}

void set_box_touch_hook(std::function<std::int32_t(const BoxRecord&, const BoxTouch&)> hook) {
  shell_state().box_touch_hook = std::move(hook);
}

// Asked only when the queue is idle and no wait or settle moves the clock; a false return halts
// the run as STARVED. `context` is kept as a bare pointer, so it must outlive the run.
void set_event_source(EventSource source, void* context) {
  ShellState& s = shell_state();
  s.event_source = source;
  s.event_context = context;
}

const ClassRecord& registered_class() {
  return shell_state().window_class;
}
const WindowRecord& window_record() {
  return shell_state().record;
}
platform::WindowHandle current_window() {
  return live_window();
}
std::int32_t cursor_count() {
  return shell_state().cursor_count;
}
const std::vector<BoxRecord>& boxes() {
  return shell_state().boxes;
}
std::uint64_t clock_ms() {
  return shell_state().now_ms;
}
bool window_invalid() {
  return shell_state().window.invalid;
}
bool erase_pending() {
  return shell_state().window.erase_pending;
}
// Goes back to false once shell_get_message has delivered the quit.
bool quit_pending() {
  return shell_state().quit_pending;
}
std::uint32_t paints_begun() {
  return shell_state().paints_begun;
}
std::uint32_t paints_ended() {
  return shell_state().paints_ended;
}
// Counts presses as they are injected, even when no window is there to receive them.
std::uint32_t pen_presses() {
  return shell_state().pen_presses;
}
Halt halt() {
  return shell_state().halt;
}
const std::string& halt_message() {
  return shell_state().halt_message;
}

// Counts active timers whether or not a tick is pending; a settle ends when this reaches 0.
std::uint32_t running_timer_count() {
  std::uint32_t count = 0;
  for (const Timer& timer : shell_state().timers) {
    count += timer.active ? 1 : 0;
  }
  return count;
}

}  // namespace sim
