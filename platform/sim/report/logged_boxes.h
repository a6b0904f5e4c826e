// The message boxes of a run as its event log holds them, for the summary and the headless
// command: each box's title and text as the log writes them (escaped), and the answer.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"

namespace sim {

struct LoggedBox {
  std::string title;   // as logged: \n, \", \\ and \xHH escapes, one line of ASCII
  std::string text;    // as logged
  std::string answer;  // "ok", "cancel" or "none"
};

// The box entries of `log`, in the order they opened.
std::vector<LoggedBox> logged_boxes(const std::vector<LogEntry>& log);

}  // namespace sim
