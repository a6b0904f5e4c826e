// The message boxes of a run as its event log holds them, for the summary and the headless
// command: each box's title and text as the log writes them (escaped), and the answer; and a
// box text as the box showed it, decoded through the code page's table.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/registry/code_page.h"

namespace sim {

struct LoggedBox {
  std::string title;   // as logged: \n, \", \\ and \xHH escapes, one line of ASCII
  std::string text;    // as logged
  std::string answer;  // "ok", "cancel" or "none"
};

// The box entries of `log`, in the order they opened.
std::vector<LoggedBox> logged_boxes(const std::vector<LogEntry>& log);

// A box text's bytes as the box showed them in `code_page`, in UTF-8 through the same table the
// registry's single-byte calls use; line feed, backslash, quote and other control bytes escaped
// as the log escapes them, so that it stays one line.
std::string shown_box_text(const std::string& bytes, CodePage code_page);

// Whether the text is plain ASCII, shown the same in every code page.
bool is_ascii(const std::string& bytes);

}  // namespace sim
