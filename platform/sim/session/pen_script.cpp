// Reading pen scripts and playing them into the simulated shell, one event each time its queue
// is idle.
#include "platform/sim/session/pen_script.h"

#include <cstring>
#include <string_view>

#include "platform/shell.h"
#include "platform/sim/session/simulated_driver.h"
#include "platform/sim/shell/sim_shell.h"

namespace sim {

namespace {

// Pen positions travel as the 16-bit halves of the position word; the signed and the unsigned
// reading of a half are both accepted.
constexpr std::int64_t kCoordinateMin = -32768;
constexpr std::int64_t kCoordinateMax = 65535;
constexpr std::int64_t kCharMax = 255;       // single-byte characters only
constexpr std::int64_t kWaitMax = 86400000;  // a day of virtual time

// Splits a line into at most kMaxTokens words; false when it has more.
constexpr std::size_t kMaxTokens = 6;
bool split(std::string_view line, std::string_view (&tokens)[kMaxTokens], std::size_t* count) {
  *count = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
      ++i;
    }
    if (i == line.size()) {
      break;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      ++i;
    }
    if (*count == kMaxTokens) {
      return false;
    }
    tokens[(*count)++] = line.substr(start, i - start);
  }
  return true;
}

// A decimal integer, optionally negative, within [low, high].
bool parse_integer(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t* out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    i = 1;
  }
  if (i == text.size()) {
    return false;
  }
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000000LL) {
      return false;  // far outside every range a script may use
    }
  }
  value = negative ? -value : value;
  if (value < low || value > high) {
    return false;
  }
  *out = value;
  return true;
}

struct Keyword {
  std::string_view word;
  ScriptEventKind kind;
  std::size_t arguments;
};

constexpr Keyword kKeywords[] = {
    {"down", ScriptEventKind::DOWN, 2},
    {"move", ScriptEventKind::MOVE, 2},
    {"up", ScriptEventKind::UP, 2},
    {"right", ScriptEventKind::RIGHT, 2},
    {"key", ScriptEventKind::ESCAPE, 1},
    {"char", ScriptEventKind::CHAR, 1},
    {"close", ScriptEventKind::CLOSE, 0},
    {"expose", ScriptEventKind::EXPOSE, 0},
    {"invalidate", ScriptEventKind::INVALIDATE, 5},
    {"wait", ScriptEventKind::WAIT, 1},
    {"settle", ScriptEventKind::SETTLE, 0},
    {"answer", ScriptEventKind::ANSWER, 1},
    {"tap", ScriptEventKind::TAP, 2},
    {"tap-button", ScriptEventKind::TAP_BUTTON, 1},
    {"tick", ScriptEventKind::TICK, 0},
    {"end-session", ScriptEventKind::END_SESSION, 0},
    {"lock", ScriptEventKind::LOCK, 0},
    {"switch-user", ScriptEventKind::SWITCH_USER, 0},
    {"disconnect", ScriptEventKind::DISCONNECT, 0},
    {"unlock", ScriptEventKind::UNLOCK, 0},
    {"suspend", ScriptEventKind::SUSPEND, 0},
    {"screen-saver", ScriptEventKind::SCREEN_SAVER, 0},
    {"deactivate", ScriptEventKind::DEACTIVATE, 0},
    {"display", ScriptEventKind::DISPLAY, 1},
    {"cancel-mode", ScriptEventKind::CANCEL_MODE, 0},
    {"gesture-query", ScriptEventKind::GESTURE_QUERY, 2},
};

// The display's size: WxH, each side from 1 to 65535 (the message carries 16 bits of each).
bool parse_display_size(std::string_view text, std::int32_t* width, std::int32_t* height) {
  const std::size_t cross = text.find('x');
  std::int64_t w = 0;
  std::int64_t h = 0;
  if (cross == std::string_view::npos || !parse_integer(text.substr(0, cross), 1, 65535, &w) ||
      !parse_integer(text.substr(cross + 1), 1, 65535, &h)) {
    return false;
  }
  *width = static_cast<std::int32_t>(w);
  *height = static_cast<std::int32_t>(h);
  return true;
}

