// The form the driver's registry keeps a calibration value in, and what a value so kept stands
// for, in one header of small functions the callers inline. Only the store knows that the six
// placing values are two bytes wide and that a gain of 32768 to 65535 is a negative one cut to
// them; the rest of the program sees plain numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "record/driver_calibration.h"
#include "store/registry_layout.h"

namespace core {

// What a write-back puts in the registry for `field` as the value `value`: a 16-bit value's low
// 16 bits zero-extended (a solved gain of -2 loads back as 65534), a 32-bit value's whole
// pattern.
constexpr std::int32_t stored_form(const ParameterValue& value, std::int32_t field) {
  return value.width == VALUE_16_BIT
             ? static_cast<std::int32_t>(static_cast<std::uint32_t>(field) & 0xFFFFu)
             : field;
}

// The calibration as a write-back leaves it, each of the ten values in its stored form: a solved
// calibration as the next run loads it.
inline DriverCalibration stored_calibration(const DriverCalibration& calibration) {
  DriverCalibration stored = calibration;
  for (const ParameterValue& value : kParameterValues) {
    stored.*value.field = stored_form(value, calibration.*value.field);
  }
  return stored;
}

// The number `length` bytes of `value` hold, as a load reads them: a 16-bit value from bytes 0
// and 1 of two to four (0 to 65535, bytes 2 and 3 ignored), a 32-bit value from all four. False,
// `field` untouched, when the bytes do not carry the value: a missing byte taken as zero would
// invent a calibration the driver never stored.
inline bool read_stored_form(const ParameterValue& value, const std::uint8_t* bytes,
                             std::size_t length, std::int32_t* field) {
  if (value.width == VALUE_16_BIT) {
    if (length < 2 || length > 4) {
      return false;
    }
    *field = static_cast<std::int32_t>(bytes[0] + 256u * bytes[1]);
    return true;
  }
  if (length != 4) {
    return false;
  }
  *field = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
  return true;
}

// The gain a loaded one stands for, as the driver applies it: 32768 to 65535 is the negative
// number a solution stored as its low 16 bits (65534 is -2), read as unsigned it would be a slope
// of hundreds, which no touch on any cross could meet; any other is the number loaded.
constexpr std::int32_t applied_gain(std::int32_t loaded) {
  return loaded >= 32768 && loaded <= 65535 ? loaded - 65536 : loaded;
}
static_assert(applied_gain(65534) == -2 && applied_gain(32767) == 32767 &&
              applied_gain(32768) == -32768 && applied_gain(65536) == 65536);

// What a loaded calibration stands for, as the driver applies it: each gain by applied_gain,
// every other value the number loaded.
inline DriverCalibration applied_calibration(const DriverCalibration& loaded) {
  DriverCalibration applied = loaded;
  applied.x_gain = applied_gain(loaded.x_gain);
  applied.y_gain = applied_gain(loaded.y_gain);
  return applied;
}

// A calibration as the next run applies it once written: stored, loaded back and applied. A
// solved gain of -2 stays -2, an offset of 70000 becomes 4464.
inline DriverCalibration applied_once_stored(const DriverCalibration& calibration) {
  return applied_calibration(stored_calibration(calibration));
}

}  // namespace core
