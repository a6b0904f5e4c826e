// Reading the verdict off the event log's entries: the driver's answer to entering calibration
// mode, the error boxes and the parameter push; and naming the step an unfinished run waits in.
#include "platform/sim/report/run_verdict.h"

#include "calibration/user_texts.h"
#include "platform/sim/report/run_summary.h"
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

// The boxes whose text the picture's glyphs cannot show, said in words instead.
struct BoxInWords {
  const char* text;
  const char* words;
};
const BoxInWords kBoxesInWords[] = {
    {core::texts::kRotatedScreen,
     "the rotated-screen box, in Korean: the program cannot run while the screen is rotated"},
};

const char* box_in_words(const std::string& text) {
  for (const BoxInWords& box : kBoxesInWords) {
    if (text == box.text) {
      return box.words;
    }
  }
  return nullptr;
}

RunVerdict plain(Verdict verdict, const std::string& line) {
  return RunVerdict{verdict, line, line};
}

// The line for the summary, the box text quoted as the box showed it (the program's texts beyond
// ASCII are Korean, code page 949) and what it was, and for the picture, the box text quoted as
// its own bytes, or in words where its glyphs would be boxes.
RunVerdict with_box(Verdict verdict, const std::string& lead, const std::string& box_text,
                    const std::string& tail) {
  const std::string shown = "\"" + shown_box_text(box_text, CodePage::KOREAN) + "\"";
  const char* words = box_in_words(box_text);
  if (words == nullptr) {
    return RunVerdict{verdict, lead + shown + tail, lead + "\"" + box_text + "\"" + tail};
  }
  return RunVerdict{verdict, lead + shown + " (" + words + ")" + tail, lead + words + tail};
}

}  // namespace

RunVerdict run_verdict(const std::vector<LogEntry>& log, bool taken_away) {
  bool pushed = false;
  std::string error;
  for (const LogEntry& entry : log) {
    if (entry.kind == LogEntry::Kind::CONTROL && entry.values[0] == platform::TOUCH_CTL_BEGIN &&
        entry.values[1] != 0) {
      return plain(Verdict::DRIVER_REFUSED, "driver refused: no calibration mode, nothing stored");
    }
    if (entry.kind == LogEntry::Kind::PARAM) {
      pushed = true;
    }
    if (error.empty() && entry.kind == LogEntry::Kind::BOX && entry.title == "Error") {
      error = first_text_line(entry.text);
    }
  }
  if (error == core::texts::kNotSaved) {
    return with_box(
        Verdict::NOT_SAVED, "not saved: ", error,
        pushed ? "; the driver has the new values, the registry does not" : "; nothing stored");
  }
  if (!error.empty()) {
    return with_box(Verdict::ERROR, "error: ", error,
                    pushed ? "; the driver has the new values" : "; nothing stored");
  }
  if (pushed) {
    return plain(Verdict::STORED,
                 "stored: the new calibration is in the registry and with the driver");
  }
  // The record does not keep which of the system's events it was.
  if (taken_away) {
    return plain(Verdict::TAKEN_AWAY,
                 "taken away by the system: calibration mode ended, nothing stored");
  }
  return plain(Verdict::CANCELLED, "cancelled: nothing stored");
}

std::string describe_step(const core::CalibrationState& state) {
  // The record starts at the first waiting step; only arming the sequence places its cross.
  if (state.step == core::STEP_TOP_LEFT && state.target_x == 0) {
    return "had not shown the first cross yet";
  }
  switch (state.step) {
    case core::STEP_TOP_LEFT:
    case core::STEP_BOTTOM_LEFT:
    case core::STEP_BOTTOM_RIGHT:
    case core::STEP_TOP_RIGHT: {
      const std::string cross = std::string(kCornerNames[core::corner_of(state.step)]) + " cross";
      return state.tracking != 0 ? "had the pen down on the " + cross
                                 : "was waiting for the " + cross;
    }
    case core::STEP_SLIDE_DOWN:
    case core::STEP_SLIDE_RIGHT:
    case core::STEP_SLIDE_UP:
      // A slide step moves the cross to the corner of the waiting step after it.
      return std::string("was sliding to the ") + kCornerNames[core::corner_of(state.step + 1)] +
             " cross";
    case core::STEP_SOLVED:
      return "was solving the calibration";
    case core::STEP_CONFIRMING:
      return "was at the question";
    default:
      return "was in step " + std::to_string(state.step);
  }
}

}  // namespace sim
