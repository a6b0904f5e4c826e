// The normalised coordinate, the transfer model of a calibration, and the acceptance test that
// decides whether a pen position lies on the current cross.
#include "math/normalization.h"

#include "math/wrapping.h"

namespace {

// A touch passes within this many pixels of the cross on each axis, both ends inclusive.
constexpr std::int32_t kAcceptWindow = 40;

std::int32_t normalize(std::int32_t p, std::int32_t size) {
  return wrap::sub(1024, wrap::div(wrap::mul(p, 1024), size));
}

bool is_waiting_step(std::int32_t step) {
  return step == STEP_TOP_LEFT || step == STEP_BOTTOM_LEFT || step == STEP_BOTTOM_RIGHT ||
         step == STEP_TOP_RIGHT;
}

bool within_window(std::int32_t predicted, std::int32_t target) {
  return predicted >= wrap::sub(target, kAcceptWindow) &&
         predicted <= wrap::add(target, kAcceptWindow);
}

}  // namespace

std::int32_t normalize_x(const CalibrationState& state, std::int32_t x) {
  return normalize(x, state.screen_width);
}

std::int32_t normalize_y(const CalibrationState& state, std::int32_t y) {
  return normalize(y, state.screen_height);
}

std::int32_t predict_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                              std::int32_t gain, std::int32_t gain_div) {
  // A stored divisor of 0 is a broken calibration; udiv then yields 0, so the gain term drops
  // out and the touch on the cross still passes, letting the user recalibrate.
  const std::int32_t t = wrap::udiv(wrap::mul(gain, n), gain_div);
  const std::int32_t m = wrap::sub(wrap::sub(offset, t), n);
  return wrap::div(wrap::mul(m, size), 1024);
}

std::int32_t accept_touch(CalibrationState& state, std::int32_t x, std::int32_t y) {
  const bool waiting = is_waiting_step(state.step);
  const std::int32_t corner = state.step / 2;

  // The corner records are written before the test decides: the range derivation extrapolates
  // from what was last examined, passed or not.
  const std::int32_t nx = normalize_x(state, x);
  if (waiting) {
    state.corner_last_x[corner] = nx;
  }
  const std::int32_t px =
      predict_position(nx, state.screen_width, state.x_offset, state.x_gain, state.x_gain_div);
  if (!within_window(px, state.target_x)) {
    return 0;
  }

  const std::int32_t ny = normalize_y(state, y);
  if (waiting) {
    state.corner_last_y[corner] = ny;
  }
  const std::int32_t py =
      predict_position(ny, state.screen_height, state.y_offset, state.y_gain, state.y_gain_div);
  return within_window(py, state.target_y) ? 1 : 0;
}
