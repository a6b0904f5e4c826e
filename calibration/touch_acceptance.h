// The acceptance test of a pen position against the current cross, over the run record: the
// calibration it applies (the loaded one, or the default after a reset or when a cross is out of
// reach), the arithmetic of math/ with the record's screen and cross, and the corner records.
#pragma once

#include <cstdint>

#include "record/calibration_state.h"

namespace core {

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
// both axes under the run's acceptance calibration (acceptance_values), else 0. In a
// waiting step a position that passes becomes the current corner's corner_last_x /
// corner_last_y; one refused leaves them.
std::int32_t accept_touch(CalibrationState& state);
// accept_touch, with the normalised position it examined.
TouchTest test_touch(CalibrationState& state);

// Offset 1024, gain 0, divisor 100 on both axes: every pen position predicts itself, up to
// truncation. The range values are not used by the acceptance test.
inline constexpr DriverCalibration kDefaultAcceptanceCalibration{1024, 0, 100, 1024, 0,
                                                                 100,  0, 0,   0,    0};

// The six values the acceptance test applies under `choice` (an AcceptanceCalibration), `loaded`
// being the calibration loaded before the run; as loaded, for the store's applied_calibration to
// read.
const DriverCalibration& acceptance_values(std::uint8_t choice, const DriverCalibration& loaded);

// The six values the acceptance test applies in this run, before the solution replaces the
// loaded calibration in the record.
const DriverCalibration& acceptance_values(const CalibrationState& state);

// True when, under the loaded calibration, each of the crosses is met on each axis by some
// on-screen position (0 to the screen size less 1).
bool every_cross_reachable(const CalibrationState& state);

// At run start, once the calibration is loaded: falls back to the default when no reset was asked
// for and some cross is out of reach; `acceptance_calibration` says which was chosen.
void choose_acceptance_calibration(CalibrationState& state);

}  // namespace core
