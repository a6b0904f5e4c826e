// Where the touch driver keeps its calibration: the identifier keys, the parameters key of each
// instance, and the ten values in their order. The reader and the write-back both walk these
// tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/registry.h"
#include "record/calibration_state.h"

namespace core {

struct DeviceIdentifier {
  std::int32_t device_kind;
  const char* path;  // below HKEY_LOCAL_MACHINE
};

// Tried in this order; the first that yields a set of parameters wins.
extern const DeviceIdentifier kDeviceIdentifiers[3];

// The identifier path of a device kind, or null for DEVICE_NONE or an unknown kind.
const char* identifier_path(std::int32_t device_kind);

// How a value is kept (store/stored_form.h).
enum ValueWidth {
  VALUE_16_BIT,  // read from bytes 0 and 1, written as the low 16 bits zero-extended
  VALUE_32_BIT,  // written as the whole 32-bit pattern, never read by the program
};

struct ParameterValue {
  const char* name;
  std::int32_t DriverCalibration::*field;
  ValueWidth width;
};

// The ten values of a parameters key, in reading and writing order; the first six are read.
extern const ParameterValue kParameterValues[10];
constexpr std::size_t kCalibrationValueCount = 6;

// The rights each key is opened with: those of its calls and no more. An identifier key is asked
// for its information and its instances; a parameters key being read for its information and
// values; one being written also for setting values, which the put-back's deletions need too.
constexpr std::uint32_t kIdentifierKeyRights =
    platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_ENUMERATE_SUB_KEYS;
constexpr std::uint32_t kParametersReadRights = platform::REG_ACCESS_QUERY_VALUE;
constexpr std::uint32_t kParametersWriteRights =
    platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_SET_VALUE;

// Capacities of the buffers of the instance walk, terminators included.
constexpr std::uint32_t kKeyPathCapacity = 260;
constexpr std::uint32_t kClassNameCapacity = 260;
constexpr std::uint32_t kInstanceNameCapacity = 255;

// The name of an instance's subkey that holds its values.
extern const char kParametersKeyName[];

// Composes "<id_path>\<instance_name>\Device Parameters" into `path`. False, with `path` left an
// empty string, when the result does not fit the 260-character buffer.
bool parameters_key_path(char (&path)[kKeyPathCapacity], const char* id_path,
                         const char* instance_name);

}  // namespace core
