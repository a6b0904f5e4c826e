// The simulated screen's pixels: one framebuffer, sized once when the screen is set up and
// drawn on in place afterwards, with rows spaced so that a block's rows never share cache sets.
#include "platform/sim/screen/framebuffer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace sim {
namespace {

constexpr std::size_t kCacheLine = 64;

// Fills `count` pixels from `run` on with `colour` in 16-byte stores (a fixed-size memcpy
// compiles to one), the last of them overlapping the one before instead of a tail of single
// pixels: a 20-pixel strip row is five stores.
inline void fill_run(Pixel* run, std::size_t count, Pixel colour) {
  if (count < 4) {
    for (std::size_t i = 0; i < count; ++i) {
      run[i] = colour;
    }
    return;
  }
  const Pixel four[4] = {colour, colour, colour, colour};
  std::size_t i = 0;
  for (; i + 8 < count; i += 8) {
    std::memcpy(run + i, four, sizeof four);
    std::memcpy(run + i + 4, four, sizeof four);
  }
  if (i + 4 < count) {
    std::memcpy(run + i, four, sizeof four);
  }
  std::memcpy(run + count - 4, four, sizeof four);
}

}  // namespace

// A level-1 data cache of 64 sets of 64-byte lines maps addresses 4 KiB apart onto one set, and
// a store and a later load 4 KiB apart look alike to the processor until their full addresses
// are compared. With rows exactly 4,096 bytes apart (1024 pixels) every row of a block falls
// into the same sets and a block moved down or up stalls on each row. So a row is padded to a
// whole number of cache lines, and that number made odd: then r rows apart lie r * stride bytes
// apart, a multiple of 4 KiB only when 64 divides r, so 64 consecutive rows use 64 different
// sets and rows 20 apart (one slide step) are at least 256 bytes from a 4 KiB multiple. The
// padding is at most 127 bytes a row.
std::int32_t row_stride(std::int32_t width) {
  if (width <= 0) {
    return 0;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Pixel);
  std::size_t lines = (bytes + kCacheLine - 1) / kCacheLine;
  lines += (lines % 2 == 0) ? 1 : 0;
  return static_cast<std::int32_t>(lines * kCacheLine / sizeof(Pixel));
}

Framebuffer::Framebuffer(const Framebuffer& other) {
  *this = other;
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
  if (this != &other) {
    // A copy onto a framebuffer of the same size (a screenshot taken during a run) reuses its
    // memory: rows of the same width lie the same stride apart.
    if (width_ != other.width_ || height_ != other.height_) {
      resize(other.width_, other.height_);
    }
    if (pixels_ != nullptr) {
      std::memcpy(
          pixels_, other.pixels_,
          static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_) * sizeof(Pixel));
    }
  }
  return *this;
}

void Framebuffer::resize(std::int32_t width, std::int32_t height) {
  width_ = std::max<std::int32_t>(width, 0);
  height_ = std::max<std::int32_t>(height, 0);
  stride_ = height_ > 0 ? row_stride(width_) : 0;
  memory_.reset();
  pixels_ = nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_) * sizeof(Pixel);
  if (bytes == 0) {
    stride_ = 0;
    return;
  }
  // calloc takes a large block straight from the system as zero pages, which are not written
  // before the first paint touches them; the extra line leaves room to align the first row.
  memory_.reset(std::calloc(bytes + kCacheLine, 1));
  // Like the vector it replaces, a screen that cannot be had ends the process.
  if (memory_ == nullptr) {
    std::abort();
  }
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(memory_.get());
  pixels_ = reinterpret_cast<Pixel*>((start + kCacheLine - 1) / kCacheLine * kCacheLine);
}

Pixel Framebuffer::pixel(std::int32_t x, std::int32_t y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return row(y)[x];
}

void Framebuffer::fill(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       Pixel colour) {
  const std::int32_t x0 = std::max<std::int32_t>(left, 0);
  const std::int32_t y0 = std::max<std::int32_t>(top, 0);
  const std::int32_t x1 = std::min(right, width_);
  const std::int32_t y1 = std::min(bottom, height_);
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  if (x0 == 0 && x1 == width_) {
    // Whole rows: one run over them and the padding between them.
    fill_run(row(y0), static_cast<std::size_t>(y1 - y0 - 1) * stride_ + width_, colour);
    return;
  }
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  Pixel* run = row(y0) + x0;
  for (std::int32_t y = y0; y < y1; ++y, run += stride_) {
    fill_run(run, count, colour);
  }
}

std::vector<Pixel> Framebuffer::packed() const {
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::int32_t y = 0; y < height_; ++y) {
    pixels.insert(pixels.end(), row(y), row(y) + width_);
  }
  return pixels;
}

namespace {
// Constant-initialised, as an empty framebuffer is: in place before any code runs, so screen()
// needs no first-call guard, and the canvas asks for it at every drawing call.
Framebuffer the_screen;
}  // namespace

Framebuffer& screen() {
  return the_screen;
}

}  // namespace sim
