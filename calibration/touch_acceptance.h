// The acceptance test of a pen position against the current cross, over the run record: the
// arithmetic of math/ applied with the record's screen, cross and calibration, and the corner
// records of what the test examined.
#pragma once

#include <cstdint>

#include "record/calibration_state.h"

// The normalised coordinates of a pen position on the record's screen.
std::int32_t normalize_x(const CalibrationState& state, std::int32_t x);
std::int32_t normalize_y(const CalibrationState& state, std::int32_t y);

// What one acceptance test found: its answer, and the normalised position it examined (y only
// when x passed, else 0).
struct TouchTest {
  std::int32_t accepted;
  std::int32_t normalized_x;
  std::int32_t normalized_y;
};

// 1 when the record's pen position (pen_x, pen_y) lies within 40 pixels of the current cross on
// both axes under the run's acceptance calibration (acceptance_calibration.h), else 0. In a
// waiting step a position that passes becomes the current corner's corner_last_x /
// corner_last_y; one refused leaves them.
std::int32_t accept_touch(CalibrationState& state);
// accept_touch, with the normalised position it examined.
TouchTest test_touch(CalibrationState& state);
