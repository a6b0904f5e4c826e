// What one run did, watched from the run record whenever the queue is idle: the calibration it
// loaded, and for each corner the cross, the accepted pen positions of the touch that took it and
// the average the run recorded. Fixed-size storage, so that watching never allocates.
#pragma once

#include <array>
#include <cstdint>

#include "record/calibration_state.h"

namespace sim {

// Accepted samples kept per touch; a longer touch is counted in full but keeps its first ones.
constexpr std::int32_t kTrailCapacity = 2048;

struct PenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct CornerTrail {
  bool reached = false;    // the corner's cross was shown and waited for
  bool taken = false;      // a touch was accepted for it
  PenPoint cross;          // the cross's centre
  std::int32_t count = 0;  // accepted samples of the touch that took it
  std::int32_t kept = 0;   // how many of them are in `points`
  std::array<PenPoint, kTrailCapacity> points{};
  std::int32_t average_x = 0;  // normalised, as the run recorded it
  std::int32_t average_y = 0;
  std::int32_t refused = 0;  // presses the acceptance test turned away while the cross waited
};

// Watches one run. observe() must be called each time the queue goes idle, before the next user
// action is delivered, and once after the run; one pen message a turn, so that each new sample
// is the position of the message just handled. `pen_presses` counts the presses delivered so far
// (sim::pen_presses()): a press the record shows no touch for was refused.
class RunObserver {
 public:
  void observe(const core::CalibrationState& state, std::uint32_t pen_presses);

  bool loaded() const { return loaded_; }
  // The calibration the run found in the registry, valid when loaded().
  const core::DriverCalibration& loaded_calibration() const { return loaded_calibration_; }
  const CornerTrail& corner(std::int32_t k) const { return corners_[k]; }

 private:
  bool loaded_ = false;
  core::DriverCalibration loaded_calibration_{};
  // The current touch's accepted samples; `spent` once they went to a corner.
  CornerTrail touch_;
  bool spent_ = false;
  std::int32_t waiting_step_ = -1;  // the waiting step seen last, -1 outside them
  std::uint32_t presses_seen_ = 0;
  std::array<CornerTrail, core::kCornerCount> corners_{};
};

}  // namespace sim
