// The range derivation of one axis, over plain integers: the normalised values at its two screen
// edges, extrapolated from the lines through the corners' last examined samples.
#pragma once

#include <cstdint>

namespace core {

struct EdgeRange {
  std::int32_t max;
  std::int32_t min;
};

// The mean of a line's two records, as a logical shift of their sum.
std::int32_t record_line(std::int32_t a, std::int32_t b);

// Carries the near line `hi` and the far line `lo` of an axis of `size` pixels out to its edges,
// 20 pixels beyond each. Defined for every input, sound or not.
EdgeRange extrapolate_edges(std::int32_t hi, std::int32_t lo, std::int32_t size);

// A range needs the lines the right way round (the normalised coordinate falls as the pixel
// grows) and more than the two 20-pixel insets of screen to measure the slope across; otherwise
// the values are not a range and must not be stored or handed to the driver.
bool range_is_sound(std::int32_t hi, std::int32_t lo, std::int32_t size);

// A line's two records must not sum negative as a signed number: the logical shift would make a
// huge line of it (a touch dragged far past the screen before its lift), which then passes as
// the right way round.
bool line_sum_is_sound(std::int32_t a, std::int32_t b);

}  // namespace core
