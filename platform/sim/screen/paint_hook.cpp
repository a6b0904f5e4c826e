// The one registered window paint hook; empty until the shell (or a test's stand-in) sets it.
#include "platform/sim/screen/paint_hook.h"

namespace sim {

namespace {

WindowPaintHook g_hook{nullptr, nullptr};

}  // namespace

void set_window_paint_hook(const WindowPaintHook& hook) {
  g_hook = hook;
}

ScreenRect window_paint_began(platform::WindowHandle window) {
  return g_hook.begin != nullptr ? g_hook.begin(window) : kUnclipped;
}

void window_paint_ended(platform::WindowHandle window) {
  if (g_hook.end != nullptr) {
    g_hook.end(window);
  }
}

}  // namespace sim
