// The few lines the simulator prints after a run: the device key it used, the calibration before
// and after, what the driver was given, where each corner's touch landed against its cross, what
// bounds the accuracy on this screen, and every box the run raised with its answer. The command
// adds the files it saved and, last, the run's outcome.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/run_observer.h"
#include "record/calibration_state.h"

namespace sim {

// `log` is the run's event log; `registry` the simulated registry after the run.
std::string run_summary(const RunObserver& observer, const CalibrationState& state,
                        const std::vector<LogEntry>& log, const Registry& registry);

// The summary's last line: how the run ended (stored, cancelled, taken away, driver refused, not
// saved, error), or, when `unfinished_step` is not empty ("was waiting for the top-left cross"),
// that the script ran out first. `state` is the record after the run.
std::string run_outcome_line(const CalibrationState& state, const std::vector<LogEntry>& log,
                             const std::string& unfinished_step);

// Corner names as the summary and the picture print them, by corner index.
extern const char* const kCornerNames[kCornerCount];

// The mean of the corner's kept samples, truncated toward zero; the cross when there are none.
PenPoint mean_position(const CornerTrail& corner);

}  // namespace sim
