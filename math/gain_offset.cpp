// The gain and offset solution: fits the transfer model of each axis to the four corner averages,
// putting the near line 20 pixels inside its screen edge and the far line 20 pixels inside the
// opposite one.
#include "math/gain_offset.h"

#include <cstdint>

#include "math/wrapping.h"

namespace {

// The solved divisor: gains are in hundredths beyond unity.
constexpr std::int32_t kGainDiv = 100;

struct Lines {
  std::int32_t near_line;
  std::int32_t far_line;
};

// Each line is the mean of its two corners, halved toward zero.
Lines lines_of(std::int32_t a1, std::int32_t a2, std::int32_t b1, std::int32_t b2) {
  return {wrap::div(wrap::add(a1, a2), 2), wrap::div(wrap::add(b1, b2), 2)};
}

Lines x_lines(const CalibrationState& s) {
  return lines_of(s.corner_avg_x[CORNER_TOP_LEFT], s.corner_avg_x[CORNER_BOTTOM_LEFT],
                  s.corner_avg_x[CORNER_BOTTOM_RIGHT], s.corner_avg_x[CORNER_TOP_RIGHT]);
}

Lines y_lines(const CalibrationState& s) {
  return lines_of(s.corner_avg_y[CORNER_TOP_LEFT], s.corner_avg_y[CORNER_TOP_RIGHT],
                  s.corner_avg_y[CORNER_BOTTOM_LEFT], s.corner_avg_y[CORNER_BOTTOM_RIGHT]);
}

// The normalised coordinate falls as the pixel grows, so a usable axis has its near line above
// its far line.
bool is_sound(Lines lines) {
  return lines.near_line > lines.far_line;
}

// One axis of S pixels. When near equals far the gain's divisor is 0; wrap::udiv then takes the
// quotient as 0, the same value a reversed axis gets from its huge unsigned difference: gain -100,
// offset 20480 / S. Both are reported as degenerate and never form a calibration.
void solve_axis(Lines lines, std::int32_t size, std::int32_t& gain, std::int32_t& gain_div,
                std::int32_t& offset) {
  const std::int32_t span = wrap::div(wrap::mul(wrap::sub(size, 40), 1024), size);
  gain_div = kGainDiv;
  gain =
      wrap::sub(wrap::udiv(wrap::mul(span, 100), wrap::sub(lines.near_line, lines.far_line)), 100);
  offset = wrap::add(wrap::div(20480, size),
                     wrap::udiv(wrap::mul(wrap::add(gain, 100), lines.near_line), 100));
}

}  // namespace

SolveStatus corner_averages_status(const CalibrationState& state) {
  return is_sound(x_lines(state)) && is_sound(y_lines(state)) ? SOLVE_OK : SOLVE_DEGENERATE;
}

SolveStatus solve_gain_offset(CalibrationState& state) {
  solve_axis(x_lines(state), state.screen_width, state.x_gain, state.x_gain_div, state.x_offset);
  solve_axis(y_lines(state), state.screen_height, state.y_gain, state.y_gain_div, state.y_offset);
  return corner_averages_status(state);
}
