// The driver's ten calibration values, in the units of its registry layout: six that place the
// pen (offset, gain and gain divisor per axis) and four that bound it (the edge range). The
// store reads and writes them, the solution and the range derivation replace them, the driver
// is handed them.
#pragma once

#include <cstdint>

namespace core {

struct DriverCalibration {
  std::int32_t x_offset;
  std::int32_t x_gain;
  std::int32_t x_gain_div;
  std::int32_t y_offset;
  std::int32_t y_gain;
  std::int32_t y_gain_div;
  std::int32_t x_max;
  std::int32_t x_min;
  std::int32_t y_max;
  std::int32_t y_min;
};

}  // namespace core
