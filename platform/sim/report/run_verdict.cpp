// Reading the verdict off the event log's entries: the driver's answer to entering calibration
// mode, the error boxes and the parameter push.
#include "platform/sim/report/run_verdict.h"

#include "calibration/user_texts.h"
#include "platform/touch_library.h"

namespace sim {

namespace {

// The first line of a box text, without the spaces that pad it.
std::string first_text_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line;
}

// The line for the summary, a box text in it as the log writes it, and for the picture, the
// box text as its own bytes.
RunVerdict verdict_of(Verdict verdict, const std::string& before, const std::string& box_text,
                      const std::string& after) {
  return RunVerdict{verdict, before + escape_log_text(box_text) + after, before + box_text + after};
}

}  // namespace

RunVerdict run_verdict(const std::vector<LogEntry>& log) {
  bool pushed = false;
  std::string error;
  for (const LogEntry& entry : log) {
    if (entry.kind == LogEntry::Kind::CONTROL && entry.values[0] == platform::TOUCH_CTL_BEGIN &&
        entry.values[1] != 0) {
      return verdict_of(Verdict::DRIVER_REFUSED,
                        "driver refused: no calibration mode, nothing stored", "", "");
    }
    if (entry.kind == LogEntry::Kind::PARAM) {
      pushed = true;
    }
    if (error.empty() && entry.kind == LogEntry::Kind::BOX && entry.title == "Error") {
      error = first_text_line(entry.text);
    }
  }
  if (error == texts::kNotSaved) {
    return verdict_of(
        Verdict::NOT_SAVED, "not saved: \"", error,
        pushed ? "\"; the driver has the new values, the registry does not" : "\"; nothing stored");
  }
  if (!error.empty()) {
    return verdict_of(Verdict::ERROR, "error: \"", error,
                      pushed ? "\"; the driver has the new values" : "\"; nothing stored");
  }
  if (pushed) {
    return verdict_of(Verdict::STORED,
                      "stored: the new calibration is in the registry and with the driver", "", "");
  }
  return verdict_of(Verdict::CANCELLED, "cancelled: nothing stored", "", "");
}

}  // namespace sim
