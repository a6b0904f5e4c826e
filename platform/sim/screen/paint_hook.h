// Where the canvas meets the window when a paint begins and ends: the simulated shell registers
// what its window does then (BeginPaint's validation and erase, EndPaint's count), so that the
// canvas port brackets each paint without knowing the shell, and the shell never sees the canvas.
#pragma once

#include <cstdint>

#include "platform/shell.h"

namespace sim {

// A rectangle of the screen, left <= x < right, top <= y < bottom.
struct ScreenRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// What a paint may draw on when nothing limits it: every pixel a 32-bit coordinate can name.
constexpr ScreenRect kUnclipped{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

struct WindowPaintHook {
  // Returns the part of the screen the paint draws on (BeginPaint's clipping to the window's
  // update region); everything else stays as it is.
  ScreenRect (*begin)(platform::WindowHandle window);
  void (*end)(platform::WindowHandle window);
};

// Replaces the hook; a null member is not called.
void set_window_paint_hook(const WindowPaintHook& hook);

// Called by the canvas port at the start and the end of every paint; the start answers the
// paint's clipping, kUnclipped while no hook is set.
ScreenRect window_paint_began(platform::WindowHandle window);
void window_paint_ended(platform::WindowHandle window);

}  // namespace sim
