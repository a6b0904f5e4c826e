// The floors: a slide frame's block copy and strip fill done with memmove and fill on the raw
// framebuffer or as one memmove of as many bytes, and a pen sample's arithmetic done by calling
// the math directly.
#include "bench/frame_floor.h"

#include <algorithm>
#include <cstring>

#include "calibration/touch_acceptance.h"
#include "math/wrapping.h"

namespace bench {
namespace {

constexpr std::int32_t kBlock = 32;
constexpr std::int32_t kStride = 20;

}  // namespace

core::Step slide_step(Slide slide) {
  switch (slide) {
    case Slide::DOWN:
      return core::STEP_SLIDE_DOWN;
    case Slide::RIGHT:
      return core::STEP_SLIDE_RIGHT;
    case Slide::UP:
      return core::STEP_SLIDE_UP;
    case Slide::LEFT:
      break;
  }
  return core::STEP_SLIDE_DOWN;
}

void move_block_by_hand(sim::Framebuffer& screen, Slide slide, std::int32_t ax, std::int32_t ay) {
  const std::size_t row_bytes = kBlock * sizeof(sim::Pixel);
  auto at = [&](std::int32_t x, std::int32_t y) { return screen.row(y) + x; };
  switch (slide) {
    case Slide::DOWN:  // destination rows lie below: copy from the bottom row up
      for (std::int32_t row = kBlock - 1; row >= 0; --row) {
        std::memmove(at(ax, ay + kStride + row), at(ax, ay + row), row_bytes);
      }
      for (std::int32_t row = 0; row < kStride; ++row) {
        std::fill_n(at(ax, ay + row), kBlock, sim::kWhite);
      }
      break;
    case Slide::RIGHT:  // each row overlaps itself, which memmove takes care of
      for (std::int32_t row = 0; row < kBlock; ++row) {
        std::memmove(at(ax + kStride, ay + row), at(ax, ay + row), row_bytes);
      }
      for (std::int32_t row = 0; row < kBlock; ++row) {
        std::fill_n(at(ax, ay + row), kStride, sim::kWhite);
      }
      break;
    case Slide::UP:  // destination rows lie above: copy from the top row down
      for (std::int32_t row = 0; row < kBlock; ++row) {
        std::memmove(at(ax, ay - kStride + row), at(ax, ay + row), row_bytes);
      }
      for (std::int32_t row = kBlock - kStride; row < kBlock; ++row) {
        std::fill_n(at(ax, ay + row), kBlock, sim::kWhite);
      }
      break;
    case Slide::LEFT:
      for (std::int32_t row = 0; row < kBlock; ++row) {
        std::memmove(at(ax - kStride, ay + row), at(ax, ay + row), row_bytes);
      }
      for (std::int32_t row = 0; row < kBlock; ++row) {
        std::fill_n(at(ax + kBlock - kStride, ay + row), kStride, sim::kWhite);
      }
      break;
  }
}

FrameMemmove::FrameMemmove() {
  std::memset(from_, 0x5A, sizeof from_);
  std::memset(to_, 0, sizeof to_);
}

void sample_by_hand(core::CalibrationState& state, std::int32_t x, std::int32_t y) {
  state.pen_x = x;
  state.pen_y = y;
  if (core::accept_touch(state) != 0) {
    state.sample_x = core::normalize_x(state, x);
    state.sample_y = core::normalize_y(state, y);
    state.sum_x = core::wrap::add(state.sum_x, state.sample_x);
    state.sum_y = core::wrap::add(state.sum_y, state.sample_y);
    state.sample_count = core::wrap::add(state.sample_count, 1);
  }
}

}  // namespace bench
