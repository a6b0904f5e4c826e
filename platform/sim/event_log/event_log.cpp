// The event log of the simulated tablet and its line format, which tests and tools outside the
// code read.
#include "platform/sim/event_log/event_log.h"

#include <cstdio>
#include <utility>

namespace sim {

namespace {

// More than any run records (two boxes, three control calls, one parameter push, the exit), so
// recording in the paint path never grows the log.
constexpr std::size_t kReservedEntries = 64;

}  // namespace

const char* log_answer_word(std::int32_t answer) {
  switch (answer) {
    case platform::ANSWER_OK:
      return "ok";
    case platform::ANSWER_CANCEL:
      return "cancel";
    default:
      return "none";  // a box the simulator could not answer
  }
}

EventLog::EventLog() {
  entries_.reserve(kReservedEntries);
}

void EventLog::reset() {
  entries_.clear();
  sealed_ = false;
}

void EventLog::append(LogEntry&& entry) {
  if (!sealed_) {
    entries_.push_back(std::move(entry));
  }
}

void EventLog::record_control(std::int32_t code, std::int32_t result) {
  LogEntry entry;
  entry.kind = Kind::CONTROL;
  entry.values[0] = code;
  entry.values[1] = result;
  append(std::move(entry));
}

void EventLog::record_param(std::int32_t x_max, std::int32_t x_min, std::int32_t x_offset,
                            std::int32_t y_max, std::int32_t y_min, std::int32_t y_offset) {
  LogEntry entry;
  entry.kind = Kind::PARAM;
  const std::int32_t values[6] = {x_max, x_min, x_offset, y_max, y_min, y_offset};
  for (int i = 0; i < 6; ++i) {
    entry.values[i] = values[i];
  }
  append(std::move(entry));
}

std::size_t EventLog::record_box_opened(const BoxRecord& box) {
  if (sealed_) {
    return entries_.size();  // names no entry: the answer is dropped too
  }
  LogEntry entry;
  entry.kind = Kind::BOX;
  entry.values[0] = static_cast<std::int32_t>(box.style);
  entry.values[1] = 0;  // unanswered until it closes
  entry.title = box.title;
  entry.text = box.text;
  append(std::move(entry));
  return entries_.size() - 1;
}

void EventLog::record_box_answer(std::size_t index, std::int32_t answer) {
  if (index < entries_.size() && entries_[index].kind == Kind::BOX) {
    entries_[index].values[1] = answer;
  }
}

void EventLog::record_exit(std::int32_t code) {
  LogEntry entry;
  entry.kind = Kind::EXIT;
  entry.values[0] = code;
  append(std::move(entry));
}

std::vector<std::string> EventLog::lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  char buffer[160];
  for (const LogEntry& entry : entries_) {
    const std::int32_t* v = entry.values;
    switch (entry.kind) {
      case Kind::CONTROL:
        std::snprintf(buffer, sizeof buffer, "control %d -> %d", v[0], v[1]);
        lines.emplace_back(buffer);
        break;
      case Kind::PARAM:
        std::snprintf(buffer, sizeof buffer, "param %d %d %d %d %d %d", v[0], v[1], v[2], v[3],
                      v[4], v[5]);
        lines.emplace_back(buffer);
        break;
      case Kind::BOX:
        std::snprintf(buffer, sizeof buffer, " %u -> %s", static_cast<std::uint32_t>(v[0]),
                      log_answer_word(v[1]));
        lines.push_back("box \"" + escape_log_text(entry.title) + "\" \"" +
                        escape_log_text(entry.text) + "\"" + buffer);
        break;
      case Kind::EXIT:
        std::snprintf(buffer, sizeof buffer, "exit %d", v[0]);
        lines.emplace_back(buffer);
        break;
    }
  }
  return lines;
}

std::string escape_log_text(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '"') {
      out += "\\\"";
    } else if (byte < 32 || byte >= 127) {
      // Keeps every box on one line of plain ASCII, whatever code page its text is in.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

EventLog& event_log() {
  static EventLog log;
  return log;
}

}  // namespace sim
