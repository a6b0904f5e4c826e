// The touch driver's registry layout: the identifier keys in the order they are tried, the ten
// values of a parameters key in reading and writing order, and the parameters key's path.
#include "store/registry_layout.h"

#include <cstring>

namespace core {

const DeviceIdentifier kDeviceIdentifiers[3] = {
    {DEVICE_PNP0F13, "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13"},
    {DEVICE_PNP0F03, "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F03"},
    {DEVICE_PNP0F0B, "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F0B"},
};

const char* identifier_path(std::int32_t device_kind) {
  for (const DeviceIdentifier& identifier : kDeviceIdentifiers) {
    if (identifier.device_kind == device_kind) {
      return identifier.path;
    }
  }
  return nullptr;
}

const ParameterValue kParameterValues[10] = {
    {"VARA_X_offset", &DriverCalibration::x_offset, VALUE_16_BIT},
    {"VARA_X_gain", &DriverCalibration::x_gain, VALUE_16_BIT},
    {"VARA_X_gain_div", &DriverCalibration::x_gain_div, VALUE_16_BIT},
    {"VARA_Y_offset", &DriverCalibration::y_offset, VALUE_16_BIT},
    {"VARA_Y_gain", &DriverCalibration::y_gain, VALUE_16_BIT},
    {"VARA_Y_gain_div", &DriverCalibration::y_gain_div, VALUE_16_BIT},
    {"VARA_X_MAX", &DriverCalibration::x_max, VALUE_32_BIT},
    {"VARA_X_MIN", &DriverCalibration::x_min, VALUE_32_BIT},
    {"VARA_Y_MAX", &DriverCalibration::y_max, VALUE_32_BIT},
    {"VARA_Y_MIN", &DriverCalibration::y_min, VALUE_32_BIT},
};

const char kParametersKeyName[] = "Device Parameters";

bool parameters_key_path(char (&path)[kKeyPathCapacity], const char* id_path,
                         const char* instance_name) {
  const std::size_t id_length = std::strlen(id_path);
  const std::size_t name_length = std::strlen(instance_name);
  const std::size_t suffix_length = sizeof kParametersKeyName - 1;
  // An instance name too long for the buffer is refused whole: a cut path could name some other
  // key of the machine.
  if (id_length + 1 + name_length + 1 + suffix_length + 1 > kKeyPathCapacity) {
    path[0] = '\0';
    return false;
  }
  char* end = path;
  std::memcpy(end, id_path, id_length);
  end += id_length;
  *end++ = '\\';
  std::memcpy(end, instance_name, name_length);
  end += name_length;
  *end++ = '\\';
  std::memcpy(end, kParametersKeyName, suffix_length + 1);
  return true;
}

}  // namespace core
