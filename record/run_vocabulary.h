// The words of the run record: the steps of the corner sequence, what a paint is for, the device
// kinds and the corners, and how a step names the corner it waits at.
#pragma once

#include <cstdint>

namespace core {

// Position in the corner sequence (the value of `step`). 7 is never used.
enum Step : std::int32_t {
  STEP_TOP_LEFT = 0,
  STEP_SLIDE_DOWN = 1,
  STEP_BOTTOM_LEFT = 2,
  STEP_SLIDE_RIGHT = 3,
  STEP_BOTTOM_RIGHT = 4,
  STEP_SLIDE_UP = 5,
  STEP_TOP_RIGHT = 6,
  STEP_SOLVED = 8,
  STEP_CONFIRMING = 9,
};

// What the next paint is for (the value of `paint_request`).
enum PaintRequest : std::uint8_t {
  PAINT_NONE = 0,
  PAINT_ADVANCE = 1,
  PAINT_INITIAL = 2,
  PAINT_POSITION_ERROR = 4,
};

// Which ACPI identifier key holds the driver's parameters (the value of `device_kind`).
enum DeviceKind : std::int32_t {
  DEVICE_NONE = 0,
  DEVICE_PNP0F13 = 1,
  DEVICE_PNP0F03 = 2,
  DEVICE_PNP0F0B = 3,
};

// Corner indices, in the order the user touches them.
enum Corner : std::int32_t {
  CORNER_TOP_LEFT = 0,
  CORNER_BOTTOM_LEFT = 1,
  CORNER_BOTTOM_RIGHT = 2,
  CORNER_TOP_RIGHT = 3,
};

constexpr int kCornerCount = 4;

// The crosses sit this many pixels inside the screen edges; the right-hand ones 4 more on widths
// that are not a multiple of 10 (the remainder taken as a signed remainder).
constexpr std::int32_t kCrossInset = 20;
constexpr std::int32_t right_cross_x(std::int32_t screen_width) {
  return screen_width % 10 == 0 ? screen_width - kCrossInset : screen_width - kCrossInset - 4;
}

// Which calibration the acceptance test applies (the value of `acceptance_calibration`). The
// loaded one unless the run was started to reset, or no on-screen touch could meet some cross
// under it; the default is offset 1024, gain 0, divisor 100 on both axes.
enum AcceptanceCalibration : std::uint8_t {
  ACCEPT_LOADED = 0,
  ACCEPT_DEFAULT_RESET = 1,
  ACCEPT_DEFAULT_UNREACHABLE = 2,
};

// A waiting step shows a cross and takes touches for its corner; the others slide or end the run.
constexpr bool is_waiting_step(std::int32_t step) {
  return step == STEP_TOP_LEFT || step == STEP_BOTTOM_LEFT || step == STEP_BOTTOM_RIGHT ||
         step == STEP_TOP_RIGHT;
}

// A slide step moves the cross on the slide timer's ticks, from one waiting step to the next.
constexpr bool is_slide_step(std::int32_t step) {
  return step == STEP_SLIDE_DOWN || step == STEP_SLIDE_RIGHT || step == STEP_SLIDE_UP;
}

// The corner a waiting step waits at: the waiting steps are the even ones, in corner order.
constexpr std::int32_t corner_of(std::int32_t step) {
  return step / 2;
}
static_assert(corner_of(STEP_TOP_LEFT) == CORNER_TOP_LEFT &&
              corner_of(STEP_BOTTOM_LEFT) == CORNER_BOTTOM_LEFT &&
              corner_of(STEP_BOTTOM_RIGHT) == CORNER_BOTTOM_RIGHT &&
              corner_of(STEP_TOP_RIGHT) == CORNER_TOP_RIGHT);

}  // namespace core
