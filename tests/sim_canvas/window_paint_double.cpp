// The stand-in for sim::window_begin_paint and sim::window_end_paint that the canvas tests
// link in place of the simulated window.
#include "tests/sim_canvas/window_paint_double.h"

#include "platform/sim/shell/sim_window.h"

namespace canvas_test {

WindowPaintLog& window_paint_log() {
  static WindowPaintLog log;
  return log;
}

}  // namespace canvas_test

namespace sim {

void window_begin_paint(platform::WindowHandle window) {
  ++canvas_test::window_paint_log().begun;
  canvas_test::window_paint_log().last_begun = window;
}

void window_end_paint(platform::WindowHandle window) {
  ++canvas_test::window_paint_log().ended;
  canvas_test::window_paint_log().last_ended = window;
}

}  // namespace sim
