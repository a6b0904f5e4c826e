// Choosing the calibration the acceptance test applies. A stored calibration under which no touch
// can meet a cross would refuse every touch of the run, and with it every chance to replace it.
#include "calibration/acceptance_calibration.h"

#include "math/normalization.h"
#include "store/stored_form.h"

namespace {

// True when some pixel 0 .. size - 1 of the axis predicts a position within the window of the
// cross at `target`.
bool axis_reaches(std::int32_t size, std::int32_t target, std::int32_t offset, std::int32_t gain,
                  std::int32_t gain_div) {
  for (std::int32_t p = 0; p < size; ++p) {
    if (within_accept_window(
            predict_applied_position(normalize(p, size), size, offset, gain, gain_div), target)) {
      return true;
    }
  }
  return false;
}

}  // namespace

const DriverCalibration& acceptance_values(std::uint8_t choice, const DriverCalibration& loaded) {
  return choice == ACCEPT_LOADED ? loaded : kDefaultAcceptanceCalibration;
}

const DriverCalibration& acceptance_values(const CalibrationState& state) {
  return acceptance_values(state.acceptance_calibration, state.calibration);
}

bool every_cross_reachable(const CalibrationState& state) {
  const DriverCalibration c = applied_calibration(state.calibration);
  const std::int32_t w = state.screen_width;
  const std::int32_t h = state.screen_height;
  // Each axis has two lines of crosses; a cross passes when both of its axes do, and the axes are
  // tested apart, so four line checks cover the four crosses.
  return axis_reaches(w, kCrossInset, c.x_offset, c.x_gain, c.x_gain_div) &&
         axis_reaches(w, right_cross_x(w), c.x_offset, c.x_gain, c.x_gain_div) &&
         axis_reaches(h, kCrossInset, c.y_offset, c.y_gain, c.y_gain_div) &&
         axis_reaches(h, h - kCrossInset, c.y_offset, c.y_gain, c.y_gain_div);
}

void choose_acceptance_calibration(CalibrationState& state) {
  if (state.acceptance_calibration == ACCEPT_LOADED && !every_cross_reachable(state)) {
    state.acceptance_calibration = ACCEPT_DEFAULT_UNREACHABLE;
  }
}
