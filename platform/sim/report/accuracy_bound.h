// What bounds a stored calibration's accuracy on a screen, in one line for the summary and the
// picture: the solved gain moves in whole hundredths, and every step from a pen position to a
// placed pixel truncates.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct AccuracyBound {
  std::int32_t step_tenths_x;  // how far one hundredth of gain moves the far crosses, in 0.1 px
  std::int32_t step_tenths_y;
  std::int32_t exact_off_x;  // the worst placement of a touch exactly on a cross, in pixels,
  std::int32_t exact_off_y;  // under the calibration solved from such touches, once stored
};

AccuracyBound accuracy_bound(std::int32_t width, std::int32_t height);

// "accuracy on 1024x600: the gain moves in 1 % steps (9.8 px in x, 5.6 px in y across the
// screen); with the truncations even touches exactly on the crosses are placed up to 1 px off
// in y (exactly in x)"; an axis placed exactly is said so, both axes as "placed exactly".
std::string accuracy_line(std::int32_t width, std::int32_t height);

}  // namespace sim
