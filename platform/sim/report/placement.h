// Where a calibration places a corner's recorded touch, as the run's summary and picture show it:
// under the calibration the touches were tested against (the "old" one, or the default the run
// fell back to) and under the one the run solved.
#pragma once

#include "platform/sim/report/run_observer.h"
#include "record/calibration_state.h"

namespace sim {

// Where `calibration` places the corner's recorded average, in pixels, applied as the acceptance
// test applies it once stored (store/stored_form.h): a solved calibration is so placed where the
// next run's acceptance test will place it.
PenPoint placed_by(const DriverCalibration& calibration, const CornerTrail& corner,
                   const CalibrationState& state);

// The calibration the run's touches were tested against: the one loaded before the run, or the
// default when the run was started to reset or the loaded one left a cross out of reach.
const DriverCalibration& tested_calibration(const RunObserver& observer,
                                            const CalibrationState& state);

// What the summary and the picture call tested_calibration: "old" or "default".
const char* tested_calibration_name(const CalibrationState& state);

}  // namespace sim
