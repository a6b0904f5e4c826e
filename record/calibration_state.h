// The run record: every piece of state one calibration run holds, from process start to exit.
// It starts zero in every field; the application object owns the one instance and every
// handler receives it by reference.
#pragma once

#include <cstdint>

#include "record/driver_calibration.h"
#include "record/run_vocabulary.h"

namespace core {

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
  // The calibration touches are tested against; the loaded values stay in `calibration` either
  // way until the solution replaces them.
  std::uint8_t acceptance_calibration;
  // The system erased the window's background since the last paint: that paint restores the
  // waiting step's cross as well.
  std::uint8_t background_erased;
  // The system took the run away (the session ended, was locked, switched or disconnected, the
  // machine suspends, another program came to the front, the screen changed its size): the run
  // stores nothing and hands the driver nothing.
  std::uint8_t run_taken_away;
  // The driver took calibration mode and has not been told to leave it since: another program in
  // front then takes the pen raw in its windows, so it takes the run away.
  std::uint8_t calibration_mode_on;
  // The driver was last told to leave calibration mode when the run was taken away, and nothing
  // has switched the mode on since: the way out of the loop need not tell it again.
  std::uint8_t calibration_mode_left;
  // The screen changed its size while the question was up: an OK stores nothing, and says why.
  std::uint8_t screen_changed;
  // The system swaps the mouse buttons (read once at start-up): the pen's press arrives as the
  // right button's message, and the left button is the other one.
  std::uint8_t buttons_swapped;

  // Pen sampling. The last pen message's position, each coordinate 0 to 65535 as the platform
  // gives it.
  std::int32_t pen_x;
  std::int32_t pen_y;
  std::uint8_t tracking;
  std::int32_t sample_x;
  std::int32_t sample_y;
  std::int32_t sum_x;
  std::int32_t sum_y;
  std::int32_t sample_count;

  // Corner samples: the accepted averages, and the last position that passed the acceptance test.
  std::int32_t corner_avg_x[kCornerCount];
  std::int32_t corner_avg_y[kCornerCount];
  std::int32_t corner_last_x[kCornerCount];
  std::int32_t corner_last_y[kCornerCount];

  // Driver calibration, in the units of the driver's registry layout: loaded at the start,
  // replaced by the solution, written back and handed to the driver.
  DriverCalibration calibration;
};

}  // namespace core
