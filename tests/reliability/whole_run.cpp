// Running the calibrator over the simulated tablet with a caller's event feed, the timeline of its
// registry calls, boxes and parameter push, and the orders the driver's control library and the
// registry must see their calls in.
#include "tests/reliability/whole_run.h"

#include <utility>

#include "app/calibrator_main.h"
#include "platform/sim/event_log/event_log.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/touch_library/sim_touch_library.h"

namespace reliability {

namespace {

struct FeedContext {
  EventFeed* feed;
  const core::CalibrationState* state;
};

bool deliver(void* context) {
  FeedContext* c = static_cast<FeedContext*>(context);
  return c->feed->next(*c->state);
}

// Collects the timeline of one run: the registry's call log, and each box and push with the
// number of registry calls made before it.
struct TimelineRecorder {
  std::vector<sim::RegCall> calls;
  std::vector<std::pair<std::size_t, TimelineEntry>> marks;

  void mark(TimelineEntry::Kind kind, const std::string& box_title) {
    TimelineEntry entry;
    entry.kind = kind;
    entry.box_title = box_title;
    marks.emplace_back(calls.size(), entry);
  }
  static void on_param(void* self) {
    static_cast<TimelineRecorder*>(self)->mark(TimelineEntry::Kind::PARAMETERS_PUSHED, "");
  }

  std::vector<TimelineEntry> merged() const {
    std::vector<TimelineEntry> timeline;
    std::size_t next_call = 0;
    const auto calls_up_to = [&](std::size_t end) {
      for (; next_call < end; ++next_call) {
        TimelineEntry entry;
        entry.call = calls[next_call];
        timeline.push_back(entry);
      }
    };
    for (const auto& [calls_before, entry] : marks) {
      calls_up_to(calls_before);
      timeline.push_back(entry);
    }
    calls_up_to(calls.size());
    return timeline;
  }
};

bool starts_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::string(prefix).size(), prefix) == 0;
}

}  // namespace

RunOutcome run_calibrator(core::Application& app, const RunSetup& setup, EventFeed& feed) {
  sim::shell_reset();
  sim::screen().resize(setup.screen_width, setup.screen_height);
  sim::set_driver_refuses(setup.driver_refuses);
  FeedContext context{&feed, &app.state};
  sim::set_event_source(&deliver, &context);
  TimelineRecorder recorder;
  if (setup.record_timeline) {
    sim::registry().record_calls(&recorder.calls);
    sim::set_box_hook([&recorder](const sim::BoxRecord& box) {
      recorder.mark(TimelineEntry::Kind::BOX_OPENED, box.title);
    });
    sim::event_log().set_param_hook(&TimelineRecorder::on_param, &recorder);
  }
  const std::int32_t exit_code = core::calibrator_main(app);
  sim::set_event_source(nullptr, nullptr);
  if (setup.record_timeline) {
    sim::registry().record_calls(nullptr);
    sim::set_box_hook(nullptr);
    sim::event_log().set_param_hook(nullptr, nullptr);
  }

  RunOutcome outcome;
  outcome.quit = sim::halt() == sim::Halt::NONE;
  if (outcome.quit) {
    outcome.exit_code = exit_code;
    sim::event_log().record_exit(exit_code);
  }
  outcome.log = sim::event_log().lines();
  outcome.boxes = sim::boxes();
  if (setup.record_timeline) {
    outcome.timeline = recorder.merged();
  }
  return outcome;
}

std::vector<sim::RegCall> registry_calls(const std::vector<TimelineEntry>& timeline) {
  std::vector<sim::RegCall> calls;
  for (const TimelineEntry& entry : timeline) {
    if (entry.kind == TimelineEntry::Kind::REGISTRY_CALL) {
      calls.push_back(entry.call);
    }
  }
  return calls;
}

std::string check_timeline(const std::vector<TimelineEntry>& timeline) {
  bool question_up = false;
  bool pushed = false;
  std::size_t registry_call = 0;
  for (const TimelineEntry& entry : timeline) {
    switch (entry.kind) {
      case TimelineEntry::Kind::BOX_OPENED:
        question_up = question_up || entry.box_title == "Calib. done";
        break;
      case TimelineEntry::Kind::PARAMETERS_PUSHED:
        pushed = true;
        break;
      case TimelineEntry::Kind::REGISTRY_CALL:
        ++registry_call;
        if (pushed) {
          return "registry call " + std::to_string(registry_call) + " (" + entry.call.path +
                 ") came after the parameters were pushed, before the write-back had ended";
        }
        if (entry.call.operation == sim::RegOperation::SET_VALUE &&
            entry.call.root == platform::REG_ROOT_LOCAL_MACHINE && !question_up) {
          return "registry call " + std::to_string(registry_call) + " wrote " + entry.call.path +
                 " [" + entry.call.value_name + "] before the question was asked";
        }
        break;
    }
  }
  return "";
}

std::string question_line(bool confirmed) {
  return std::string("box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> ") +
         (confirmed ? "ok" : "cancel");
}

std::string check_driver_calls(const std::vector<std::string>& log, bool quit,
                               bool question_in_calibration_mode) {
  // The driver's calls with the question between them, in log order.
  std::vector<std::string> calls;
  int questions = 0;
  for (const std::string& line : log) {
    if (starts_with(line, "control ") || starts_with(line, "param ")) {
      calls.push_back(line);
    } else if (line == question_line(true) || line == question_line(false)) {
      ++questions;
      calls.push_back(line == question_line(true) ? "?ok" : "?cancel");
    }
  }
  if (questions > 1) {
    return "the question was asked twice";
  }
  const std::string begin_ok = "control 163 -> 0";
  const std::string end = "control 162 -> 0";
  std::size_t i = 0;
  auto at = [&](std::size_t k) -> const std::string& {
    static const std::string none;
    return k < calls.size() ? calls[k] : none;
  };
  // Run start: the begin, refused or not, when the device was found.
  bool begun = false;
  if (starts_with(at(i), "control 163 -> ")) {
    begun = at(i) == begin_ok;
    ++i;
  }
  // After the fourth corner: the end of calibration mode, then the question (unless the touches
  // gave nothing to ask about), then the push if the user confirmed. A question answered in
  // calibration mode comes before that end; touches that gave nothing to ask about still end it
  // at once.
  if (begun && question_in_calibration_mode && !at(i).empty() && at(i)[0] == '?' &&
      at(i + 1) == end) {
    const bool confirmed = at(i) == "?ok";
    i += 2;
    if (starts_with(at(i), "param ")) {
      if (!confirmed) {
        return "parameters pushed after a cancelled question";
      }
      ++i;
    }
  } else if (begun && at(i) == end && i + 1 < calls.size()) {
    ++i;
    if (at(i)[0] == '?') {
      if (question_in_calibration_mode) {
        return "calibration mode ended before a question the pen must answer in it";
      }
      const bool confirmed = at(i) == "?ok";
      ++i;
      if (starts_with(at(i), "param ")) {
        if (!confirmed) {
          return "parameters pushed after a cancelled question";
        }
        ++i;
      }
    }
  }
  if (quit) {
    if (at(i) != end) {
      return "no TOUCH_CTL_END at exit (call " + std::to_string(i + 1) + " is '" + at(i) + "')";
    }
    ++i;
  }
  if (i != calls.size()) {
    return "unexpected driver call '" + at(i) + "' at position " + std::to_string(i + 1);
  }
  return "";
}

}  // namespace reliability
