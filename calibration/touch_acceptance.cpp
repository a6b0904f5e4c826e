// The acceptance test of a touch: normalise, predict under the calibration the run tests against
// as the driver applies it, compare with the cross, axis by axis, keeping the last position that
// passed; and the fall-back from a stored calibration under which no touch can meet a cross.
#include "calibration/touch_acceptance.h"

#include "math/normalization.h"
#include "store/stored_form.h"

namespace core {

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

}  // namespace core
