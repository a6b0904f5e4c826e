// The run record: every piece of state one calibration run holds, from process start to exit.
// It starts zero in every field; the application object owns the one instance and every
// handler receives it by reference.
#pragma once

#include <cstdint>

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

struct CalibrationState {
  // Screen geometry, read once at start-up.
  std::int32_t screen_width;
  std::int32_t screen_height;

  // Display layout.
  std::int32_t text_x;
  std::int32_t text_y;
  std::int32_t target_x;
  std::int32_t target_y;
  std::int32_t anim_x;
  std::int32_t anim_y;
  std::int32_t anim_frames;

  // Sequence control.
  std::int32_t step;
  std::uint8_t paint_request;
  std::int32_t device_kind;

  // Pen sampling.
  std::int32_t pen_x;
  std::int32_t pen_y;
  std::uint8_t tracking;
  std::int32_t sample_x;
  std::int32_t sample_y;
  std::int32_t sum_x;
  std::int32_t sum_y;
  std::int32_t sample_count;

  // Corner samples: the accepted averages, and what the latest acceptance test saw.
  std::int32_t corner_avg_x[kCornerCount];
  std::int32_t corner_avg_y[kCornerCount];
  std::int32_t corner_last_x[kCornerCount];
  std::int32_t corner_last_y[kCornerCount];

  // Driver calibration, in the units of the driver's registry layout.
  std::int32_t x_offset;
  std::int32_t x_gain;
  std::int32_t x_gain_div;
  std::int32_t y_offset;
  std::int32_t y_gain;
  std::int32_t y_gain_div;
  std::int32_t x_max;
  std::int32_t x_min;
  std::int32_t y_max;
  std::int32_t y_min;
};
