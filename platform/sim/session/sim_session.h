// One whole run of the calibrator over the simulated tablet, in process: the options of the
// headless command, a pen script, and afterwards the run record, the event log and the boxes.
// The registry is whatever the caller set up through sim::registry(); the screen is resized to
// the session's size. One session at a time: the simulated platform is process-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "platform/sim/event_log/event_log.h"
#include "platform/sim/session/pen_script.h"
#include "platform/sim/shell/sim_shell.h"

namespace sim {

struct SessionOptions {
  std::int32_t screen_width = 1024;
  std::int32_t screen_height = 600;
  bool driver_refuses = false;          // TOUCH_CTL_BEGIN answers 1
  bool read_only_machine_keys = false;  // HKEY_LOCAL_MACHINE refuses write access
  // HKEY_LOCAL_MACHINE grants reading and setting values and refuses every other right, as a
  // device key that lets administrators set values but not take full control.
  bool limited_machine_keys = false;
  bool another_instance_running = false;   // its claim and its window
  bool another_instance_starting = false;  // its claim only: started with this one, no window yet
  bool fail_window_creation = false;
  // The user swapped the mouse buttons: the pen makes the right button's messages.
  bool swapped_buttons = false;
  // The program's command line after its name, as the Windows program would be given it.
  std::string program_arguments;
};

// Exit status of a run that the script ended before the program quit.
constexpr int kExitStarved = 3;
// Exit status of a script error found while the run went on (e.g. `settle` with a timer that
// never stops); the run was abandoned.
constexpr int kExitScriptError = 2;

class Session {
 public:
  // Resets the simulated shell and event log, sizes the screen (white) and applies the options.
  explicit Session(const SessionOptions& options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Parses a pen script; replaces any script loaded before. False, with
  // "<source_name>:<line>: <what is wrong>" in *error, when a line is malformed.
  bool load_script(const std::string& text, const std::string& source_name, std::string* error);
  bool load_script_file(const std::string& path, std::string* error);

  // Called when a message box opens, before it dispatches a pending paint.
  void set_box_hook(std::function<void(const BoxRecord&)> hook);
  // Called whenever the queue is idle, before the user's next action is asked for: the moment to
  // look at what the last action did to the run record.
  void set_idle_hook(std::function<void()> hook) { idle_hook_ = std::move(hook); }

  // Runs the program once: its exit code when it quit, kExitStarved when the script ran out
  // first (nothing is recorded after that point), kExitScriptError with error() set.
  int run();
  // Runs the program once with `source` in place of the pen script, asked for the user's next
  // action whenever the queue is idle (a window's live input, say). Statuses as run().
  int run(EventSource source, void* context);

  const core::Application& app() const { return app_; }
  // The event log, one line an event: control, param, box and, when the program quit, exit.
  const std::vector<std::string>& log() const { return log_; }
  // The same events as the log holds them, for the report.
  const std::vector<LogEntry>& log_entries() const { return log_entries_; }
  const std::vector<BoxRecord>& boxes() const;
  bool starved() const { return starved_; }
  // "<source_name>:<line>: <what is wrong>" after kExitScriptError.
  const std::string& error() const { return error_; }

 private:
  core::Application app_{};
  std::vector<std::string> log_;
  std::vector<LogEntry> log_entries_;
  std::string error_;
  bool starved_ = false;
  PenScript script_;
  std::function<void()> idle_hook_;

  int run_from(EventSource source, void* context, const ScriptPlayer* player);
};

}  // namespace sim
