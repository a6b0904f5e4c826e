// The touch driver's control calls, over the control library port.
#include "driver/touch_control.h"

#include "platform/touch_library.h"

std::int32_t touch_control(TouchControlCode code) {
  return platform::touch_library_control(code);
}

void touch_push_parameters(const CalibrationState& state) {
  // The library's result is defined to carry nothing; it is dropped on purpose.
  (void)platform::touch_library_param(state.x_max, state.x_min, state.x_offset, state.y_max,
                                      state.y_min, state.y_offset);
}
