// The simulated touch control library beyond the port: whether it refuses calibration mode, and
// the driver behind it, which is in calibration mode or holds a calibration to place the pen
// through. Each call it receives goes to the simulated tablet's event log.
#pragma once

#include "record/driver_calibration.h"

namespace sim {

// The control library answers TOUCH_CTL_BEGIN (163) with 1 instead of 0. Stays until changed.
void set_driver_refuses(bool refuses);

// The driver as a session starts: out of calibration mode, holding `calibration` (the values its
// device keys hold), or holding none when `calibration` is null (no device was found).
void reset_driver(const core::DriverCalibration* calibration);

// True between an accepted TOUCH_CTL_BEGIN and the next TOUCH_CTL_END: the pen is delivered as
// the panel reports it.
bool driver_in_calibration_mode();

// The calibration the driver places the pen through outside calibration mode: the one it started
// with, its offsets and range replaced by each push (the push carries no gains). Null when it
// holds none.
const core::DriverCalibration* driver_calibration();

}  // namespace sim
