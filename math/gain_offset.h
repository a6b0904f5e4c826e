// The gain and offset solution of one axis, over plain integers: the transfer model fitted to the
// near and far lines through the corner averages.
#pragma once

#include <cstdint>

namespace core {

// The two lines of an axis in normalised units: the one near the axis's origin edge and the one
// near the opposite edge.
struct AxisLines {
  std::int32_t near_line;
  std::int32_t far_line;
};

// Each line is the mean of its two corner averages, halved toward zero.
AxisLines axis_lines(std::int32_t near_a, std::int32_t near_b, std::int32_t far_a,
                     std::int32_t far_b);

// The normalised coordinate falls as the pixel grows, so a usable axis has its near line above
// its far line; otherwise the averages describe no calibration, and what was solved must not be
// stored or handed to the driver.
bool lines_are_sound(AxisLines lines);

// An axis's three values in the order of DriverCalibration and the registry layout.
struct AxisSolution {
  std::int32_t offset;
  std::int32_t gain;
  std::int32_t gain_div;
};

// The calibration of an axis of `size` pixels that puts the near line 20 pixels inside its edge
// and the far line 20 pixels inside the opposite one. Defined for every input, sound or not.
AxisSolution solve_axis(AxisLines lines, std::int32_t size);

}  // namespace core
