// Placing a corner's touch under a calibration with the acceptance test's own reading of it, so
// that the report never shows a position the run did not test against; and the accuracy bound
// of a screen, found with the core's own solution and reading.
#include "platform/sim/report/placement.h"

#include <algorithm>
#include <cstdlib>

#include "calibration/touch_acceptance.h"
#include "math/gain_offset.h"
#include "math/normalization.h"
#include "store/stored_form.h"

namespace sim {

PenPoint placed_by(const core::DriverCalibration& calibration, const CornerTrail& corner,
                   const core::CalibrationState& state) {
  // The solved record still holds the full signed numbers; the next run applies their stored form.
  const core::DriverCalibration c = core::applied_once_stored(calibration);
  return PenPoint{core::predict_applied_position(corner.average_x, state.screen_width, c.x_offset,
                                                 c.x_gain, c.x_gain_div),
                  core::predict_applied_position(corner.average_y, state.screen_height, c.y_offset,
                                                 c.y_gain, c.y_gain_div)};
}

const core::DriverCalibration& tested_calibration(const RunObserver& observer,
                                                  const core::CalibrationState& state) {
  // The record's calibration is the solved one by now; the observer kept the one loaded.
  return core::acceptance_values(state.acceptance_calibration, observer.loaded_calibration());
}

const char* tested_calibration_name(const core::CalibrationState& state) {
  return state.acceptance_calibration == core::ACCEPT_LOADED ? "old" : "default";
}

namespace {

constexpr std::int32_t kCrossInset = 20;  // the crosses stand this far inside each edge

// One hundredth of gain over the span between the near and the far crosses, in tenths of a
// pixel: a slope off by 1 % misplaces the far side by 1 % of that span.
std::int32_t step_tenths(std::int32_t size) {
  return std::max(0, (size - 2 * kCrossInset + 5) / 10);
}

// The worst distance, in pixels, between a pixel of the axis and where the calibration solved
// from exact touches on its crosses, read back from its stored form, places it.
std::int32_t exact_off(std::int32_t size) {
  const std::int32_t near_line = core::normalize(kCrossInset, size);
  const std::int32_t far_line = core::normalize(size - kCrossInset, size);
  const core::AxisSolution solution =
      core::solve_axis(core::axis_lines(near_line, near_line, far_line, far_line), size);
  core::DriverCalibration solved{};
  solved.x_offset = solution.offset;
  solved.x_gain = solution.gain;
  solved.x_gain_div = solution.gain_div;
  const core::DriverCalibration c = core::applied_once_stored(solved);
  std::int32_t worst = 0;
  for (std::int32_t p = kCrossInset; p <= size - kCrossInset; ++p) {
    const std::int32_t placed = core::predict_applied_position(core::normalize(p, size), size,
                                                               c.x_offset, c.x_gain, c.x_gain_div);
    worst = std::max(worst, std::abs(placed - p));
  }
  return worst;
}

std::string tenths_text(std::int32_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Where touches exactly on the crosses land: an axis placed exactly is said so, not "up to 0 px".
std::string exact_touches_text(std::int32_t off_x, std::int32_t off_y) {
  const std::string lead = "with the truncations even touches exactly on the crosses are placed ";
  if (off_x == 0 && off_y == 0) {
    return "touches exactly on the crosses are placed exactly, truncations and all";
  }
  if (off_x == 0 || off_y == 0) {
    const bool x_off = off_y == 0;
    return lead + "up to " + std::to_string(x_off ? off_x : off_y) + " px off in " +
           (x_off ? "x" : "y") + " (exactly in " + (x_off ? "y" : "x") + ")";
  }
  return lead + "up to " + std::to_string(off_x) + " px (x) and " + std::to_string(off_y) +
         " px (y) off";
}

}  // namespace

AccuracyBound accuracy_bound(std::int32_t width, std::int32_t height) {
  return AccuracyBound{step_tenths(width), step_tenths(height), exact_off(width),
                       exact_off(height)};
}

std::string accuracy_line(std::int32_t width, std::int32_t height) {
  const AccuracyBound bound = accuracy_bound(width, height);
  return "accuracy on " + std::to_string(width) + "x" + std::to_string(height) +
         ": the gain moves in 1 % steps (" + tenths_text(bound.step_tenths_x) + " px in x, " +
         tenths_text(bound.step_tenths_y) + " px in y across the screen); " +
         exact_touches_text(bound.exact_off_x, bound.exact_off_y);
}

}  // namespace sim
