// The acceptance test of a touch: normalise, predict under the calibration the run tests against
// (acceptance_values), compare with the cross, axis by axis, keeping what was examined for the
// range derivation.
#include "calibration/touch_acceptance.h"

#include "calibration/acceptance_calibration.h"
#include "math/normalization.h"

std::int32_t normalize_x(const CalibrationState& state, std::int32_t x) {
  return normalize(x, state.screen_width);
}

std::int32_t normalize_y(const CalibrationState& state, std::int32_t y) {
  return normalize(y, state.screen_height);
}

TouchTest test_touch(CalibrationState& state, std::int32_t x, std::int32_t y) {
  const bool waiting = is_waiting_step(state.step);
  const std::int32_t corner = corner_of(state.step);
  const DriverCalibration& c = acceptance_values(state);
  TouchTest result{0, 0, 0};

  // The corner records are written before the test decides: the range derivation extrapolates
  // from what was last examined, passed or not.
  result.normalized_x = normalize_x(state, x);
  if (waiting) {
    state.corner_last_x[corner] = result.normalized_x;
  }
  if (!within_accept_window(predict_stored_position(result.normalized_x, state.screen_width,
                                                    c.x_offset, c.x_gain, c.x_gain_div),
                            state.target_x)) {
    return result;
  }

  result.normalized_y = normalize_y(state, y);
  if (waiting) {
    state.corner_last_y[corner] = result.normalized_y;
  }
  result.accepted =
      within_accept_window(predict_stored_position(result.normalized_y, state.screen_height,
                                                   c.y_offset, c.y_gain, c.y_gain_div),
                           state.target_y)
          ? 1
          : 0;
  return result;
}

std::int32_t accept_touch(CalibrationState& state, std::int32_t x, std::int32_t y) {
  return test_touch(state, x, y).accepted;
}
