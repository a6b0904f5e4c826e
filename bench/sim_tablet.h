// The simulated tablet the handler benchmarks run on: a created, shown and first-painted
// calibration window over the built-in tablet, with its run record at hand.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "platform/shell.h"

namespace bench {

struct SimTablet {
  core::Application app{};
  platform::WindowHandle window = nullptr;
};

// Starts the program's window on a fresh simulated screen of this size, as start-up does, and
// delivers the first paint. False when the window could not be created.
bool open_sim_tablet(SimTablet* tablet, std::int32_t width, std::int32_t height);

}  // namespace bench
