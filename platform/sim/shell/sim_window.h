// The simulated window's side of a paint, which the shell registers as the window paint hook
// (platform/sim/screen/paint_hook.h) when it creates the window.
#pragma once

#include "platform/shell.h"
#include "platform/sim/screen/paint_hook.h"

namespace sim {

// BeginPaint's part of the window: validates the update region and, when any invalidation in it
// asked for erase, first sends the erase message to the window's procedure (whose default
// handling whitens the whole region with the class background). Answers the region's bounding
// rectangle on the screen, which the paint is clipped to.
ScreenRect window_begin_paint(platform::WindowHandle window);

// EndPaint's part of the window.
void window_end_paint(platform::WindowHandle window);

}  // namespace sim
