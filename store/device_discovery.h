// Finding the touch device's identifier key and loading its stored calibration.
#pragma once

#include "platform/registry.h"
#include "record/calibration_state.h"

namespace core {

// Tries the identifier keys in order; afterwards device_kind is 1, 2 or 3 with the six
// calibration fields from one complete set, or 0.
void discover_device(CalibrationState& state);

// The instance walk under one open identifier key (`id_path` is its path below
// HKEY_LOCAL_MACHINE): loads the six calibration fields, sets device_kind to 1 for a set and back
// to 0 for a broken one.
void load_device_parameters(CalibrationState& state, platform::RegKey id_key, const char* id_path);

}  // namespace core
