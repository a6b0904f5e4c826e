// Pen scripts: the text format of the simulated user's actions, one event a line, and the player
// that hands the events to the simulated shell one at a time, whenever its queue is idle (an
// `at-box` event to the next box, to come while it is up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class ScriptEventKind {
  DOWN,           // down X Y
  MOVE,           // move X Y
  UP,             // up X Y
  RIGHT,          // right X Y
  ESCAPE,         // key esc
  CHAR,           // char N
  CLOSE,          // close
  EXPOSE,         // expose
  INVALIDATE,     // invalidate X Y W H MS
  TICK,           // tick
  END_SESSION,    // end-session
  LOCK,           // lock
  SWITCH_USER,    // switch-user
  DISCONNECT,     // disconnect
  UNLOCK,         // unlock
  SUSPEND,        // suspend
  SCREEN_SAVER,   // screen-saver
  DEACTIVATE,     // deactivate
  DISPLAY,        // display WxH
  CANCEL_MODE,    // cancel-mode
  GESTURE_QUERY,  // gesture-query X Y
  WAIT,           // wait MS
  SETTLE,         // settle
  ANSWER,         // answer ok|cancel
  TAP,            // tap X Y: a touch on the panel there while the next box is up
  TAP_BUTTON,     // tap-button ok|cancel: a touch where the next box shows that button
};

struct ScriptEvent {
  ScriptEventKind kind = ScriptEventKind::CLOSE;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;  // the invalidated rectangle's or the display's size
  std::int32_t height = 0;
  // The character, the milliseconds, or the answer or button (ANSWER_OK/CANCEL).
  std::uint32_t value = 0;
  std::int32_t line = 0;  // 1-based line of the script it came from
  // `at-box EVENT`: the event comes while the next box is up, before the user answers it.
  bool at_next_box = false;
};

struct PenScript {
  std::string source_name;
  std::vector<ScriptEvent> events;
};

// Parses a whole script. `#` starts a comment to the end of the line; blank lines are ignored.
// False, with "<source_name>:<line>: <what is wrong>" in *error, at the first malformed line.
bool parse_pen_script(const std::string& text, const std::string& source_name, PenScript* script,
                      std::string* error);

// Delivers the events of one script in order; installed as the shell's event source.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(const PenScript& script) : script_(script) {}
  // Hands the next event to the shell; false when the script is used up.
  bool deliver_next();
  // Hands the shell the `at-box` events the script starts with, before the program runs: a box
  // the window's creation shows opens before the first event is asked for.
  void queue_leading_box_events();
  // The event delivered last, or null before the first.
  const ScriptEvent* last_delivered() const;
  // sim::EventSource over a ScriptPlayer.
  static bool deliver(void* player);

 private:
  void play(const ScriptEvent& event);

  const PenScript& script_;
  std::size_t next_ = 0;
  // Invalidations the last `invalidate` still makes, one each millisecond.
  std::uint32_t invalidations_left_ = 0;
};

}  // namespace sim
