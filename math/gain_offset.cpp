// The gain and offset solution: fits the transfer model of an axis to its two lines, putting the
// near line 20 pixels inside its screen edge and the far line 20 pixels inside the opposite one.
#include "math/gain_offset.h"

#include "math/wrapping.h"

namespace core {

namespace {

// The solved divisor: gains are in hundredths beyond unity.
constexpr std::int32_t kGainDiv = 100;

}  // namespace

AxisLines axis_lines(std::int32_t near_a, std::int32_t near_b, std::int32_t far_a,
                     std::int32_t far_b) {
  return {wrap::div(wrap::add(near_a, near_b), 2), wrap::div(wrap::add(far_a, far_b), 2)};
}

bool lines_are_sound(AxisLines lines) {
  return lines.near_line > lines.far_line;
}

// When near equals far the gain's divisor is 0; wrap::udiv then takes the quotient as 0, the same
// value a reversed axis gets from its huge unsigned difference: gain -100, offset 20480 / S. Both
// are unsound lines and never form a calibration.
AxisSolution solve_axis(AxisLines lines, std::int32_t size) {
  const std::int32_t span = wrap::div(wrap::mul(wrap::sub(size, 40), 1024), size);
  AxisSolution solution{};
  solution.gain_div = kGainDiv;
  solution.gain =
      wrap::sub(wrap::udiv(wrap::mul(span, 100), wrap::sub(lines.near_line, lines.far_line)), 100);
  solution.offset =
      wrap::add(wrap::div(20480, size),
                wrap::udiv(wrap::mul(wrap::add(solution.gain, 100), lines.near_line), 100));
  return solution;
}

}  // namespace core
