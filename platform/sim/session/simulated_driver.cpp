// The simulated driver's calibration, read from the device keys the way the driver keeps them,
// and its placement of the pen through the acceptance test's own transfer model, so that a touch
// lands where the program predicts the driver puts it.
#include "platform/sim/session/simulated_driver.h"

#include <string>

#include "math/normalization.h"
#include "platform/sim/canvas/box_layout.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/touch_library/sim_touch_library.h"
#include "store/registry_layout.h"
#include "store/stored_form.h"

namespace sim {

namespace {

// The ten values of one parameters key as the driver reads them, each from its stored form; a
// range value that is missing or not 4 bytes long stays 0. False when a calibration value is
// missing or of another length.
bool read_parameters(const std::string& path, DriverCalibration* out) {
  DriverCalibration c{};
  for (std::size_t i = 0; i < sizeof kParameterValues / sizeof kParameterValues[0]; ++i) {
    const ParameterValue& value = kParameterValues[i];
    RegValue held;
    const bool found =
        registry().get_value(platform::REG_ROOT_LOCAL_MACHINE, path, value.name, &held);
    if (!(found &&
          read_stored_form(value, held.data.data(), held.data.size(), &(c.*value.field))) &&
        i < kCalibrationValueCount) {
      return false;
    }
  }
  *out = c;
  return true;
}

}  // namespace

void start_driver_from_device_keys() {
  // Read with the registry's set-up calls: the driver's reading is no call of the program, so it
  // neither counts nor meets a fault a test set up for the program.
  for (const DeviceIdentifier& identifier : kDeviceIdentifiers) {
    bool found = false;
    DriverCalibration calibration{};
    for (const std::string& instance :
         registry().subkeys(platform::REG_ROOT_LOCAL_MACHINE, identifier.path)) {
      char path[kKeyPathCapacity];
      DriverCalibration read{};
      if (parameters_key_path(path, identifier.path, instance.c_str()) &&
          read_parameters(path, &read)) {
        calibration = read;  // as the program's loading, a later complete set wins
        found = true;
      }
    }
    if (found) {
      reset_driver(&calibration);
      return;
    }
  }
  reset_driver(nullptr);
}

ScreenPoint driver_places(std::int32_t x, std::int32_t y) {
  const DriverCalibration* c = driver_calibration();
  if (driver_in_calibration_mode() || c == nullptr) {
    return ScreenPoint{x, y};
  }
  const DriverCalibration applied = applied_calibration(*c);
  const std::int32_t w = screen().width();
  const std::int32_t h = screen().height();
  return ScreenPoint{predict_applied_position(normalize(x, w), w, applied.x_offset, applied.x_gain,
                                              applied.x_gain_div),
                     predict_applied_position(normalize(y, h), h, applied.y_offset, applied.y_gain,
                                              applied.y_gain_div)};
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
