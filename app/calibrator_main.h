// The start-up sequence of the calibrator, written once over the shell port: the platform's entry
// point calls it and returns its result as the exit code. The window is shown maximized whatever
// show command the start asked for.
#pragma once

#include <cstdint>

#include "app/application.h"

namespace core {

// Window class and title; a window of this class and title marks a running instance.
constexpr const char* kWindowClassName = "Touch";
constexpr const char* kWindowTitle = "Calibration";
// The named object the first copy holds for its lifetime. Taken before the window test, it makes
// the test atomic: of copies started together exactly one gets it. The global namespace spans the
// users' sessions, as the one driver does.
constexpr const char* kInstanceName = "Global\\TouchCalibrate.touch-calibrate";

std::int32_t calibrator_main(Application& app);

}  // namespace core
