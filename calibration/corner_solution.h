// The new calibration from the corners of the run record: the solution of math/ from the four
// corner averages and the edge range from the corners' last examined samples, each written into
// the record's driver calibration with a status that says whether it may be used.
#pragma once

#include "record/calibration_state.h"

namespace core {

enum SolveStatus {
  SOLVE_OK,
  // On some axis the near line does not lie above the far line: the averages describe no
  // calibration, and what was solved must not be stored or handed to the driver.
  SOLVE_UNSOUND,
};

// Replaces x_offset, x_gain, x_gain_div, y_offset, y_gain, y_gain_div from corner_avg_x/y.
// The fields are always written; the status says whether they form a calibration.
SolveStatus solve_gain_offset(CalibrationState& state);

// The status solve_gain_offset gives for the corner averages now in the record; reads nothing
// else, so it can be asked after solving.
SolveStatus corner_averages_status(const CalibrationState& state);

enum RangeStatus {
  RANGE_OK,
  // A line's two records sum negative, the lines are reversed or equal, or the screen is 40 pixels
  // or less in a direction: the values are not a range and must not be stored or handed to the
  // driver.
  RANGE_UNSOUND,
};

// Writes x_max, x_min, y_max, y_min from corner_last_x/y; the status says whether they form a
// range.
RangeStatus derive_range(CalibrationState& state);

}  // namespace core
