// What a run came to, read from its event log: the new calibration stored, the run cancelled,
// the driver's refusal of calibration mode, the calibration not saved or another error box; and
// where a run a pen script left unfinished stands, in the words of the corner sequence.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"
#include "record/calibration_state.h"

namespace sim {

enum class Verdict {
  STORED,          // the values went to the registry and to the driver
  CANCELLED,       // the user ended the run or answered Cancel: nothing stored
  TAKEN_AWAY,      // the system ended the run (a lock, a suspend, another program...): nothing
                   // stored
  DRIVER_REFUSED,  // the control library refused calibration mode: nothing stored
  NOT_SAVED,       // the driver has the new values, but the registry refused them
  ERROR,           // an error box ended the run
};

struct RunVerdict {
  Verdict verdict = Verdict::CANCELLED;
  // One line for the summary, e.g. "cancelled: nothing stored"; a box text in it is shown as
  // the box showed it, in UTF-8, and one beyond ASCII is said in words too.
  std::string line;
  // The same line for the picture, a box text in it as its own bytes, as the screen draws them,
  // or in words where the glyphs cannot show it (the Korean box).
  std::string drawn;
};

// `taken_away`: the run record says the system took the run away (its `run_taken_away`); the log
// alone reads such a run as cancelled.
RunVerdict run_verdict(const std::vector<LogEntry>& log, bool taken_away);

// The run's step as the end of a sentence about it: "was waiting for the bottom-left cross",
// "was sliding to the top-right cross", "was at the question", ...
std::string describe_step(const core::CalibrationState& state);

}  // namespace sim
