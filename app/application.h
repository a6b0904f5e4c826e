// The application object: the one owner of the run record. The platform's entry point makes one
// and hands it to calibrator_main.
#pragma once

#include "record/calibration_state.h"

namespace core {

struct Application {
  CalibrationState state{};
};

}  // namespace core
