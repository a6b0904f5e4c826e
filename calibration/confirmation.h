// The end of a run: the question, and on OK the write-back and the push to the driver.
#pragma once

#include "app/calibration_state.h"
#include "platform/shell.h"

void confirm_and_commit(CalibrationState& state, platform::WindowHandle window);
