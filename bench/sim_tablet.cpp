// Brings up the calibration window over the simulated shell, canvas and built-in tablet the way
// start-up does, so that single handlers can be timed on a live window.
#include "bench/sim_tablet.h"

#include "app/calibrator_main.h"
#include "app/window_proc.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/sim_shell.h"

namespace bench {

bool open_sim_tablet(SimTablet* tablet, std::int32_t width, std::int32_t height) {
  using namespace platform;
  sim::shell_reset();
  sim::screen().resize(width, height);
  sim::registry().clear();
  sim::install_builtin_tablet(sim::registry());

  tablet->app = core::Application{};
  if (!shell_register_class({core::kWindowClassName, CLASS_STYLE_HREDRAW | CLASS_STYLE_VREDRAW,
                             core::calibration_window_proc, &tablet->app})) {
    return false;
  }
  tablet->window =
      shell_create_window({core::kWindowClassName, core::kWindowTitle,
                           WINDOW_STYLE_POPUP | WINDOW_STYLE_MAXIMIZE, 0, 0, width, height});
  if (tablet->window == nullptr) {
    return false;
  }
  shell_show_window(tablet->window, SHOW_DEFAULT);
  shell_update_window(tablet->window);  // the first paint: the cross and the prompt
  return true;
}

}  // namespace bench
