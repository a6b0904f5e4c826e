// The simulated driver's calibration, read from the device keys the way the driver keeps them,
// and its placement of the pen through the acceptance test's own transfer model, so that a touch
// lands where the program predicts the driver puts it.
#include "platform/sim/session/simulated_driver.h"

#include <cstddef>

#include "math/normalization.h"
#include "platform/sim/canvas/box_layout.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/touch_library/sim_touch_library.h"
#include "store/loading_rule.h"
#include "store/registry_layout.h"
#include "store/stored_form.h"

namespace sim {

namespace {

// One value of a parameters key read from its stored form. False when it is missing or of a
// length that does not carry it.
bool read_value(const KeyView& parameters, const core::ParameterValue& value, std::int32_t* field) {
  std::uint8_t bytes[4];
  std::size_t length = 0;
  return parameters.value(value.name, bytes, sizeof bytes, &length) &&
         core::read_stored_form(value, bytes, length, field);
}

// The set the instances under one identifier key leave, by the program's loading rule: false
// when they leave none. The range, which the program does not load, is read whole where it is
// four bytes long and zero otherwise.
bool read_identifier(const KeyView& identifier, core::DriverCalibration* out) {
  bool found = false;
  for (std::size_t index = 0; index < identifier.subkey_count(); ++index) {
    const KeyView parameters = identifier.subkey(index).subkey(core::kParametersKeyName);
    if (parameters.value_count() == 0) {
      continue;  // no parameters key, or one without values: passed over as the loader does
    }
    core::DriverCalibration read{};
    std::size_t values_read = 0;
    while (values_read < core::kCalibrationValueCount &&
           read_value(parameters, core::kParameterValues[values_read],
                      &(read.*core::kParameterValues[values_read].field))) {
      ++values_read;
    }
    const core::InstanceEffect effect = core::instance_effect(values_read);
    if (effect != core::INSTANCE_REPLACES_SET) {
      return found && effect == core::INSTANCE_ENDS_WALK;
    }
    for (std::size_t i = core::kCalibrationValueCount;
         i < sizeof core::kParameterValues / sizeof core::kParameterValues[0]; ++i) {
      (void)read_value(parameters, core::kParameterValues[i],
                       &(read.*core::kParameterValues[i].field));
    }
    *out = read;
    found = true;
  }
  return found;
}

}  // namespace

void start_driver_from_device_keys() {
  // Read with the registry's set-up calls: the driver's reading is no call of the program, so it
  // neither counts nor meets a fault a test set up for the program.
  for (const core::DeviceIdentifier& identifier : core::kDeviceIdentifiers) {
    core::DriverCalibration calibration{};
    if (read_identifier(registry().key_view(platform::REG_ROOT_LOCAL_MACHINE, identifier.path),
                        &calibration)) {
      reset_driver(&calibration);
      return;
    }
  }
  reset_driver(nullptr);
}

ScreenPoint driver_places(std::int32_t x, std::int32_t y) {
  const core::DriverCalibration* c = driver_calibration();
  if (driver_in_calibration_mode() || c == nullptr) {
    return ScreenPoint{x, y};
  }
  const core::DriverCalibration applied = core::applied_calibration(*c);
  const std::int32_t w = screen().width();
  const std::int32_t h = screen().height();
  return ScreenPoint{core::predict_applied_position(core::normalize(x, w), w, applied.x_offset,
                                                    applied.x_gain, applied.x_gain_div),
                     core::predict_applied_position(core::normalize(y, h), h, applied.y_offset,
                                                    applied.y_gain, applied.y_gain_div)};
}

std::int32_t box_answer_of_touch(const BoxRecord& box, const BoxTouch& touch) {
  const BoxLayout layout =
      box_layout(screen().width(), screen().height(), box.title, box.text, box.style);
  ScreenPoint panel{touch.x, touch.y};
  if (touch.button != 0) {
    const BoxButton* button = box_button(layout, touch.button);
    if (button == nullptr) {
      return 0;
    }
    // The user aims at the middle of the button as it is shown.
    panel = ScreenPoint{button->rect.x + button->rect.width / 2,
                        button->rect.y + button->rect.height / 2};
  }
  const ScreenPoint placed = driver_places(panel.x, panel.y);
  return box_button_at(layout, placed.x, placed.y);
}

}  // namespace sim
