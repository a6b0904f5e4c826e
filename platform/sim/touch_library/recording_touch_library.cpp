// The simulated touch control library: answers every call as a working driver would (or refuses
// calibration mode when told to) and writes each call to the event log.
#include "platform/touch_library.h"

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/touch_library/sim_touch_library.h"

namespace sim {

namespace {

bool g_driver_refuses = false;

}  // namespace

void set_driver_refuses(bool refuses) {
  g_driver_refuses = refuses;
}

}  // namespace sim

namespace platform {

std::int32_t touch_library_control(std::int32_t code) {
  const std::int32_t result = (code == TOUCH_CTL_BEGIN && sim::g_driver_refuses) ? 1 : 0;
  sim::event_log().record_control(code, result);
  return result;
}

std::int32_t touch_library_param(std::int32_t x_max, std::int32_t x_min, std::int32_t x_offset,
                                 std::int32_t y_max, std::int32_t y_min, std::int32_t y_offset) {
  sim::event_log().record_param(x_max, x_min, x_offset, y_max, y_min, y_offset);
  sim::event_log().run_param_hook();
  return 0;
}

}  // namespace platform
