// The range derivation: the normalised positions of an axis's two screen edges, carried out 20
// pixels beyond the lines through the corners' last examined samples.
#include "math/range.h"

#include "math/wrapping.h"

namespace core {

std::int32_t record_line(std::int32_t a, std::int32_t b) {
  return wrap::shr_u(wrap::add(a, b), 1);
}

// The second step continues from the edge value just found, not from the near line. On a screen
// of 40 pixels or less the divisor is 0, which wrap::udiv takes as a quotient of 0, or negative
// and so huge as unsigned; either way the values stay defined, and the range is unsound.
EdgeRange extrapolate_edges(std::int32_t hi, std::int32_t lo, std::int32_t size) {
  const std::int32_t between = wrap::sub(size, 40);
  EdgeRange e{};
  e.max = wrap::add(hi, wrap::udiv(wrap::sub(wrap::mul(20, hi), wrap::mul(20, lo)), between));
  e.min = wrap::sub(lo, wrap::udiv(wrap::sub(wrap::mul(20, e.max), wrap::mul(20, lo)), between));
  return e;
}

bool range_is_sound(std::int32_t hi, std::int32_t lo, std::int32_t size) {
  return size > 40 && hi > lo;
}

bool line_sum_is_sound(std::int32_t a, std::int32_t b) {
  return wrap::add(a, b) >= 0;
}

}  // namespace core
