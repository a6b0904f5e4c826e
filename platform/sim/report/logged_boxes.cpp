// The box entries of the event log, in the words the log writes them in.
#include "platform/sim/report/logged_boxes.h"

namespace sim {

std::vector<LoggedBox> logged_boxes(const std::vector<LogEntry>& log) {
  std::vector<LoggedBox> boxes;
  for (const LogEntry& entry : log) {
    if (entry.kind == LogEntry::Kind::BOX) {
      boxes.push_back(LoggedBox{escape_log_text(entry.title), escape_log_text(entry.text),
                                log_answer_word(entry.values[1])});
    }
  }
  return boxes;
}

}  // namespace sim
