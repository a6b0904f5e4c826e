// The simulated touch control library: answers every call as a working driver would (or refuses
// calibration mode when told to), keeps the driver's mode and calibration as the calls change
// them, and writes each call to the event log.
#include "platform/touch_library.h"

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/touch_library/sim_touch_library.h"

namespace sim {

namespace {

bool g_driver_refuses = false;
bool g_calibration_mode = false;
bool g_holds_calibration = false;
core::DriverCalibration g_calibration{};

}  // namespace

void set_driver_refuses(bool refuses) {
  g_driver_refuses = refuses;
}

void reset_driver(const core::DriverCalibration* calibration) {
  g_calibration_mode = false;
  g_holds_calibration = calibration != nullptr;
  g_calibration = calibration != nullptr ? *calibration : core::DriverCalibration{};
}

bool driver_in_calibration_mode() {
  return g_calibration_mode;
}

const core::DriverCalibration* driver_calibration() {
  return g_holds_calibration ? &g_calibration : nullptr;
}

}  // namespace sim

namespace platform {

std::int32_t touch_library_control(std::int32_t code) {
  const std::int32_t result = (code == TOUCH_CTL_BEGIN && sim::g_driver_refuses) ? 1 : 0;
  if (result == 0 && code == TOUCH_CTL_BEGIN) {
    sim::g_calibration_mode = true;
  } else if (code == TOUCH_CTL_END) {
    sim::g_calibration_mode = false;
  }
  sim::event_log().record_control(code, result);
  return result;
}

std::int32_t touch_library_param(std::int32_t x_max, std::int32_t x_min, std::int32_t x_offset,
                                 std::int32_t y_max, std::int32_t y_min, std::int32_t y_offset) {
  if (sim::g_holds_calibration) {
    core::DriverCalibration& c = sim::g_calibration;
    c.x_max = x_max;
    c.x_min = x_min;
    c.x_offset = x_offset;
    c.y_max = y_max;
    c.y_min = y_min;
    c.y_offset = y_offset;
  }
  sim::event_log().record_param(x_max, x_min, x_offset, y_max, y_min, y_offset);
  sim::event_log().run_param_hook();
  return 0;
}

}  // namespace platform
