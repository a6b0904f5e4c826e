// The acceptance test of a touch: normalise, predict under the calibration the run tests against
// (acceptance_values) as the driver applies it, compare with the cross, axis by axis, keeping the
// last position that passed for the range derivation.
#include "calibration/touch_acceptance.h"

#include "calibration/acceptance_calibration.h"
#include "math/normalization.h"
#include "store/stored_form.h"

std::int32_t normalize_x(const CalibrationState& state, std::int32_t x) {
  return normalize(x, state.screen_width);
}

std::int32_t normalize_y(const CalibrationState& state, std::int32_t y) {
  return normalize(y, state.screen_height);
}

TouchTest test_touch(CalibrationState& state) {
  const DriverCalibration& c = acceptance_values(state);
  TouchTest result{0, 0, 0};

  result.normalized_x = normalize_x(state, state.pen_x);
  if (!within_accept_window(
          predict_applied_position(result.normalized_x, state.screen_width, c.x_offset,
                                   applied_gain(c.x_gain), c.x_gain_div),
          state.target_x)) {
    return result;
  }

  result.normalized_y = normalize_y(state, state.pen_y);
  if (!within_accept_window(
          predict_applied_position(result.normalized_y, state.screen_height, c.y_offset,
                                   applied_gain(c.y_gain), c.y_gain_div),
          state.target_y)) {
    return result;
  }
  result.accepted = 1;
  // The range derivation extrapolates the screen edges from these records, so they keep only
  // positions on the cross: a refused press or a lift dragged away must not move an edge. Every
  // taken touch opens with an accepted press, which overwrites whatever an earlier touch left.
  if (is_waiting_step(state.step)) {
    const std::int32_t corner = corner_of(state.step);
    state.corner_last_x[corner] = result.normalized_x;
    state.corner_last_y[corner] = result.normalized_y;
  }
  return result;
}

std::int32_t accept_touch(CalibrationState& state) {
  return test_touch(state).accepted;
}