// Reads one event from the words of a line; on failure says what is wrong in *why.
bool parse_event(const std::string_view (&tokens)[kMaxTokens], std::size_t count,
                 ScriptEvent* event, std::string* why) {
  const Keyword* keyword = nullptr;
  for (const Keyword& candidate : kKeywords) {
    if (tokens[0] == candidate.word) {
      keyword = &candidate;
      break;
    }
  }
  if (keyword == nullptr) {
    *why = "unknown event \"" + std::string(tokens[0]) + "\"";
    return false;
  }
  if (count - 1 != keyword->arguments) {
    *why = "`" + std::string(keyword->word) + "` takes " + std::to_string(keyword->arguments) +
           (keyword->arguments == 1 ? " argument" : " arguments") + ", not " +
           std::to_string(count - 1);
    return false;
  }
  event->kind = keyword->kind;
  std::int64_t value = 0;
  switch (keyword->kind) {
    case ScriptEventKind::DISPLAY:
      if (!parse_display_size(tokens[1], &event->width, &event->height)) {
        *why = "`display` needs the new size as WxH, each side from 1 to 65535";
        return false;
      }
      return true;
    case ScriptEventKind::DOWN:
    case ScriptEventKind::MOVE:
    case ScriptEventKind::UP:
    case ScriptEventKind::RIGHT:
    case ScriptEventKind::GESTURE_QUERY:
    case ScriptEventKind::TAP: {
      std::int64_t y = 0;
      if (!parse_integer(tokens[1], kCoordinateMin, kCoordinateMax, &value) ||
          !parse_integer(tokens[2], kCoordinateMin, kCoordinateMax, &y)) {
        *why = "`" + std::string(keyword->word) +
               "` needs two whole-number coordinates from -32768 to 65535";
        return false;
      }
      event->x = static_cast<std::int32_t>(value);
      event->y = static_cast<std::int32_t>(y);
      return true;
    }
    case ScriptEventKind::INVALIDATE: {
      std::int64_t y = 0;
      std::int64_t width = 0;
      std::int64_t height = 0;
      std::int64_t ms = 0;
      if (!parse_integer(tokens[1], kCoordinateMin, kCoordinateMax, &value) ||
          !parse_integer(tokens[2], kCoordinateMin, kCoordinateMax, &y) ||
          !parse_integer(tokens[3], 1, kCoordinateMax, &width) ||
          !parse_integer(tokens[4], 1, kCoordinateMax, &height) ||
          !parse_integer(tokens[5], 0, kWaitMax, &ms)) {
        *why =
            "`invalidate` needs X and Y from -32768 to 65535, a width and a height from 1 to "
            "65535 and milliseconds from 0 to 86400000";
        return false;
      }
      event->x = static_cast<std::int32_t>(value);
      event->y = static_cast<std::int32_t>(y);
      event->width = static_cast<std::int32_t>(width);
      event->height = static_cast<std::int32_t>(height);
      event->value = static_cast<std::uint32_t>(ms);
      return true;
    }
    case ScriptEventKind::ESCAPE:
      if (tokens[1] != "esc") {
        *why = "unknown key \"" + std::string(tokens[1]) + "\" (only `esc` is known)";
        return false;
      }
      return true;
    case ScriptEventKind::CHAR:
      if (!parse_integer(tokens[1], 0, kCharMax, &value)) {
        *why = "`char` needs a character code from 0 to 255";
        return false;
      }
      event->value = static_cast<std::uint32_t>(value);
      return true;
    case ScriptEventKind::WAIT:
      if (!parse_integer(tokens[1], 0, kWaitMax, &value)) {
        *why = "`wait` needs milliseconds from 0 to 86400000";
        return false;
      }
      event->value = static_cast<std::uint32_t>(value);
      return true;
    case ScriptEventKind::ANSWER:
    case ScriptEventKind::TAP_BUTTON:
      if (tokens[1] == "ok") {
        event->value = platform::ANSWER_OK;
      } else if (tokens[1] == "cancel") {
        event->value = platform::ANSWER_CANCEL;
      } else {
        *why = "`" + std::string(keyword->word) + "` is `ok` or `cancel`, not \"" +
               std::string(tokens[1]) + "\"";
        return false;
      }
      return true;
    case ScriptEventKind::CLOSE:
    case ScriptEventKind::EXPOSE:
    case ScriptEventKind::TICK:
    case ScriptEventKind::END_SESSION:
    case ScriptEventKind::LOCK:
    case ScriptEventKind::SWITCH_USER:
    case ScriptEventKind::DISCONNECT:
    case ScriptEventKind::UNLOCK:
    case ScriptEventKind::SUSPEND:
    case ScriptEventKind::SCREEN_SAVER:
    case ScriptEventKind::DEACTIVATE:
    case ScriptEventKind::CANCEL_MODE:
    case ScriptEventKind::SETTLE:
      return true;
  }
  return false;
}

