// The solution over the run record: the left corners make the near line of x and the right ones
// its far line; the top corners the near line of y and the bottom ones its far line.
#include "calibration/corner_solution.h"

#include "math/gain_offset.h"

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
