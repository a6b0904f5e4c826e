// The 32-bit integer operations the calibration arithmetic is written in: two's-complement sums,
// differences and products that wrap, signed division truncating toward zero, unsigned division
// and the logical shift. Every one is defined for every input, so no touch can trap the program.
#pragma once

#include <cstdint>

namespace core {

namespace wrap {

// The low 32 bits as a signed value. Spelt out rather than cast so the result does not rest on
// implementation-defined conversion.
constexpr std::int32_t to_signed(std::uint32_t v) {
  return v <= 0x7FFFFFFFu ? static_cast<std::int32_t>(v) : -static_cast<std::int32_t>(~v) - 1;
}

constexpr std::uint32_t to_unsigned(std::int32_t v) {
  return static_cast<std::uint32_t>(v);
}

constexpr std::int32_t add(std::int32_t a, std::int32_t b) {
  return to_signed(to_unsigned(a) + to_unsigned(b));
}

constexpr std::int32_t sub(std::int32_t a, std::int32_t b) {
  return to_signed(to_unsigned(a) - to_unsigned(b));
}

constexpr std::int32_t mul(std::int32_t a, std::int32_t b) {
  return to_signed(to_unsigned(a) * to_unsigned(b));
}

// a / b, signed, truncating toward zero. The one overflowing quotient, INT32_MIN / -1, wraps to
// INT32_MIN. A zero divisor gives 0: the callers that can meet one (a broken stored calibration,
// an unsound set of touches) treat that quotient as 0 on purpose and say so.
constexpr std::int32_t div(std::int32_t a, std::int32_t b) {
  if (b == 0) {
    return 0;
  }
  if (b == -1) {
    return sub(0, a);
  }
  return a / b;
}

// a /u b: both operands taken as unsigned 32-bit numbers. A zero divisor gives 0, as for div.
constexpr std::int32_t udiv(std::int32_t a, std::int32_t b) {
  if (b == 0) {
    return 0;
  }
  return to_signed(to_unsigned(a) / to_unsigned(b));
}

// a shifted right by `bits` as an unsigned 32-bit number: zeros come in from the top.
constexpr std::int32_t shr_u(std::int32_t a, unsigned bits) {
  return to_signed(to_unsigned(a) >> (bits & 31u));
}

}  // namespace wrap

}  // namespace core
