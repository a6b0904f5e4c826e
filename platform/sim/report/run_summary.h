// The few lines the simulator prints after a run: the device key, the calibration before and
// after, what the driver was given, each corner's touch against its cross, the accuracy bound and
// every box the run raised with its answer, as the event log holds them.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/run_observer.h"
#include "record/calibration_state.h"

namespace sim {

// `log` is the run's event log; `registry` the simulated registry after the run.
std::string run_summary(const RunObserver& observer, const core::CalibrationState& state,
                        const std::vector<LogEntry>& log, const Registry& registry);

// The summary's last line: how the run ended (stored, cancelled, taken away, driver refused, not
// saved, error), or, when `unfinished_step` is not empty ("was waiting for the top-left cross"),
// that the script ran out first. `state` is the record after the run.
std::string run_outcome_line(const core::CalibrationState& state, const std::vector<LogEntry>& log,
                             const std::string& unfinished_step);

// Corner names as the summary and the picture print them, by corner index.
extern const char* const kCornerNames[core::kCornerCount];

// The mean of the corner's kept samples, truncated toward zero; the cross when there are none.
PenPoint mean_position(const CornerTrail& corner);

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
