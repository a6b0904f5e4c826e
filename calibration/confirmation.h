// The end of a run: the question, and on OK the write-back and the push to the driver.
#pragma once

#include "platform/shell.h"
#include "record/calibration_state.h"

namespace core {

void confirm_and_commit(CalibrationState& state, platform::WindowHandle window);

}  // namespace core
