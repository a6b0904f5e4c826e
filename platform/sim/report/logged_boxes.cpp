// Reading the box lines back from the event log, and undoing its escapes.
#include "platform/sim/report/logged_boxes.h"

#include <cstddef>

namespace sim {

namespace {

// The quoted text from `at` (just after its opening quote) to its closing quote, escapes kept;
// `at` ends after the closing quote. False when the line ends first.
bool quoted(const std::string& line, std::size_t* at, std::string* text) {
  const std::size_t start = *at;
  std::size_t end = start;
  while (end < line.size() && line[end] != '"') {
    end += line[end] == '\\' ? 2 : 1;  // an escape is never cut in half
  }
  if (end >= line.size()) {
    return false;
  }
  *text = line.substr(start, end - start);
  *at = end + 1;
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<LoggedBox> logged_boxes(const std::vector<std::string>& log) {
  std::vector<LoggedBox> boxes;
  for (const std::string& line : log) {
    if (line.rfind("box \"", 0) != 0) {
      continue;
    }
    LoggedBox box;
    std::size_t at = 5;
    if (!quoted(line, &at, &box.title) || line.compare(at, 2, " \"") != 0) {
      continue;
    }
    at += 2;
    if (!quoted(line, &at, &box.text)) {
      continue;
    }
    const std::size_t arrow = line.find(" -> ", at);
    box.answer = arrow == std::string::npos ? "none" : line.substr(arrow + 4);
    boxes.push_back(box);
  }
  return boxes;
}

std::string unescape_log_text(const std::string& logged) {
  std::string bytes;
  for (std::size_t i = 0; i < logged.size(); ++i) {
    if (logged[i] != '\\' || i + 1 == logged.size()) {
      bytes += logged[i];
      continue;
    }
    const char kind = logged[++i];
    if (kind == 'n') {
      bytes += '\n';
    } else if (kind == 'x' && i + 2 < logged.size() && hex_digit(logged[i + 1]) >= 0 &&
               hex_digit(logged[i + 2]) >= 0) {
      bytes += static_cast<char>(hex_digit(logged[i + 1]) * 16 + hex_digit(logged[i + 2]));
      i += 2;
    } else {
      bytes += kind;  // \\ and \"
    }
  }
  return bytes;
}

}  // namespace sim
