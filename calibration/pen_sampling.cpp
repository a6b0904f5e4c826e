// The pen handlers: a press on the cross opens a touch, its on-target moves and lift are summed,
// and the lift hands the touch's average to the next paint. Off-target presses and drags raise
// the position-error line. Nothing here draws.
#include "calibration/pen_sampling.h"

#include "calibration/touch_acceptance.h"
#include "math/wrapping.h"

namespace core {

namespace {

// The message's position becomes the record's: every pen message first stores it.
void take_position(CalibrationState& state, platform::PenPosition pen) {
  state.pen_x = pen.x;
  state.pen_y = pen.y;
}

void add_sample(CalibrationState& state) {
  // A long drag must not overflow the sums; they wrap like the rest of the arithmetic.
  state.sum_x = wrap::add(state.sum_x, state.sample_x);
  state.sum_y = wrap::add(state.sum_y, state.sample_y);
  state.sample_count = wrap::add(state.sample_count, 1);
}

void invalidate(platform::WindowHandle window) {
  platform::shell_invalidate(window, false);
}

void invalidate_if_requested(const CalibrationState& state, platform::WindowHandle window) {
  if (state.paint_request != PAINT_NONE) {
    invalidate(window);
  }
}

}  // namespace

void pen_down(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen) {
  // Withdraws a request whose paint has not run yet; that paint still comes, as a plain redraw.
  state.paint_request = PAINT_NONE;
  take_position(state, pen);
  if (!is_waiting_step(state.step)) {
    return;
  }
  if (accept_touch(state) != 0) {
    // The press only opens the touch; its own position is not a sample.
    state.tracking = 1;
    state.sum_x = 0;
    state.sum_y = 0;
    state.sample_count = 0;
  } else {
    state.paint_request = PAINT_POSITION_ERROR;
    invalidate(window);
  }
}

void pen_move(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen) {
  take_position(state, pen);
  if (state.tracking != 0) {
    const TouchTest test = test_touch(state);
    if (test.accepted == 0) {
      // The touch stays open with its sums, so a drag back onto the cross goes on counting.
      state.paint_request = PAINT_POSITION_ERROR;
      invalidate(window);
      return;
    }
    // An accepted test examined both axes, so its normalised position is the sample.
    state.sample_x = test.normalized_x;
    state.sample_y = test.normalized_y;
    add_sample(state);
  }
  invalidate_if_requested(state, window);
}

void pen_up(CalibrationState& state, platform::WindowHandle window, platform::PenPosition pen) {
  take_position(state, pen);
  state.sample_x = normalize_x(state, state.pen_x);
  state.sample_y = normalize_y(state, state.pen_y);
  if (state.tracking != 0) {
    // A lift off the cross adds nothing and raises no error.
    if (accept_touch(state) != 0) {
      add_sample(state);
    }
    if (state.sample_count != 0) {
      state.paint_request = PAINT_ADVANCE;
      state.sample_x = wrap::div(state.sum_x, state.sample_count);
      state.sample_y = wrap::div(state.sum_y, state.sample_count);
    }
    state.tracking = 0;
  }
  invalidate_if_requested(state, window);
}

void drop_touch(CalibrationState& state) {
  state.tracking = 0;
  state.sum_x = 0;
  state.sum_y = 0;
  state.sample_count = 0;
}

}  // namespace core
