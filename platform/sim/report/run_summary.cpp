// Composing the summary of a run from what the observer saw, the record after the run, the
// event log's entries (its parameter call and its boxes) and the registry's device key.
#include "platform/sim/report/run_summary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "platform/sim/report/placement.h"
#include "platform/sim/report/run_verdict.h"
#include "store/registry_layout.h"

namespace sim {

const char* const kCornerNames[core::kCornerCount] = {"top-left", "bottom-left", "bottom-right",
                                                      "top-right"};

namespace {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, pattern);
  (void)std::vsnprintf(line, sizeof line, pattern, arguments);  // a long line is cut, not lost
  va_end(arguments);
  return line;
}

// The six values by their registry names, in the layout's order.
std::string calibration_line(const char* label, const core::DriverCalibration& values) {
  std::string line = label;
  for (std::size_t i = 0; i < core::kCalibrationValueCount; ++i) {
    line += format("%s %s %" PRId32, i == 0 ? "" : ",", core::kParameterValues[i].name,
                   values.*core::kParameterValues[i].field);
  }
  return line + "\n";
}

}  // namespace

PenPoint mean_position(const CornerTrail& corner) {
  if (corner.kept == 0) {
    return corner.cross;
  }
  std::int64_t sum_x = 0;
  std::int64_t sum_y = 0;
  for (std::int32_t i = 0; i < corner.kept; ++i) {
    sum_x += corner.points[i].x;
    sum_y += corner.points[i].y;
  }
  return PenPoint{static_cast<std::int32_t>(sum_x / corner.kept),
                  static_cast<std::int32_t>(sum_y / corner.kept)};
}

namespace {

// The device key the run found, with its instances.
std::string device_lines(const core::CalibrationState& state, const Registry& registry) {
  const char* id_path = core::identifier_path(state.device_kind);
  if (id_path == nullptr) {
    return "device key: none found\n";
  }
  std::string text = format("device key: HKEY_LOCAL_MACHINE\\%s", id_path);
  const std::vector<std::string> instances =
      registry.subkeys(platform::REG_ROOT_LOCAL_MACHINE, id_path);
  for (std::size_t i = 0; i < instances.size(); ++i) {
    text +=
        (i == 0 ? (instances.size() == 1 ? " (instance " : " (instances ") : ", ") + instances[i];
  }
  return text + (instances.empty() ? "\n" : ")\n");
}

// The driver's values from the event log's last parameter call; false when there was none.
bool pushed_values(const std::vector<LogEntry>& log, std::int32_t (&v)[6]) {
  bool found = false;
  for (const LogEntry& entry : log) {
    if (entry.kind == LogEntry::Kind::PARAM) {
      found = true;
      std::copy(std::begin(entry.values), std::end(entry.values), std::begin(v));
    }
  }
  return found;
}

// The calibration before, what the touches were tested against, the calibration after and what
// reached the driver.
std::string calibration_lines(const RunObserver& observer, const core::CalibrationState& state,
                              const std::vector<LogEntry>& log) {
  std::string text;
  if (observer.loaded()) {
    text += calibration_line("calibration before:", observer.loaded_calibration());
  }
  // When the touches were not tested against the calibration before, the user should know why.
  if (state.acceptance_calibration == core::ACCEPT_DEFAULT_UNREACHABLE) {
    text +=
        "touches tested against: the default calibration, since the one before leaves a "
        "cross out of reach\n";
  } else if (state.acceptance_calibration == core::ACCEPT_DEFAULT_RESET) {
    text += "touches tested against: the default calibration, as --reset asked\n";
  }
  std::int32_t v[6] = {};
  const bool confirmed = pushed_values(log, v);
  if (state.step >= core::STEP_SOLVED) {
    std::string after = calibration_line("calibration after: ", state.calibration);
    if (!confirmed) {
      after.insert(after.size() - 1, "; not confirmed, so neither stored nor pushed");
    }
    text += after;
  } else {
    text += "calibration after:  not solved; the run ended before the fourth corner was taken\n";
  }
  if (!confirmed) {
    return text + "pushed to the driver: nothing\n";
  }
  return text + format("pushed to the driver: X max %" PRId32 ", min %" PRId32 ", offset %" PRId32
                       "; Y max %" PRId32 ", min %" PRId32 ", offset %" PRId32 "\n",
                       v[0], v[1], v[2], v[3], v[4], v[5]);
}

// One corner: its cross, the samples taken and where each calibration puts their average.
std::string corner_line(const RunObserver& observer, const core::CalibrationState& state,
                        std::int32_t k) {
  const CornerTrail& corner = observer.corner(k);
  if (!corner.reached) {
    return format("%s cross: not reached\n", kCornerNames[k]);
  }
  std::string text = format("%s cross (%" PRId32 ", %" PRId32 "): ", kCornerNames[k],
                            corner.cross.x, corner.cross.y);
  const std::string refused =
      corner.refused == 0
          ? ""
          : format("%" PRId32 " touch%s refused", corner.refused, corner.refused == 1 ? "" : "es");
  if (!corner.taken) {
    return text + "no touch taken" + (refused.empty() ? "" : " (" + refused + ")") + "\n";
  }
  const PenPoint mean = mean_position(corner);
  text += format("%" PRId32 " sample%s around (%" PRId32 ", %" PRId32 "), off by (%+" PRId32
                 ", %+" PRId32 ")",
                 corner.count, corner.count == 1 ? "" : "s", mean.x, mean.y,
                 mean.x - corner.cross.x, mean.y - corner.cross.y);
  if (observer.loaded()) {
    // Under the calibration the touches were tested against: a fallen-back run says so.
    const PenPoint old_place = placed_by(tested_calibration(observer, state), corner, state);
    text += format(state.acceptance_calibration == core::ACCEPT_LOADED
                       ? "; the old calibration puts it at (%" PRId32 ", %" PRId32 ")"
                       : "; the default calibration it was tested against puts it at (%" PRId32
                         ", %" PRId32 ")",
                   old_place.x, old_place.y);
  }
  if (state.step >= core::STEP_SOLVED) {
    const PenPoint new_place = placed_by(state.calibration, corner, state);
    text += format(", the new at (%" PRId32 ", %" PRId32 ")", new_place.x, new_place.y);
  }
  return text + (refused.empty() ? "" : "; " + refused) + "\n";
}

// Every box the run raised, in the order it opened, with its answer. A text beyond ASCII is
// shown as the box showed it in the run's code page, then as its bytes, the exact record.
std::string box_lines(const std::vector<LogEntry>& log, CodePage code_page) {
  std::string text;
  std::size_t number = 0;
  for (const LogEntry& entry : log) {
    if (entry.kind != LogEntry::Kind::BOX) {
      continue;
    }
    text += "box " + std::to_string(++number) + " \"" + escape_log_text(entry.title) + "\": \"";
    if (is_ascii(entry.text)) {
      text += escape_log_text(entry.text) + "\"";
    } else {
      text += shown_box_text(entry.text, code_page) + "\" (bytes \"" + escape_log_text(entry.text) +
              "\")";
    }
    text += std::string(" -> ") + log_answer_word(entry.values[1]) + "\n";
  }
  return number == 0 ? "boxes: none\n" : text;
}

}  // namespace

