// The touch driver's control calls, over the control library port.
#include "driver/touch_control.h"

#include "platform/touch_library.h"

namespace core {

std::int32_t touch_control(platform::TouchControlCode code) {
  return platform::touch_library_control(code);
}

void touch_push_parameters(const DriverCalibration& calibration) {
  const DriverCalibration& c = calibration;
  // The library's result is defined to carry nothing; it is dropped on purpose.
  (void)platform::touch_library_param(c.x_max, c.x_min, c.x_offset, c.y_max, c.y_min, c.y_offset);
}

}  // namespace core
