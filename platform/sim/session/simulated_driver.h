// The touch driver's side of a simulated session: the calibration it loads from the device's
// keys as the session starts, where it places a touch on the panel, and which button of a box
// such a touch lands on.
#pragma once

#include <cstdint>

#include "platform/sim/event_log/box_record.h"
#include "platform/sim/shell/sim_shell.h"

namespace sim {

// A screen position, in pixels.
struct ScreenPoint {
  std::int32_t x;
  std::int32_t y;
};

// Resets the simulated driver to what the registry's device keys hold now (out of calibration
// mode), as the driver stands when the user's session starts.
void start_driver_from_device_keys();

// Where the driver delivers a touch at (x, y) on the panel: there in calibration mode or when it
// holds no calibration, otherwise where its calibration places it, by the transfer model the
// acceptance test predicts the driver with.
ScreenPoint driver_places(std::int32_t x, std::int32_t y);

// The answer of the button of `box`, as the simulated system lays it out on the screen, that the
// driver places `touch` on; 0 when it lands on neither (or names a button the box has not).
std::int32_t box_answer_of_touch(const BoxRecord& box, const BoxTouch& touch);

}  // namespace sim
