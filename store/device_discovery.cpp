// Finding the identifier key that holds the touch driver's parameters and loading the six
// calibration values of its instances into the run record.
#include "store/device_discovery.h"

#include "store/instance_walk.h"
#include "store/loading_rule.h"
#include "store/registry_layout.h"
#include "store/stored_form.h"

namespace core {

namespace {

// Reads one of the six calibration values: all 4 bytes of a fresh buffer offered, the type not
// looked at, the number taken from its stored form. False when the value is missing, longer than
// 4 bytes, or too short to carry the number the layout promises.
bool read_calibration_value(platform::RegKey key, const ParameterValue& value,
                            std::int32_t* field) {
  std::uint8_t buffer[4] = {0, 0, 0, 0};
  std::uint32_t length = sizeof buffer;
  std::uint32_t type = 0;
  return platform::reg_query_value(key, value.name, &type, buffer, &length) == platform::REG_OK &&
         read_stored_form(value, buffer, length, field);
}

// Loads the six calibration values of each instance in turn; a later complete set overwrites an
// earlier one.
class ParameterLoader final : public InstanceVisitor {
 public:
  explicit ParameterLoader(CalibrationState& state) : state_(state) {}

  bool visit(platform::RegKey parameters_key) override {
    std::size_t read = 0;
    while (read < kCalibrationValueCount &&
           read_calibration_value(parameters_key, kParameterValues[read],
                                  &(state_.calibration.*kParameterValues[read].field))) {
      ++read;
    }
    const InstanceEffect effect = instance_effect(read);
    if (effect == INSTANCE_REPLACES_SET) {
      state_.device_kind = DEVICE_PNP0F13;  // "found"; discovery puts in the real kind
      return true;
    }
    if (effect == INSTANCE_VOIDS_SET) {
      state_.device_kind = DEVICE_NONE;
    }
    return false;
  }

 private:
  CalibrationState& state_;
};

}  // namespace

void load_device_parameters(CalibrationState& state, platform::RegKey id_key, const char* id_path) {
  ParameterLoader loader(state);
  // How the walk ended shows in device_kind and the fields; nothing else is needed from it.
  (void)walk_instances(id_key, id_path, kParametersReadRights, loader);
}

void discover_device(CalibrationState& state) {
  for (const DeviceIdentifier& identifier : kDeviceIdentifiers) {
    platform::RegKey id_key = 0;
    if (platform::reg_open_key(platform::REG_ROOT_LOCAL_MACHINE, identifier.path, 0,
                               kIdentifierKeyRights, &id_key) != platform::REG_OK) {
      continue;
    }
    load_device_parameters(state, id_key, identifier.path);
    // The handle is given up either way; a failed close changes nothing that was read.
    (void)platform::reg_close_key(id_key);
    if (state.device_kind != DEVICE_NONE) {
      state.device_kind = identifier.device_kind;
      return;
    }
  }
}

}  // namespace core
