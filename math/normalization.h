// The normalised coordinate, the transfer model of a calibration and the acceptance window of a
// cross, over plain integers: what the driver's calibration makes of a pen position on one axis.
#pragma once

#include <cstdint>

namespace core {

// 1024 - (p * 1024) / size, the division truncating toward zero: the driver's coordinate of
// pixel p on an axis of `size` pixels.
std::int32_t normalize(std::int32_t p, std::int32_t size);

// Where a calibration (offset, gain, gain_div) on an axis of `size` pixels places the normalised
// sample n: ((offset - (gain * n) /u gain_div - n) * size) / 1024.
std::int32_t predict_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                              std::int32_t gain, std::int32_t gain_div);

// Where a calibration as the driver applies it places n: a negative gain's term (gain * n) /
// gain_div divides signed, truncating toward zero; a gain of 0 or more is predict_position
// exactly.
std::int32_t predict_applied_position(std::int32_t n, std::int32_t size, std::int32_t offset,
                                      std::int32_t gain, std::int32_t gain_div);

// True when a predicted position lies within 40 pixels of the cross's centre on its axis, both
// ends inclusive.
bool within_accept_window(std::int32_t predicted, std::int32_t target);

}  // namespace core
