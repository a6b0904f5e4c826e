// Whole confirmed runs with one registry call failing, for every call the run makes: the fault
// fires where it was set, the program survives, tells the driver what it must in the order it
// must, pushes the parameters only after the write-back has ended, and leaves every parameters
// key either as it was or holding exactly the new calibration.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/registry/sim_registry.h"
#include "store/registry_layout.h"
#include "tests/reliability/registry_snapshot.h"
#include "tests/reliability/whole_run.h"
#include "tests/support/caller.h"
#include "tests/support/expected_texts.h"

namespace reliability {
namespace {

// Each corner touched a little off its cross (1024 x 600), so the solved calibration differs from
// the stored identity one and a half-written key would show.
std::string touch_script(bool confirm) {
  std::ostringstream script;
  script << "down 35 30\nup 35 30\nsettle\n"
         << "down 33 570\nup 33 570\nsettle\n"
         << "down 990 575\nup 990 575\nsettle\n"
         << "answer " << (confirm ? "ok" : "cancel") << "\n"
         << "down 992 25\nup 992 25\n";
  return script.str();
}

struct Scenario {
  const char* name;
  bool confirm;
  bool driver_refuses;
  bool mouse_key_missing;
};

// Names the scenario in test listings.
void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

const char* operation_name(sim::RegOperation operation) {
  switch (operation) {
    case sim::RegOperation::OPEN_KEY:
      return "open";
    case sim::RegOperation::QUERY_INFO_KEY:
      return "query info";
    case sim::RegOperation::ENUM_KEY:
      return "enum";
    case sim::RegOperation::QUERY_VALUE:
      return "query value";
    case sim::RegOperation::SET_VALUE:
      return "set value";
    case sim::RegOperation::DELETE_VALUE:
      return "delete value";
    case sim::RegOperation::CLOSE_KEY:
      return "close";
  }
  return "?";
}

bool same_call(const sim::RegCall& a, const sim::RegCall& b) {
  return a.operation == b.operation && a.root == b.root && a.path == b.path &&
         a.value_name == b.value_name;
}

std::string describe(const sim::RegCall& call) {
  std::string text = std::string(operation_name(call.operation)) + " " + call.path;
  if (!call.value_name.empty()) {
    text += " [" + call.value_name + "]";
  }
  return text;
}

// An error box with exactly this text.
bool has_box(const RunOutcome& outcome, const char* text) {
  for (const sim::BoxRecord& box : outcome.boxes) {
    if (box.title == expected::kErrorTitle && box.text == text) {
      return true;
    }
  }
  return false;
}

struct ShownBox {
  const char* title;
  const char* text;
};

// Every box a run may show, title and text whole.
const ShownBox kShownBoxes[] = {
    {expected::kErrorTitle, expected::kRotatedScreen},
    {expected::kErrorTitle, expected::kRegistryNotFound},
    {expected::kErrorTitle, expected::kDriverNotInstalled},
    {expected::kQuestionTitle, expected::kQuestion},
    {expected::kErrorTitle, expected::kTouchesUnusable},
    {expected::kErrorTitle, expected::kRangeUnusable},
    {expected::kErrorTitle, expected::kNotSaved},
};

// The first box whose title and text are none of those above, or null.
const sim::BoxRecord* unknown_box(const RunOutcome& outcome) {
  for (const sim::BoxRecord& box : outcome.boxes) {
    bool known = false;
    for (const ShownBox& shown : kShownBoxes) {
      known = known || (box.title == shown.title && box.text == shown.text);
    }
    if (!known) {
      return &box;
    }
  }
  return nullptr;
}

bool has_line(const RunOutcome& outcome, const std::string& line) {
  for (const std::string& l : outcome.log) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

std::string param_line(const core::CalibrationState& s) {
  std::ostringstream line;
  line << "param " << s.calibration.x_max << " " << s.calibration.x_min << " "
       << s.calibration.x_offset << " " << s.calibration.y_max << " " << s.calibration.y_min << " "
       << s.calibration.y_offset;
  return line.str();
}

class FaultSweepTest : public ::testing::TestWithParam<Scenario> {
 protected:
  void prepare_registry(tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    sim::Registry& registry = sim::registry();
    registry.clear();
    std::string error;
    ASSERT_TRUE(sim::import_reg_file(
        registry, std::string(TC_SOURCE_DIR) + "/tests/reliability/fixtures/three-instances.reg",
        &error))
        << error;
    if (GetParam().mouse_key_missing) {
      ASSERT_TRUE(registry.delete_key(platform::REG_ROOT_CURRENT_USER, "Control Panel\\Mouse"));
    }
  }

  // One run, with the call at `position` failing with `status` (none for position 0); the calls
  // before it are those of `baseline`, so the fault must hit its call there. The calls the run
  // made go to `calls`; what it did wrong goes to the result, empty when sound.
  std::vector<std::string> run_once(std::uint64_t position, platform::RegStatus status,
                                    const std::vector<sim::RegCall>& baseline,
                                    std::vector<sim::RegCall>* calls) {
    const Scenario& scenario = GetParam();
    std::vector<std::string> problems;
    prepare_registry();
    sim::Registry& registry = sim::registry();
    const Snapshot before = take_snapshot(registry);
    if (position != 0) {
      registry.fail_call_at(position, status);
    }
    sim::PenScript script;
    std::string error;
    if (!sim::parse_pen_script(touch_script(scenario.confirm), "sweep", &script, &error)) {
      return {"script: " + error};
    }
    core::Application app;
    ScriptFeed feed(script);
    RunSetup setup;
    setup.driver_refuses = scenario.driver_refuses;
    setup.record_timeline = true;
    const RunOutcome outcome = run_calibrator(app, setup, feed);
    *calls = registry_calls(outcome.timeline);
    const Snapshot after = take_snapshot(registry);

    // The fault fired once, at the call it was set for, and that call is the one the baseline
    // made there: what the run survived is the fault the sweep names.
    const std::vector<std::uint64_t> expected_fired =
        position != 0 ? std::vector<std::uint64_t>{position} : std::vector<std::uint64_t>{};
    if (registry.fired_faults() != expected_fired) {
      std::string fired;
      for (const std::uint64_t at : registry.fired_faults()) {
        fired += " " + std::to_string(at);
      }
      problems.push_back("injected faults fired at calls [" + fired + " ], not once at call " +
                         std::to_string(position));
    } else if (position != 0) {
      const sim::RegCall& hit = (*calls)[position - 1];
      if (!hit.injected || hit.result != status || position > baseline.size() ||
          !same_call(hit, baseline[position - 1])) {
        problems.push_back("the fault hit " + describe(hit) + ", not the baseline's call");
      }
    }
    const std::string order_fault = check_timeline(outcome.timeline);
    if (!order_fault.empty()) {
      problems.push_back("order: " + order_fault);
    }

    if (!outcome.quit || outcome.exit_code != 0) {
      problems.push_back("the run did not end with exit code 0");
    }
    const std::string calls_fault = check_driver_calls(
        outcome.log, outcome.quit, app.state.acceptance_calibration != core::ACCEPT_LOADED);
    if (!calls_fault.empty()) {
      problems.push_back("driver calls: " + calls_fault);
    }
    if (const sim::BoxRecord* box = unknown_box(outcome)) {
      problems.push_back("a box no run shows: \"" + box->title + "\" \"" + box->text + "\"");
    }
    const bool not_found = has_box(outcome, expected::kRegistryNotFound);
    const bool asked = has_line(outcome, question_line(scenario.confirm));
    if (scenario.driver_refuses) {
      if (!not_found && !has_box(outcome, expected::kDriverNotInstalled)) {
        problems.push_back("the refusing driver was not reported");
      }
    } else if (!not_found && !asked) {
      problems.push_back("the run neither reported a missing device nor asked the question");
    }
    const bool pushed = has_line(outcome, param_line(app.state));
    if (asked && scenario.confirm && !pushed) {
      problems.push_back("a confirmed calibration was not handed to the driver");
    }

    const char* id_path = core::identifier_path(app.state.device_kind);
    const Verdict machine = judge_machine_part(before, after, id_path ? id_path : "", app.state);
    if (!machine.sound) {
      problems.push_back("machine keys: " + machine.fault);
    }
    if (!pushed && machine.keys_rewritten != 0) {
      problems.push_back("parameters written without a confirmed update");
    }
    const sim::RegCall* faulted =
        position != 0 && position <= calls->size() ? &(*calls)[position - 1] : nullptr;
    // A parameters key that "is not there" cannot be told from one that is missing; only then may
    // an unwritten instance go unreported.
    const bool hidden_key = faulted != nullptr && status == platform::REG_NOT_FOUND &&
                            faulted->operation == sim::RegOperation::OPEN_KEY;
    if (pushed && machine.keys_left_old != 0 && !hidden_key &&
        !has_box(outcome, expected::kNotSaved)) {
      problems.push_back("an instance kept its old values and the user was not told");
    }
    const Verdict user = judge_user_part(before, after);
    if (!user.sound) {
      problems.push_back("user keys: " + user.fault);
    }
    // A close that fails leaves its handle open in the simulation; nothing else may.
    const std::size_t leak_allowed =
        faulted != nullptr && faulted->operation == sim::RegOperation::CLOSE_KEY ? 1 : 0;
    if (registry.open_handle_count() > leak_allowed) {
      problems.push_back("registry handles left open: " +
                         std::to_string(registry.open_handle_count()));
    }
    return problems;
  }
};

TEST_P(FaultSweepTest, EveryFailingCallLeavesTheDriverKeysWholeAndTheCallsInOrder) {
  const Scenario& scenario = GetParam();
  std::vector<sim::RegCall> baseline_calls;
  const std::vector<std::string> baseline = run_once(0, platform::REG_OK, {}, &baseline_calls);
  ASSERT_TRUE(baseline.empty()) << "without a fault: " << baseline.front();
  ASSERT_EQ(baseline_calls.size(), sim::registry().call_count());
  ASSERT_GT(baseline_calls.size(), 20u);

  const platform::RegStatus statuses[] = {platform::REG_ACCESS_DENIED, platform::REG_NOT_FOUND,
                                          platform::REG_MORE_DATA};
  std::uint64_t injected = 0;
  std::uint64_t survived = 0;
  for (const platform::RegStatus status : statuses) {
    for (std::uint64_t k = 1; k <= baseline_calls.size(); ++k) {
      std::vector<sim::RegCall> calls;
      const std::vector<std::string> problems = run_once(k, status, baseline_calls, &calls);
      ++injected;
      if (problems.empty()) {
        ++survived;
        continue;
      }
      std::string all;
      for (const std::string& p : problems) {
        all += "\n  " + p;
      }
      ADD_FAILURE() << "call " << k << " (" << describe(baseline_calls[k - 1]) << ") failing with "
                    << status << ":" << all;
    }
  }
  std::printf("fault sweep %s: %zu registry calls, %llu faults injected, %llu survived\n",
              scenario.name, baseline_calls.size(), static_cast<unsigned long long>(injected),
              static_cast<unsigned long long>(survived));
  RecordProperty("faults_injected", static_cast<int>(injected));
  RecordProperty("faults_survived", static_cast<int>(survived));
}

// The baseline itself must show what the sweep protects: a confirmed run rewrites all three
// instances that hold values, a cancelled one none.
TEST(FaultSweepBaseline, ConfirmedRunRewritesEveryInstanceWithValues) {
  for (const bool confirm : {true, false}) {
    sim::Registry& registry = sim::registry();
    registry.clear();
    std::string error;
    ASSERT_TRUE(sim::import_reg_file(
        registry, std::string(TC_SOURCE_DIR) + "/tests/reliability/fixtures/three-instances.reg",
        &error))
        << error;
    const Snapshot before = take_snapshot(registry);
    sim::PenScript script;
    ASSERT_TRUE(sim::parse_pen_script(touch_script(confirm), "baseline", &script, &error)) << error;
    core::Application app;
    ScriptFeed feed(script);
    const RunOutcome outcome = run_calibrator(app, RunSetup{}, feed);
    ASSERT_TRUE(outcome.quit);
    const Verdict verdict = judge_machine_part(
        before, take_snapshot(registry), core::identifier_path(core::DEVICE_PNP0F13), app.state);
    EXPECT_TRUE(verdict.sound) << verdict.fault;
    EXPECT_EQ(verdict.keys_rewritten, confirm ? 3u : 0u);
    EXPECT_EQ(verdict.keys_left_old, confirm ? 0u : 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, FaultSweepTest,
                         ::testing::Values(Scenario{"confirmed", true, false, false},
                                           Scenario{"cancelled", false, false, false},
                                           Scenario{"driver_refuses", true, true, false},
                                           Scenario{"mouse_key_missing", true, false, true}),
                         [](const ::testing::TestParamInfo<Scenario>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace reliability