// What the system or another program may do while a box is up: the events that come at once,
// without the pen, the keyboard or the clock.
bool comes_at_a_box(ScriptEventKind kind) {
  switch (kind) {
    case ScriptEventKind::EXPOSE:
    case ScriptEventKind::TICK:
    case ScriptEventKind::END_SESSION:
    case ScriptEventKind::LOCK:
    case ScriptEventKind::SWITCH_USER:
    case ScriptEventKind::DISCONNECT:
    case ScriptEventKind::UNLOCK:
    case ScriptEventKind::SUSPEND:
    case ScriptEventKind::SCREEN_SAVER:
    case ScriptEventKind::DEACTIVATE:
    case ScriptEventKind::DISPLAY:
    case ScriptEventKind::CANCEL_MODE:
    case ScriptEventKind::GESTURE_QUERY:
      return true;
    default:
      return false;
  }
}

// A line's event: `at-box EVENT ...` is EVENT, to come while the next box is up.
bool parse_line(const std::string_view (&tokens)[kMaxTokens], std::size_t count, ScriptEvent* event,
                std::string* why) {
  if (tokens[0] != "at-box") {
    return parse_event(tokens, count, event, why);
  }
  std::string_view rest[kMaxTokens];
  for (std::size_t i = 1; i < count; ++i) {
    rest[i - 1] = tokens[i];
  }
  if (count == 1) {
    *why = "`at-box` needs the event that comes while the box is up";
    return false;
  }
  if (!parse_event(rest, count - 1, event, why)) {
    return false;
  }
  if (!comes_at_a_box(event->kind)) {
    *why = "`" + std::string(rest[0]) +
           "` cannot come while a box is up (`at-box` takes what the system or another program "
           "does at once)";
    return false;
  }
  event->at_next_box = true;
  return true;
}

}  // namespace

bool parse_pen_script(const std::string& text, const std::string& source_name, PenScript* script,
                      std::string* error) {
  PenScript parsed;
  parsed.source_name = source_name;
  std::string_view rest(text);
  std::int32_t line_number = 0;
  while (!rest.empty()) {
    ++line_number;
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t comment = line.find('#');
    if (comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);  // scripts written with CRLF line ends
    }

    std::string_view tokens[kMaxTokens];
    std::size_t count = 0;
    std::string why;
    ScriptEvent event;
    event.line = line_number;
    if (!split(line, tokens, &count)) {
      why = "too many words";
    } else if (count == 0) {
      continue;
    } else if (parse_line(tokens, count, &event, &why)) {
      parsed.events.push_back(event);
      continue;
    }
    if (error != nullptr) {
      *error = source_name + ":" + std::to_string(line_number) + ": " + why;
    }
    return false;
  }
  *script = std::move(parsed);
  return true;
}

