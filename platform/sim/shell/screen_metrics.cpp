// The screen metrics, and the rest the program asks of the system around its window: other
// copies' named objects and windows (a running instance) and the cursor's display count.
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/shell_state.h"

namespace platform {

const char* shell_command_line() {
  return sim::shell_state().command_line.c_str();
}

// Named objects' names are compared with their case, as the platform does; a name made once
// exists for every later claim, this program's own included.
bool shell_claim_instance(const char* name) {
  sim::ShellState& s = sim::shell_state();
  for (const std::vector<std::string>* taken : {&s.foreign_claims, &s.claims}) {
    for (const std::string& held : *taken) {
      if (held == name) {
        return false;
      }
    }
  }
  s.claims.emplace_back(name);
  return true;
}

bool shell_instance_held(const char* name) {
  const sim::ShellState& s = sim::shell_state();
  for (const std::vector<std::string>* taken : {&s.foreign_claims, &s.claims}) {
    for (const std::string& held : *taken) {
      if (held == name) {
        return true;
      }
    }
  }
  return false;
}

bool shell_window_exists(const char* class_name, const char* title) {
  const sim::ShellState& s = sim::shell_state();
  if (s.foreign_window && sim::names_match(s.foreign_class, class_name) &&
      sim::names_match(s.foreign_title, title)) {
    return true;
  }
  return s.window.alive && sim::names_match(s.record.class_name, class_name) &&
         sim::names_match(s.record.title, title);
}

std::int32_t shell_show_cursor(bool show) {
  sim::ShellState& s = sim::shell_state();
  s.cursor_count += show ? 1 : -1;
  return s.cursor_count;
}

std::int32_t shell_system_metric(std::int32_t metric) {
  switch (metric) {
    case METRIC_SCREEN_WIDTH:
      return sim::screen().width();
    case METRIC_SCREEN_HEIGHT:
      return sim::screen().height();
    case METRIC_SWAP_BUTTON:
      return sim::shell_state().buttons_swapped ? 1 : 0;
    default:
      return 0;  // the platform's answer for a metric it does not know
  }
}

}  // namespace platform
