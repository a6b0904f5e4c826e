// Writing a confirmed calibration into every instance of the device's identifier key.
#pragma once

#include <cstdint>

#include "platform/registry.h"
#include "record/driver_calibration.h"

namespace core {

struct StoreOutcome {
  std::uint32_t instances_written;  // instance keys that now hold all ten new values
  // An instance that holds values, and so should have received the calibration, was not written
  // (refused, failed midway and put back, or not reached because the walk ended early).
  bool incomplete;
};

// Writes the six calibration values and the four range values into the parameters key of every
// instance under `id_key` that holds values. An instance whose write fails midway is put back as
// it was before the walk ends, unless its former values could not be kept (one over 512 bytes, a
// read that failed): it is written all the same, without the put-back.
StoreOutcome store_device_parameters(const DriverCalibration& calibration, platform::RegKey id_key,
                                     const char* id_path);

}  // namespace core
