// One whole run of the calibrator over the simulated tablet: set-up from the options, the pen
// script as the shell's event source, and the outcome read back from the shell and the log.
#include "platform/sim/session/sim_session.h"

#include <utility>

#include "app/calibrator_main.h"
#include "platform/sim/event_log/event_log.h"
#include "platform/sim/files/whole_file.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/simulated_driver.h"
#include "platform/sim/touch_library/sim_touch_library.h"

namespace sim {

Session::Session(const SessionOptions& options) {
  shell_reset();
  screen().resize(options.screen_width, options.screen_height);
  set_driver_refuses(options.driver_refuses);
  reset_driver(nullptr);
  sim::set_box_touch_hook(&box_answer_of_touch);
  set_window_creation_fails(options.fail_window_creation);
  set_buttons_swapped(options.swapped_buttons);
  set_command_line(options.program_arguments);
  if (options.another_instance_running || options.another_instance_starting) {
    set_foreign_claim(core::kInstanceName);
  }
  if (options.another_instance_running) {
    set_foreign_window(core::kWindowClassName, core::kWindowTitle);
  }
  // Only switched on: a refusal the caller set up on the registry stays in force.
  if (options.read_only_machine_keys) {
    registry().set_machine_read_only(true);
  }
  if (options.limited_machine_keys) {
    registry().grant_machine_keys_only(platform::REG_ACCESS_READ | platform::REG_ACCESS_SET_VALUE);
  }
}

bool Session::load_script(const std::string& text, const std::string& source_name,
                          std::string* error) {
  return parse_pen_script(text, source_name, &script_, error);
}

bool Session::load_script_file(const std::string& path, std::string* error) {
  std::string text;
  return read_whole_file(path, &text, error) && load_script(text, path, error);
}

void Session::set_box_hook(std::function<void(const BoxRecord&)> hook) {
  sim::set_box_hook(std::move(hook));
}

const std::vector<BoxRecord>& Session::boxes() const {
  return sim::boxes();
}

namespace {

// The source the shell asks: the idle hook first, then the source the run was given.
struct IdleSource {
  const std::function<void()>* hook;
  EventSource source;
  void* context;

  static bool deliver(void* self) {
    const IdleSource& idle = *static_cast<const IdleSource*>(self);
    if (*idle.hook) {
      (*idle.hook)();
    }
    return idle.source(idle.context);
  }
};

}  // namespace

int Session::run() {
  ScriptPlayer player(script_);
  // A box of the window's creation opens before the loop asks for the first event.
  player.queue_leading_box_events();
  return run_from(&ScriptPlayer::deliver, &player, &player);
}

int Session::run(EventSource source, void* context) {
  return run_from(source, context, nullptr);
}

int Session::run_from(EventSource source, void* context, const ScriptPlayer* player) {
  IdleSource idle{&idle_hook_, source, context};
  // The registry is set up by now: the driver starts from what the device keys hold.
  start_driver_from_device_keys();
  set_event_source(&IdleSource::deliver, &idle);
  const std::int32_t exit_code = core::calibrator_main(app_);
  set_event_source(nullptr, nullptr);

  int status = exit_code;
  switch (halt()) {
    case Halt::STARVED:
      starved_ = true;
      status = kExitStarved;
      break;
    case Halt::SCRIPT_ERROR: {
      const ScriptEvent* event = player != nullptr ? player->last_delivered() : nullptr;
      error_ = script_.source_name + ":" + std::to_string(event != nullptr ? event->line : 0) +
               ": " + halt_message();
      status = kExitScriptError;
      break;
    }
    case Halt::NONE:
      event_log().record_exit(exit_code);
      break;
  }
  log_ = event_log().lines();
  log_entries_ = event_log().entries();
  return status;
}

}  // namespace sim
