// The new calibration from the four corner averages of the run record: which corners form each
// axis's lines, and the solution of math/ written into the record's driver calibration.
#pragma once

#include "record/calibration_state.h"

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