bool ScriptPlayer::deliver_next() {
  if (invalidations_left_ > 0) {
    // The same rectangle once more, a millisecond after the last time.
    const ScriptEvent& event = script_.events[next_ - 1];
    inject_invalidate(event.x, event.y, event.width, event.height, true);
    if (--invalidations_left_ > 0) {
      begin_wait(1);
    }
    return true;
  }
  if (next_ == script_.events.size()) {
    return false;
  }
  const ScriptEvent& event = script_.events[next_++];
  if (event.at_next_box) {
    // The script outlives the run, and the shell drops what no box took when it is reset.
    queue_box_event([this, &event]() { play(event); });
  } else {
    play(event);
  }
  return true;
}

void ScriptPlayer::queue_leading_box_events() {
  while (invalidations_left_ == 0 && next_ < script_.events.size() &&
         script_.events[next_].at_next_box) {
    (void)deliver_next();
  }
}

void ScriptPlayer::play(const ScriptEvent& event) {
  // A pen event's position is on the panel; the driver decides where on the screen it lands.
  const ScreenPoint at = driver_places(event.x, event.y);
  switch (event.kind) {
    case ScriptEventKind::DOWN:
      inject_pen_down(at.x, at.y);
      break;
    case ScriptEventKind::MOVE:
      inject_pen_move(at.x, at.y);
      break;
    case ScriptEventKind::UP:
      inject_pen_up(at.x, at.y);
      break;
    case ScriptEventKind::RIGHT:
      inject_right_click(at.x, at.y);
      break;
    case ScriptEventKind::ESCAPE:
      inject_key_escape();
      break;
    case ScriptEventKind::CHAR:
      inject_character(event.value);
      break;
    case ScriptEventKind::CLOSE:
      inject_close_window();
      break;
    case ScriptEventKind::EXPOSE:
      inject_expose_window();
      break;
    case ScriptEventKind::INVALIDATE:
      // With erase, as the system invalidates what another window uncovers.
      inject_invalidate(event.x, event.y, event.width, event.height, true);
      invalidations_left_ = event.value;
      if (invalidations_left_ > 0) {
        begin_wait(1);
      }
      break;
    case ScriptEventKind::TICK:
      inject_timer_tick();
      break;
    case ScriptEventKind::END_SESSION:
      inject_end_session();
      break;
    case ScriptEventKind::LOCK:
      inject_session_change(platform::SESSION_LOCK);
      break;
    case ScriptEventKind::SWITCH_USER:
      inject_session_change(platform::SESSION_CONSOLE_DISCONNECT);
      break;
    case ScriptEventKind::DISCONNECT:
      inject_session_change(platform::SESSION_REMOTE_DISCONNECT);
      break;
    case ScriptEventKind::UNLOCK:
      inject_session_change(platform::SESSION_UNLOCK);
      break;
    case ScriptEventKind::SUSPEND:
      (void)inject_suspend();
      break;
    case ScriptEventKind::SCREEN_SAVER:
      inject_screen_saver();
      break;
    case ScriptEventKind::DEACTIVATE:
      inject_deactivate();
      break;
    case ScriptEventKind::DISPLAY:
      inject_display_change(event.width, event.height);
      break;
    case ScriptEventKind::CANCEL_MODE:
      inject_cancel_mode();
      break;
    case ScriptEventKind::GESTURE_QUERY:
      (void)inject_gesture_query(event.x, event.y);
      break;
    case ScriptEventKind::WAIT:
      begin_wait(event.value);
      break;
    case ScriptEventKind::SETTLE:
      begin_settle();
      break;
    case ScriptEventKind::ANSWER:
      queue_answer(static_cast<std::int32_t>(event.value));
      break;
    case ScriptEventKind::TAP:
      queue_box_touch(BoxTouch{0, event.x, event.y});
      break;
    case ScriptEventKind::TAP_BUTTON:
      queue_box_touch(BoxTouch{static_cast<std::int32_t>(event.value), 0, 0});
      break;
  }
}

const ScriptEvent* ScriptPlayer::last_delivered() const {
  return next_ == 0 ? nullptr : &script_.events[next_ - 1];
}

bool ScriptPlayer::deliver(void* player) {
  return static_cast<ScriptPlayer*>(player)->deliver_next();
}

}  // namespace sim
