// The simulated modal message box: records the box, lets a test act while it is up, dispatches
// a pending paint as the platform's nested loop does, hands the window what the system does
// while it is up, and answers as the script said (by name, or by a touch on one of its buttons)
// or with the default button; a quit request, already waiting or posted while it is up, closes
// it unanswered.
#include "platform/sim/event_log/event_log.h"
#include "platform/sim/shell/shell_state.h"

#include <functional>
#include <vector>

namespace sim {

namespace {

constexpr std::uint32_t kButtonMask = 0x0000000Fu;   // MB_TYPEMASK
constexpr std::uint32_t kDefaultMask = 0x00000F00u;  // MB_DEFMASK

// The answer a box gives to the user's queued choice, or to Enter on its default button.
std::int32_t box_answer(std::uint32_t style, bool queued, std::int32_t queued_answer) {
  switch (style & kButtonMask) {
    case platform::BOX_OK:
      return platform::ANSWER_OK;  // its one button answers whatever the user does
    case platform::BOX_OK_CANCEL:
      if (queued) {
        return queued_answer;
      }
      return (style & kDefaultMask) == platform::BOX_DEFAULT_BUTTON_2 ? platform::ANSWER_CANCEL
                                                                      : platform::ANSWER_OK;
    default:
      return 0;  // the simulator knows only the button sets the system shows
  }
}

}  // namespace

void queue_answer(std::int32_t answer) {
  ShellState& s = shell_state();
  if (s.answer_count < kAnswerCapacity) {
    s.answers[s.answer_count++] = QueuedAnswer{answer, BoxTouch{}};
  }
}

void queue_box_touch(const BoxTouch& touch) {
  ShellState& s = shell_state();
  if (s.answer_count < kAnswerCapacity) {
    s.answers[s.answer_count++] = QueuedAnswer{0, touch};
  }
}

void queue_box_event(std::function<void()> event) {
  shell_state().box_events.push_back(std::move(event));
}

}  // namespace sim

namespace platform {

std::int32_t shell_message_box(WindowHandle owner, const char* text, const char* title,
                               std::uint32_t style) {
  sim::ShellState& s = sim::shell_state();
  sim::BoxRecord box;
  box.owner = owner;
  box.text = text != nullptr ? text : "";
  box.title = title != nullptr ? title : "";
  box.style = style;
  const std::size_t logged = sim::event_log().record_box_opened(box);
  if (s.box_hook) {
    s.box_hook(box);
  }

  // A quit request breaks the box's nested loop as it breaks every modal loop of the platform:
  // the loop takes it, posts it again for the outer loop and ends, so the box closes unanswered
  // and takes no queued answer. One already waiting closes it before it paints anything.
  const auto closed_by_quit = [&s, &box, logged]() {
    box.answer = 0;
    sim::event_log().record_box_answer(logged, box.answer);
    s.boxes.push_back(box);
    return box.answer;
  };
  if (s.quit_pending) {
    return closed_by_quit();
  }

  // The nested loop paints the window before the user can answer.
  const WindowHandle window = sim::live_window();
  if (window != nullptr && s.window.visible && s.window.invalid) {
    (void)sim::send_message(window, MSG_PAINT, 0, 0);
  }

  // What the system does while the box is up reaches the window through the box's loop; a quit
  // the window posts then is the next message that loop takes.
  std::vector<std::function<void()>> events;
  events.swap(s.box_events);
  for (const std::function<void()>& event : events) {
    event();
  }
  if (s.quit_pending) {
    return closed_by_quit();
  }
  if (!events.empty() && window != nullptr && s.window.visible && s.window.invalid) {
    (void)sim::send_message(window, MSG_PAINT, 0, 0);
  }

  // Each box takes the next queued answer, even a box that can only answer OK; a touch that lands
  // on neither button does nothing, and the box waits for what the user does next.
  bool queued = false;
  std::int32_t queued_answer = 0;
  while (!queued && s.answer_count > 0) {
    const sim::QueuedAnswer next = s.answers[0];
    for (std::size_t i = 1; i < s.answer_count; ++i) {
      s.answers[i - 1] = s.answers[i];
    }
    --s.answer_count;
    queued_answer = next.answer != 0   ? next.answer
                    : s.box_touch_hook ? s.box_touch_hook(box, next.touch)
                                       : 0;
    queued = queued_answer != 0;
  }
  box.answer = sim::box_answer(style, queued, queued_answer);
  sim::event_log().record_box_answer(logged, box.answer);
  s.boxes.push_back(box);
  return box.answer;
}

}  // namespace platform
