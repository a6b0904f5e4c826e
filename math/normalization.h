// The normalised coordinate, the transfer model and the acceptance test of a pen position against
// the current cross.
#pragma once

#include <cstdint>

#include "app/calibration_state.h"

// 1024 - (x * 1024) / screen_width, the division truncating toward zero.
std::int32_t normalize_x(const CalibrationState& state, std::int32_t x);
// 1024 - (y * 1024) / screen_height.
std::int32_t normalize_y(const CalibrationState& state, std::int32_t y);

// Where a calibration (offset, gain, gain_div) on an axis of `size` pixels places the normalised
// sample n: ((offset - (gain * n) /u gain_div - n) * size) / 1024.
std::int32_t predict_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                              std::int32_t gain, std::int32_t gain_div);

// 1 when the pen position lies within 40 pixels of the current cross on both axes under the
// calibration in the record, else 0. In a waiting step it records what it examined in the current
// corner's corner_last_x / corner_last_y (y only when x passed).
std::int32_t accept_touch(CalibrationState& state, std::int32_t x, std::int32_t y);
