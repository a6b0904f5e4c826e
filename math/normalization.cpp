// The normalised coordinate, the transfer model of a calibration, and the window around a cross
// that a predicted position must fall in.
#include "math/normalization.h"

#include "math/wrapping.h"

namespace core {

namespace {

// A touch passes within this many pixels of the cross on each axis, both ends inclusive.
constexpr std::int32_t kAcceptWindow = 40;

}  // namespace

std::int32_t normalize(std::int32_t p, std::int32_t size) {
  return wrap::sub(1024, wrap::div(wrap::mul(p, 1024), size));
}

std::int32_t predict_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                              std::int32_t gain, std::int32_t gain_div) {
  // A stored divisor of 0 is a broken calibration; udiv then yields 0, so the gain term drops
  // out and the touch on the cross still passes, letting the user recalibrate.
  const std::int32_t t = wrap::udiv(wrap::mul(gain, n), gain_div);
  const std::int32_t m = wrap::sub(wrap::sub(offset, t), n);
  return wrap::div(wrap::mul(m, size), 1024);
}

std::int32_t predict_applied_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                                      std::int32_t gain, std::int32_t gain_div) {
  // A negative gain is a slope below unity, as the solution gives it; divided unsigned, its
  // product would be a huge number and the slope one of hundreds.
  const std::int32_t product = wrap::mul(gain, n);
  const std::int32_t t = gain >= 0 ? wrap::udiv(product, gain_div) : wrap::div(product, gain_div);
  const std::int32_t m = wrap::sub(wrap::sub(offset, t), n);
  return wrap::div(wrap::mul(m, size), 1024);
}

bool within_accept_window(std::int32_t predicted, std::int32_t target) {
  return predicted >= wrap::sub(target, kAcceptWindow) &&
         predicted <= wrap::add(target, kAcceptWindow);
}

}  // namespace core
