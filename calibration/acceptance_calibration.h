// Which calibration the acceptance test applies: the loaded one, or the default when the run was
// started to reset or when the loaded one leaves some cross out of reach of every touch.
#pragma once

#include "record/calibration_state.h"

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
