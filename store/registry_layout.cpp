// The touch driver's registry layout: the identifier keys in the order they are tried, the ten
// values of a parameters key in reading and writing order, and the parameters key's path.
#include "store/registry_layout.h"

#include <cstring>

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
    {"VARA_X_offset", &CalibrationState::x_offset, VALUE_16_BIT},
    {"VARA_X_gain", &CalibrationState::x_gain, VALUE_16_BIT},
    {"VARA_X_gain_div", &CalibrationState::x_gain_div, VALUE_16_BIT},
    {"VARA_Y_offset", &CalibrationState::y_offset, VALUE_16_BIT},
    {"VARA_Y_gain", &CalibrationState::y_gain, VALUE_16_BIT},
    {"VARA_Y_gain_div", &CalibrationState::y_gain_div, VALUE_16_BIT},
    {"VARA_X_MAX", &CalibrationState::x_max, VALUE_32_BIT},
    {"VARA_X_MIN", &CalibrationState::x_min, VALUE_32_BIT},
    {"VARA_Y_MAX", &CalibrationState::y_max, VALUE_32_BIT},
    {"VARA_Y_MIN", &CalibrationState::y_min, VALUE_32_BIT},
};

bool parameters_key_path(char (&path)[kKeyPathCapacity], const char* id_path,
                         const char* instance_name) {
  static const char kParametersKeyName[] = "\\Device Parameters";
  const std::size_t id_length = std::strlen(id_path);
  const std::size_t name_length = std::strlen(instance_name);
  const std::size_t suffix_length = sizeof kParametersKeyName - 1;
  // An instance name too long for the buffer is refused whole: a cut path could name some other
  // key of the machine.
  if (id_length + 1 + name_length + suffix_length + 1 > kKeyPathCapacity) {
    path[0] = '\0';
    return false;
  }
  char* end = path;
  std::memcpy(end, id_path, id_length);
  end += id_length;
  *end++ = '\\';
  std::memcpy(end, instance_name, name_length);
  end += name_length;
  std::memcpy(end, kParametersKeyName, suffix_length + 1);
  return true;
}
