// Placeholder handlers of the calibration run, in force until the run itself is built: creation
// arms nothing, paints draw nothing, the pen and the timer change nothing.
#include "calibration/confirmation.h"
#include "calibration/corner_sequence.h"
#include "calibration/pen_sampling.h"
#include "calibration/run_start.h"

std::int32_t start_run(CalibrationState&, platform::WindowHandle) { return 0; }
std::uint8_t query_rotation(platform::RegKey) { return ROTATION_UNREADABLE; }
void set_double_click_area() {}
void arm_sequence(CalibrationState&) {}
std::int32_t paint_step(CalibrationState&, platform::WindowHandle window) {
  platform::PaintSession paint;
  platform::canvas_begin_paint(window, &paint);
  platform::canvas_end_paint(window, &paint);
  return 0;
}
std::int32_t slide_tick(CalibrationState&, platform::WindowHandle) { return 0; }
void draw_target(platform::DeviceContext, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t pen_down(CalibrationState&, platform::WindowHandle, std::intptr_t) { return 0; }
std::int32_t pen_move(CalibrationState&, platform::WindowHandle, std::intptr_t) { return 0; }
std::int32_t pen_up(CalibrationState&, platform::WindowHandle, std::intptr_t) { return 0; }
void confirm_and_commit(CalibrationState&, platform::WindowHandle) {}
