// Shared set-up of the calibration run's scenario tests: a fresh simulated tablet, one session of
// the calibrator over it, and the readings the tests take of the registry and the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/calibrator_main.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"
#include "record/calibration_state.h"

namespace run_test {

constexpr char kIdentifierPath[] = "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13";
constexpr char kManagerPath[] = "SOFTWARE\\Tarnhel\\OrvekManager";
constexpr char kMousePath[] = "Control Panel\\Mouse";

constexpr sim::Pixel kBlue = 0x000000FFu;
constexpr sim::Pixel kRed = 0x00FF0000u;

// The event log lines of the question, as answered.
constexpr char kConfirmedLine[] = "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> ok";
constexpr char kCancelledLine[] =
    "box \"Calib. done\" \"  Update Calibration Data ?\" 257 -> cancel";

std::string fixture_path(const std::string& name);

class RunTest : public ::testing::Test {
 protected:
  // An empty registry with the built-in tablet.
  void SetUp() override;
  void TearDown() override;

  // Replaces the registry with a .reg fixture.
  void load_registry_fixture(const std::string& name);

  // Runs the calibrator once over a pen script (text or fixture file); the exit status.
  int run(const std::string& script, const sim::SessionOptions& options = {});
  int run_fixture(const std::string& name, const sim::SessionOptions& options = {});

  // Called at every message box, before it paints (set before run()).
  void on_box(std::function<void(const sim::BoxRecord&)> hook) { box_hook_ = std::move(hook); }
  // Called when the control library receives the parameters (set before run()).
  void on_param(std::function<void()> hook) { param_hook_ = std::move(hook); }

  const core::CalibrationState& state() const { return session_->app().state; }
  const std::vector<std::string>& log() const { return session_->log(); }
  const std::vector<sim::BoxRecord>& boxes() const { return session_->boxes(); }
  std::vector<std::string> box_texts() const;

  std::unique_ptr<sim::Session> session_;
  std::function<void(const sim::BoxRecord&)> box_hook_;
  std::function<void()> param_hook_;

 private:
  static void call_param_hook(void* self);
};

// Drives a run with groups of events delivered at once, as a quick user produces them before the
// program paints; a step may also read the screen or the log between the groups. The run uses the
// shell, screen and canvas as a sim::Session set them up, over the caller's Application.
class BurstRun {
 public:
  void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // The program's exit code (0 also when the steps ran out first).
  std::int32_t run(core::Application& app) {
    sim::set_event_source(&BurstRun::deliver, this);
    const std::int32_t code = core::calibrator_main(app);
    sim::set_event_source(nullptr, nullptr);
    return code;
  }

 private:
  static bool deliver(void* self) {
    BurstRun& run = *static_cast<BurstRun*>(self);
    if (run.next_ == run.steps_.size()) {
      return false;
    }
    run.steps_[run.next_++]();
    return true;
  }
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

// The value as stored below HKEY_LOCAL_MACHINE: its 4 bytes, least significant first, when it
// is a REG_DWORD of 4 bytes; nothing when it is missing or of another form.
std::optional<std::uint32_t> machine_dword(const std::string& path, const std::string& name);
// The raw bytes of a current-user value, or nothing when it is missing.
std::optional<std::string> user_bytes(const std::string& path, const std::string& name);

// The ten values of a parameters key in their write order.
std::vector<std::optional<std::uint32_t>> stored_values(const std::string& parameters_path);

// Pixels of the simulated screen in left <= x < right, top <= y < bottom, clipped.
std::int64_t count_pixels(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, sim::Pixel colour);
std::int64_t count_non_white(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom);

// The blue cross centred at (x, y): the far ends of both diagonals, points along them, the
// dot's outline on all four sides, its white fill and the white just outside its right and
// bottom edges.
bool cross_at(std::int32_t x, std::int32_t y);

}  // namespace run_test
