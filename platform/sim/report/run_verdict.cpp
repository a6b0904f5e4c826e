// Reading the verdict off the event log: the driver's answer to entering calibration mode, the
// error boxes and the parameter push.
#include "platform/sim/report/run_verdict.h"

#include "calibration/user_texts.h"

namespace sim {

namespace {

constexpr char kBeginRefusedPrefix[] = "control 163 -> ";  // TOUCH_CTL_BEGIN's answer
constexpr char kErrorBoxPrefix[] = "box \"Error\" \"";

// The first line of a logged box text: up to its escaped line break or its closing quote.
std::string first_text_line(const std::string& entry) {
  const std::size_t start = sizeof kErrorBoxPrefix - 1;
  std::size_t end = start;
  while (end < entry.size() && entry[end] != '"' && entry.compare(end, 2, "\\n") != 0) {
    end += entry[end] == '\\' ? 2 : 1;  // an escape is never cut in half
  }
  std::string line = entry.substr(start, end - start);
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line;
}

}  // namespace

RunVerdict run_verdict(const std::vector<std::string>& log) {
  bool pushed = false;
  std::string error;
  for (const std::string& entry : log) {
    if (entry.rfind(kBeginRefusedPrefix, 0) == 0 &&
        entry.compare(sizeof kBeginRefusedPrefix - 1, std::string::npos, "0") != 0) {
      return RunVerdict{Verdict::DRIVER_REFUSED,
                        "driver refused: no calibration mode, nothing stored"};
    }
    if (entry.rfind("param ", 0) == 0) {
      pushed = true;
    }
    if (error.empty() && entry.rfind(kErrorBoxPrefix, 0) == 0) {
      error = first_text_line(entry);
    }
  }
  if (error == texts::kNotSaved) {
    return RunVerdict{Verdict::NOT_SAVED, "not saved: \"" + error + "\"" +
                                              (pushed ? "; the driver has the new values, the "
                                                        "registry does not"
                                                      : "; nothing stored")};
  }
  if (!error.empty()) {
    return RunVerdict{Verdict::ERROR,
                      "error: \"" + error + "\"" +
                          (pushed ? "; the driver has the new values" : "; nothing stored")};
  }
  if (pushed) {
    return RunVerdict{Verdict::STORED,
                      "stored: the new calibration is in the registry and "
                      "with the driver"};
  }
  return RunVerdict{Verdict::CANCELLED, "cancelled: nothing stored"};
}

}  // namespace sim
