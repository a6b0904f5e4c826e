// The normalised coordinate, the transfer model of a calibration and the acceptance window of a
// cross, over plain integers: what the driver's calibration makes of a pen position on one axis.
#pragma once

#include <cstdint>

// 1024 - (p * 1024) / size, the division truncating toward zero: the driver's coordinate of
// pixel p on an axis of `size` pixels.
std::int32_t normalize(std::int32_t p, std::int32_t size);

// Where a calibration (offset, gain, gain_div) on an axis of `size` pixels places the normalised
// sample n: ((offset - (gain * n) /u gain_div - n) * size) / 1024.
std::int32_t predict_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                              std::int32_t gain, std::int32_t gain_div);

// The acceptance test's reading of a stored calibration: a gain from 32768 to 65535 is the 16-bit
// two's-complement number it was stored from (record/stored_form.h), and its term (gain * n) /
// gain_div divides signed, truncating toward zero. Any other gain is predict_position exactly.
std::int32_t predict_stored_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                                     std::int32_t gain, std::int32_t gain_div);

// True when a predicted position lies within 40 pixels of the cross's centre on its axis, both
// ends inclusive.
bool within_accept_window(std::int32_t predicted, std::int32_t target);
