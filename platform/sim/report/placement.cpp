// Placing a corner's touch under a calibration with the acceptance test's own reading of it, so
// that the report never shows a position the run did not test against.
#include "platform/sim/report/placement.h"

#include "calibration/acceptance_calibration.h"
#include "math/normalization.h"
#include "store/stored_form.h"

namespace sim {

PenPoint placed_by(const DriverCalibration& calibration, const CornerTrail& corner,
                   const CalibrationState& state) {
  // The solved record still holds the full signed numbers; the next run applies their stored form.
  const DriverCalibration c = applied_once_stored(calibration);
  return PenPoint{predict_applied_position(corner.average_x, state.screen_width, c.x_offset,
                                           c.x_gain, c.x_gain_div),
                  predict_applied_position(corner.average_y, state.screen_height, c.y_offset,
                                           c.y_gain, c.y_gain_div)};
}

const DriverCalibration& tested_calibration(const RunObserver& observer,
                                            const CalibrationState& state) {
  // The record's calibration is the solved one by now; the observer kept the one loaded.
  return acceptance_values(state.acceptance_calibration, observer.loaded_calibration());
}

const char* tested_calibration_name(const CalibrationState& state) {
  return state.acceptance_calibration == ACCEPT_LOADED ? "old" : "default";
}

}  // namespace sim
