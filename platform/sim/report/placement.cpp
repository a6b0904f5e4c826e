// Placing a corner's touch under a calibration with the acceptance test's own reading of it, so
// that the report never shows a position the run did not test against.
#include "platform/sim/report/placement.h"

#include "calibration/acceptance_calibration.h"
#include "math/normalization.h"
#include "store/registry_layout.h"

namespace sim {

PenPoint placed_by(const DriverCalibration& calibration, const CornerTrail& corner,
                   const CalibrationState& state) {
  // The solved record still holds the full signed numbers; the registry keeps their stored form.
  const DriverCalibration stored = stored_calibration(calibration);
  return PenPoint{predict_stored_position(corner.average_x, state.screen_width, stored.x_offset,
                                          stored.x_gain, stored.x_gain_div),
                  predict_stored_position(corner.average_y, state.screen_height, stored.y_offset,
                                          stored.y_gain, stored.y_gain_div)};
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
