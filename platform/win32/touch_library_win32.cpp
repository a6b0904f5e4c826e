// The touch control library port over Vara_Control.dll. Both functions are bound by name when the
// program loads, through the import library made from vara_control.def; nothing is looked up at
// run time. They take and return 32-bit signed integers, with the C calling convention.
#include "platform/touch_library.h"

extern "C" {
__declspec(dllimport) int __cdecl VARA_Touch_Control(int code);
__declspec(dllimport) int __cdecl VARA_Touch_Param(int x_max, int x_min, int x_offset, int y_max,
                                                   int y_min, int y_offset);
}

static_assert(sizeof(int) == sizeof(std::int32_t), "the library's integers are 32 bits wide");

namespace platform {

std::int32_t touch_library_control(std::int32_t code) {
  return VARA_Touch_Control(code);
}

std::int32_t touch_library_param(std::int32_t x_max, std::int32_t x_min, std::int32_t x_offset,
                                 std::int32_t y_max, std::int32_t y_min, std::int32_t y_offset) {
  return VARA_Touch_Param(x_max, x_min, x_offset, y_max, y_min, y_offset);
}

}  // namespace platform
