// A stand-in for the simulated window's side of BeginPaint and EndPaint, so the canvas can be
// tested without the shell: it records which window each paint began and ended on, and clips
// each paint to what a test set.
#pragma once

#include "platform/shell.h"
#include "platform/sim/screen/paint_hook.h"

namespace canvas_test {

struct WindowPaintLog {
  int begun = 0;
  int ended = 0;
  platform::WindowHandle last_begun = nullptr;
  platform::WindowHandle last_ended = nullptr;
  sim::ScreenRect clip = sim::kUnclipped;  // what each paint is clipped to
};

WindowPaintLog& window_paint_log();

}  // namespace canvas_test
