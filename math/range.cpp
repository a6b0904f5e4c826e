// The range derivation: the normalised positions of the four screen edges, carried out 20 pixels
// beyond the lines through the corners' last examined samples.
#include "math/range.h"

#include <cstdint>

#include "math/wrapping.h"

namespace {

struct Edges {
  std::int32_t max;
  std::int32_t min;
};

// The mean of a line's two records, as a logical shift of their sum.
std::int32_t line_of(std::int32_t a, std::int32_t b) {
  return wrap::shr_u(wrap::add(a, b), 1);
}

// Extrapolates the near line `hi` and the far line `lo` on an axis of S pixels. The second step
// continues from the edge value just found, not from the near line. On a screen of 40 pixels or
// less the divisor is 0, which wrap::udiv takes as a quotient of 0, or negative and so huge as
// unsigned; either way the values stay defined, and the result is reported unsound.
Edges extrapolate(std::int32_t hi, std::int32_t lo, std::int32_t size) {
  const std::int32_t between = wrap::sub(size, 40);
  Edges e{};
  e.max = wrap::add(hi, wrap::udiv(wrap::sub(wrap::mul(20, hi), wrap::mul(20, lo)), between));
  e.min = wrap::sub(lo, wrap::udiv(wrap::sub(wrap::mul(20, e.max), wrap::mul(20, lo)), between));
  return e;
}

// A range needs the lines the right way round (the normalised coordinate falls as the pixel
// grows) and more than the two 20-pixel insets of screen to measure the slope across.
bool is_sound(std::int32_t hi, std::int32_t lo, std::int32_t size) {
  return size > 40 && hi > lo;
}

}  // namespace

RangeStatus derive_range(CalibrationState& state) {
  const std::int32_t left =
      line_of(state.corner_last_x[CORNER_TOP_LEFT], state.corner_last_x[CORNER_BOTTOM_LEFT]);
  const std::int32_t right =
      line_of(state.corner_last_x[CORNER_BOTTOM_RIGHT], state.corner_last_x[CORNER_TOP_RIGHT]);
  const std::int32_t top =
      line_of(state.corner_last_y[CORNER_TOP_LEFT], state.corner_last_y[CORNER_TOP_RIGHT]);
  const std::int32_t bottom =
      line_of(state.corner_last_y[CORNER_BOTTOM_LEFT], state.corner_last_y[CORNER_BOTTOM_RIGHT]);

  const Edges x = extrapolate(left, right, state.screen_width);
  const Edges y = extrapolate(top, bottom, state.screen_height);
  state.x_max = x.max;
  state.x_min = x.min;
  state.y_max = y.max;
  state.y_min = y.min;

  return is_sound(left, right, state.screen_width) && is_sound(top, bottom, state.screen_height)
             ? RANGE_OK
             : RANGE_UNSOUND;
}
