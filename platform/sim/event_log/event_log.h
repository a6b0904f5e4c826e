// The simulated tablet's event log: every call into the control library, every message box and
// the program's exit, in order, one line an event. Recording is allocation-free for control and
// parameter calls (capacity reserved up front); only a box's texts are copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/event_log/box_record.h"

namespace sim {

// One event as the log holds it; the report reads these, and lines() writes them as text.
struct LogEntry {
  enum class Kind { CONTROL, PARAM, BOX, EXIT };
  Kind kind = Kind::EXIT;
  std::int32_t values[6] = {};  // control: code, result; param: the six; box: style, answer;
                                // exit: the code
  std::string title;            // a box's, as the program gave it
  std::string text;
};

class EventLog {
 public:
  EventLog();
  // Empties the log and opens it for recording.
  void reset();
  // After seal() nothing more is recorded: a run that starved records nothing past that point.
  void seal() { sealed_ = true; }
  bool sealed() const { return sealed_; }

  void record_control(std::int32_t code, std::int32_t result);
  void record_param(std::int32_t x_max, std::int32_t x_min, std::int32_t x_offset,
                    std::int32_t y_max, std::int32_t y_min, std::int32_t y_offset);
  // A box is logged where it opened, among what the program did before and while it was up;
  // its answer is filled in when it closes. Returns the entry's index for that.
  std::size_t record_box_opened(const BoxRecord& box);
  void record_box_answer(std::size_t index, std::int32_t answer);
  void record_exit(std::int32_t code);

  // Run by the control library each time it receives the parameters, once the call is
  // recorded: the moment for a test to look at what else the program had done by then. It stays
  // until replaced (null removes it).
  using ParamHook = void (*)(void* context);
  void set_param_hook(ParamHook hook, void* context) {
    param_hook_ = hook;
    param_context_ = context;
  }
  void run_param_hook() const {
    if (param_hook_ != nullptr) {
      param_hook_(param_context_);
    }
  }

  std::size_t size() const { return entries_.size(); }
  const std::vector<LogEntry>& entries() const { return entries_; }
  // The log as text lines: "control 163 -> 0", "param 1 2 3 4 5 6",
  // "box \"TITLE\" \"TEXT\" 257 -> cancel", "exit 0".
  std::vector<std::string> lines() const;

 private:
  using Kind = LogEntry::Kind;
  void append(LogEntry&& entry);

  std::vector<LogEntry> entries_;
  bool sealed_ = false;
  ParamHook param_hook_ = nullptr;
  void* param_context_ = nullptr;
};

// The one event log of the simulated tablet.
EventLog& event_log();

// A box text as the log writes it, between its quotes: line feed as \n, backslash as \\, quote
// as \", every other byte below 32, 127 and every byte above 127 as \xHH (upper-case hex).
std::string escape_log_text(const std::string& text);

// A box's answer as the log writes it: "ok", "cancel", or "none" for a box closed unanswered.
const char* log_answer_word(std::int32_t answer);

}  // namespace sim
