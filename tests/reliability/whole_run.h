// One whole run of the calibrator over the simulated tablet, fed one event at a time by the
// caller, who sees the run record each time the queue is idle, optionally with its registry calls
// and its meetings with the user and the driver in one timeline; and the checks of the order of
// what a run did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/session/pen_script.h"
#include "platform/sim/shell/sim_shell.h"

namespace reliability {

// Hands the run its next event (through the sim:: script event calls) whenever the queue is
// idle; false when nothing is left.
class EventFeed {
 public:
  virtual bool next(const core::CalibrationState& state) = 0;

 protected:
  ~EventFeed() = default;
};

// Plays a pen script.
class ScriptFeed final : public EventFeed {
 public:
  explicit ScriptFeed(const sim::PenScript& script) : player_(script) {}
  bool next(const core::CalibrationState&) override { return player_.deliver_next(); }

 private:
  sim::ScriptPlayer player_;
};

struct RunSetup {
  std::int32_t screen_width = 1024;
  std::int32_t screen_height = 600;
  bool driver_refuses = false;
  bool record_timeline = false;  // fill RunOutcome::timeline
};

// One thing a run did, in the order it happened: a registry port call, a message box opening, or
// the parameters reaching the control library, the last two placed between the registry calls
// made before and after them.
struct TimelineEntry {
  enum class Kind { REGISTRY_CALL, BOX_OPENED, PARAMETERS_PUSHED };
  Kind kind = Kind::REGISTRY_CALL;
  sim::RegCall call;      // REGISTRY_CALL
  std::string box_title;  // BOX_OPENED
};

struct RunOutcome {
  bool quit = false;  // the program quit by itself (not starved, no script error)
  std::int32_t exit_code = -1;
  std::vector<std::string> log;  // the event log, "exit CODE" last when the program quit
  std::vector<sim::BoxRecord> boxes;
  std::vector<TimelineEntry> timeline;  // with RunSetup::record_timeline
};

// Resets the simulated shell, sizes the screen and runs the calibrator once over the registry as
// the caller left it. The font is the canvas's default, loaded once per process.
RunOutcome run_calibrator(core::Application& app, const RunSetup& setup, EventFeed& feed);

// Checks the control library calls in `log`: TOUCH_CTL_BEGIN first when the device was found,
// TOUCH_CTL_END before the question (after its answer in a run whose touches were tested against
// the default calibration, `question_in_calibration_mode`), one parameter push only after a
// confirmed question, and TOUCH_CTL_END at exit when the program quit. Empty when sound, else
// what is wrong.
std::string check_driver_calls(const std::vector<std::string>& log, bool quit,
                               bool question_in_calibration_mode);

// Checks the timeline of a run: the machine part of the registry is written only once the
// question is up, and the parameters reach the driver only once the write-back has ended, that
// is after the last registry call of the run. Empty when sound, else what is wrong.
std::string check_timeline(const std::vector<TimelineEntry>& timeline);

// The registry calls of a timeline, in order.
std::vector<sim::RegCall> registry_calls(const std::vector<TimelineEntry>& timeline);

// The event log line of the answered question.
std::string question_line(bool confirmed);

}  // namespace reliability