std::string run_outcome_line(const core::CalibrationState& state, const std::vector<LogEntry>& log,
                             const std::string& unfinished_step) {
  if (!unfinished_step.empty()) {
    return "outcome: unfinished: the script ended while the run " + unfinished_step + "\n";
  }
  return "outcome: " + run_verdict(log, state.run_taken_away != 0).line + "\n";
}

std::string run_summary(const RunObserver& observer, const core::CalibrationState& state,
                        const std::vector<LogEntry>& log, const Registry& registry) {
  std::string text = device_lines(state, registry);
  if (run_verdict(log, state.run_taken_away != 0).verdict == Verdict::DRIVER_REFUSED) {
    text += "the driver refused calibration mode\n";
  }
  text += calibration_lines(observer, state, log);
  bool placed = false;
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    text += corner_line(observer, state, k);
    placed = placed || observer.corner(k).taken;
  }
  // Why a placement above may be a few pixels off even for a good touch.
  if (placed) {
    text += accuracy_line(state.screen_width, state.screen_height) + "\n";
  }
  return text + box_lines(log, registry.code_page());
}

std::vector<LoggedBox> logged_boxes(const std::vector<LogEntry>& log) {
  std::vector<LoggedBox> boxes;
  for (const LogEntry& entry : log) {
    if (entry.kind == LogEntry::Kind::BOX) {
      boxes.push_back(LoggedBox{escape_log_text(entry.title), escape_log_text(entry.text),
                                log_answer_word(entry.values[1])});
    }
  }
  return boxes;
}

std::string shown_box_text(const std::string& bytes, CodePage code_page) {
  std::string shown;
  for (const char c : utf16_to_utf8(ansi_to_utf16(code_page, bytes))) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // The escapes are the log's; a byte of a UTF-8 sequence is the character's.
    shown += byte < 0x80 ? escape_log_text(std::string(1, c)) : std::string(1, c);
  }
  return shown;
}

bool is_ascii(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace sim
