// The form the driver's registry keeps a calibration value in: two bytes, loaded back as 0 to
// 65535. The write-back cuts a value to it; the acceptance test reads a loaded gain of 32768 to
// 65535 as the negative number it was cut from.
#pragma once

#include <cstdint>

// The low 16 bits of `value`, zero-extended: what a written calibration value loads back as (a
// solved gain of -2 comes back as 65534).
constexpr std::int32_t stored_16_bits(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// True when a loaded value is the cut of a negative 16-bit number: 32768 to 65535.
constexpr bool holds_negative_16_bits(std::int32_t loaded) {
  return loaded >= 32768 && loaded <= 65535;
}

// The 16-bit two's-complement number that `value`'s low 16 bits are: 65534 is -2.
constexpr std::int32_t signed_16_bits(std::int32_t value) {
  const std::int32_t low = stored_16_bits(value);
  return low >= 32768 ? low - 65536 : low;
}
static_assert(stored_16_bits(-2) == 65534 && signed_16_bits(stored_16_bits(-2)) == -2 &&
              signed_16_bits(32767) == 32767 && signed_16_bits(32768) == -32768);
