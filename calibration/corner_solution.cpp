// The solution and the range over the run record: the left corners make the near line of x and
// the right ones its far line, the top corners the near line of y and the bottom ones its far
// line; the range carries each axis's lines of last examined samples out to its edges.
#include "calibration/corner_solution.h"

#include "math/gain_offset.h"
#include "math/range.h"

namespace core {

namespace {

AxisLines x_lines(const CalibrationState& s) {
  return axis_lines(s.corner_avg_x[CORNER_TOP_LEFT], s.corner_avg_x[CORNER_BOTTOM_LEFT],
                    s.corner_avg_x[CORNER_BOTTOM_RIGHT], s.corner_avg_x[CORNER_TOP_RIGHT]);
}

AxisLines y_lines(const CalibrationState& s) {
  return axis_lines(s.corner_avg_y[CORNER_TOP_LEFT], s.corner_avg_y[CORNER_TOP_RIGHT],
                    s.corner_avg_y[CORNER_BOTTOM_LEFT], s.corner_avg_y[CORNER_BOTTOM_RIGHT]);
}

}  // namespace

SolveStatus corner_averages_status(const CalibrationState& state) {
  return lines_are_sound(x_lines(state)) && lines_are_sound(y_lines(state)) ? SOLVE_OK
                                                                            : SOLVE_UNSOUND;
}

SolveStatus solve_gain_offset(CalibrationState& state) {
  DriverCalibration& c = state.calibration;
  const AxisSolution x = solve_axis(x_lines(state), state.screen_width);
  c.x_offset = x.offset;
  c.x_gain = x.gain;
  c.x_gain_div = x.gain_div;
  const AxisSolution y = solve_axis(y_lines(state), state.screen_height);
  c.y_offset = y.offset;
  c.y_gain = y.gain;
  c.y_gain_div = y.gain_div;
  return corner_averages_status(state);
}

RangeStatus derive_range(CalibrationState& state) {
  const std::int32_t left =
      record_line(state.corner_last_x[CORNER_TOP_LEFT], state.corner_last_x[CORNER_BOTTOM_LEFT]);
  const std::int32_t right =
      record_line(state.corner_last_x[CORNER_BOTTOM_RIGHT], state.corner_last_x[CORNER_TOP_RIGHT]);
  const std::int32_t top =
      record_line(state.corner_last_y[CORNER_TOP_LEFT], state.corner_last_y[CORNER_TOP_RIGHT]);
  const std::int32_t bottom = record_line(state.corner_last_y[CORNER_BOTTOM_LEFT],
                                          state.corner_last_y[CORNER_BOTTOM_RIGHT]);

  const EdgeRange x = extrapolate_edges(left, right, state.screen_width);
  const EdgeRange y = extrapolate_edges(top, bottom, state.screen_height);
  DriverCalibration& c = state.calibration;
  c.x_max = x.max;
  c.x_min = x.min;
  c.y_max = y.max;
  c.y_min = y.min;

  const std::int32_t* const last_x = state.corner_last_x;
  const std::int32_t* const last_y = state.corner_last_y;
  const bool sums_sound =
      line_sum_is_sound(last_x[CORNER_TOP_LEFT], last_x[CORNER_BOTTOM_LEFT]) &&
      line_sum_is_sound(last_x[CORNER_BOTTOM_RIGHT], last_x[CORNER_TOP_RIGHT]) &&
      line_sum_is_sound(last_y[CORNER_TOP_LEFT], last_y[CORNER_TOP_RIGHT]) &&
      line_sum_is_sound(last_y[CORNER_BOTTOM_LEFT], last_y[CORNER_BOTTOM_RIGHT]);
  return sums_sound && range_is_sound(left, right, state.screen_width) &&
                 range_is_sound(top, bottom, state.screen_height)
             ? RANGE_OK
             : RANGE_UNSOUND;
}

}  // namespace core
