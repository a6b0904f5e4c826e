// The message boxes of a run as its event log records them, for the summary and the picture:
// each box's title and text as logged (escaped) and as the program gave them, and the answer.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct LoggedBox {
  std::string title;   // as logged: \n, \", \\ and \xHH escapes, one line of ASCII
  std::string text;    // as logged
  std::string answer;  // "ok", "cancel" or "none"
};

// The box lines of `log` ("box \"TITLE\" \"TEXT\" STYLE -> ANSWER"), in the order they opened.
std::vector<LoggedBox> logged_boxes(const std::vector<std::string>& log);

// The bytes a logged text stands for: the inverse of the log's escapes.
std::string unescape_log_text(const std::string& logged);

}  // namespace sim
