// Where a calibration places a corner's recorded touch, as the summary and the picture show it:
// under the calibration the touches were tested against and under the one the run solved; and
// what bounds a stored calibration's accuracy on a screen, in one line for both.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sim/report/run_observer.h"
#include "record/calibration_state.h"

namespace sim {

// Where `calibration` places the corner's recorded average, in pixels, applied as the acceptance
// test applies it once stored (store/stored_form.h): a solved calibration is so placed where the
// next run's acceptance test will place it.
PenPoint placed_by(const core::DriverCalibration& calibration, const CornerTrail& corner,
                   const core::CalibrationState& state);

// The calibration the run's touches were tested against: the one loaded before the run, or the
// default when the run was started to reset or the loaded one left a cross out of reach.
const core::DriverCalibration& tested_calibration(const RunObserver& observer,
                                                  const core::CalibrationState& state);

// What the summary and the picture call tested_calibration: "old" or "default".
const char* tested_calibration_name(const core::CalibrationState& state);

struct AccuracyBound {
  std::int32_t step_tenths_x;  // how far one hundredth of gain moves the far crosses, in 0.1 px
  std::int32_t step_tenths_y;
  std::int32_t exact_off_x;  // the worst placement of a touch exactly on a cross, in pixels,
  std::int32_t exact_off_y;  // under the calibration solved from such touches, once stored
};

AccuracyBound accuracy_bound(std::int32_t width, std::int32_t height);

// "accuracy on 1024x600: the gain moves in 1 % steps (9.8 px in x, 5.6 px in y across the
// screen); with the truncations even touches exactly on the crosses are placed up to 1 px off
// in y (exactly in x)"; an axis placed exactly is said so, both axes as "placed exactly".
std::string accuracy_line(std::int32_t width, std::int32_t height);

}  // namespace sim
