// The stand-in window paint hook that the canvas tests register in place of the simulated
// window's.
#include "tests/sim_canvas/window_paint_double.h"

#include "platform/sim/screen/paint_hook.h"

namespace canvas_test {

WindowPaintLog& window_paint_log() {
  static WindowPaintLog log;
  return log;
}

}  // namespace canvas_test

namespace {

sim::ScreenRect begin(platform::WindowHandle window) {
  ++canvas_test::window_paint_log().begun;
  canvas_test::window_paint_log().last_begun = window;
  return canvas_test::window_paint_log().clip;
}

void end(platform::WindowHandle window) {
  ++canvas_test::window_paint_log().ended;
  canvas_test::window_paint_log().last_ended = window;
}

// Registered before any test runs, as the shell registers its own when it creates the window.
const bool g_registered = (sim::set_window_paint_hook({begin, end}), true);

}  // namespace
