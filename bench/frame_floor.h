// The floors the handlers are measured against: the least work one slide frame and one pen
// sample can do, written as plainly as possible over the same data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/sim/screen/framebuffer.h"
#include "record/calibration_state.h"

namespace bench {

// The three ways the cross slides, and the fourth way a block can move.
enum class Slide : std::int32_t { DOWN, RIGHT, UP, LEFT };

// The slide step that moves the cross this way (none moves it left).
core::Step slide_step(Slide slide);

// The bytes one moving frame writes: the 32 x 32 block and the 20-pixel strip it leaves behind.
constexpr std::size_t kFrameBytes = (32 * 32 + 20 * 32) * sizeof(sim::Pixel);

// One memmove of kFrameBytes between two places of the same size: what a frame would cost if
// its pixels were one contiguous run.
class FrameMemmove {
 public:
  FrameMemmove();
  void run() { std::memmove(to_, from_, kFrameBytes); }

 private:
  alignas(64) unsigned char from_[kFrameBytes];
  alignas(64) unsigned char to_[kFrameBytes];
};

// One frame's pixels, moved by hand: the 32 x 32 block at (ax, ay) copied one stride on, row by
// row with memmove in the order that keeps an overlapping copy intact, then the 20-pixel strip
// it leaves behind filled white. The block must lie on the screen, before and after.
void move_block_by_hand(sim::Framebuffer& screen, Slide slide, std::int32_t ax, std::int32_t ay);

// One pen sample's arithmetic called directly: the acceptance test under the record's calibration,
// both axes normalised and added to the sums.
void sample_by_hand(core::CalibrationState& state, std::int32_t x, std::int32_t y);

}  // namespace bench
