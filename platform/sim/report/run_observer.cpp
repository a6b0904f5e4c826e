// Watching a run from its record: the record's sample count mirrors the accepted samples of the
// current touch, and the step leaving a waiting step means the corner's touch was taken.
#include "platform/sim/report/run_observer.h"

#include <algorithm>

namespace sim {

void RunObserver::observe(const core::CalibrationState& state, std::uint32_t pen_presses) {
  // Solving overwrites the loaded values, so they are taken before the last corner is.
  if (!loaded_ && state.device_kind != core::DEVICE_NONE && state.step < core::STEP_SOLVED) {
    loaded_ = true;
    loaded_calibration_ = state.calibration;
  }

  // An accepted press starts the sums afresh; each further sample is the message just handled.
  if (state.sample_count < touch_.count) {
    touch_.count = 0;
    touch_.kept = 0;
    spent_ = false;
  }
  while (!spent_ && touch_.count < state.sample_count) {
    if (touch_.kept < kTrailCapacity) {
      touch_.points[touch_.kept++] = PenPoint{state.pen_x, state.pen_y};
    }
    ++touch_.count;
  }

  // A press the acceptance test takes opens a touch; one it turns away leaves none open, and the
  // cross still waits.
  const bool pressed = pen_presses != presses_seen_;
  presses_seen_ = pen_presses;
  if (pressed && waiting_step_ >= 0 && state.step == waiting_step_ && state.tracking == 0) {
    ++corners_[core::corner_of(waiting_step_)].refused;
  }

  // The step leaves a waiting step only by the advance paint of an accepted lift.
  if (waiting_step_ >= 0 && state.step != waiting_step_) {
    const std::int32_t k = core::corner_of(waiting_step_);
    CornerTrail& corner = corners_[k];
    // The touch's samples, its kept points only: the trail holds room for 2,048.
    corner.count = touch_.count;
    corner.kept = touch_.kept;
    std::copy(touch_.points.begin(), touch_.points.begin() + touch_.kept, corner.points.begin());
    corner.reached = true;
    corner.taken = true;
    corner.average_x = state.corner_avg_x[k];
    corner.average_y = state.corner_avg_y[k];
    touch_.kept = 0;
    spent_ = true;
  }
  // Until the sequence is armed no cross stands, and its centre is still 0.
  waiting_step_ = core::is_waiting_step(state.step) && state.target_x != 0 ? state.step : -1;
  if (waiting_step_ >= 0) {
    CornerTrail& corner = corners_[core::corner_of(waiting_step_)];
    corner.reached = true;
    corner.cross = PenPoint{state.target_x, state.target_y};
  }
}

}  // namespace sim
