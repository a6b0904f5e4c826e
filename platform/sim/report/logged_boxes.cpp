// The box entries of the event log, in the words the log writes them in, and a box text as the
// box showed it.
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

std::string shown_box_text(const std::string& bytes, CodePage code_page) {
  std::string shown;
  for (const char c : utf16_to_utf8(ansi_to_utf16(code_page, bytes))) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // The escapes are the log's; a byte of a UTF-8 sequence is the character's.
    shown += byte < 0x80 ? escape_log_text(std::string(1, c)) : std::string(1, c);
  }
  return shown;
}

bool is_ascii(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace sim
