// Reading and writing screenshots: PNG read through libpng's simplified interface and written by
// the simulator's screenshot writer, and the X window dump format that xwd writes (a big-endian
// header, a colour map, then ZPixmap rows).
#include "screen_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/sim/files/whole_file.h"
#include "platform/sim/screen/framebuffer.h"

namespace e2e {
namespace {

std::uint32_t big_endian_word(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// The eight bits of a colour channel from a pixel and the channel's mask.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) {
    ++shift;
  }
  const std::uint32_t value = (pixel & mask) >> shift;
  const std::uint32_t top = mask >> shift;
  return static_cast<std::uint8_t>(top == 255 ? value : value * 255 / top);
}

// A file's bytes as unsigned bytes, without a copy.
struct Bytes {
  explicit Bytes(const std::string& file)
      : data(reinterpret_cast<const std::uint8_t*>(file.data())), count(file.size()) {}
  std::size_t size() const { return count; }
  const std::uint8_t& operator[](std::size_t i) const { return data[i]; }
  const std::uint8_t* data;
  std::size_t count;
};

bool decode_xwd(const std::string& file, const std::string& path, ScreenImage* image,
                std::string* error) {
  const Bytes bytes(file);
  constexpr std::size_t kHeaderWords = 25;
  constexpr std::size_t kColourEntrySize = 12;
  if (bytes.size() < kHeaderWords * 4) {
    *error = path + ": too short for a window dump";
    return false;
  }
  std::uint32_t h[kHeaderWords];
  for (std::size_t i = 0; i < kHeaderWords; ++i) {
    h[i] = big_endian_word(&bytes[i * 4]);
  }
  const std::uint32_t header_size = h[0], version = h[1], format = h[2];
  const std::uint32_t width = h[4], height = h[5], byte_order = h[7];
  const std::uint32_t bits_per_pixel = h[11], bytes_per_line = h[12];
  const std::uint32_t red_mask = h[14], green_mask = h[15], blue_mask = h[16];
  const std::uint32_t colours = h[19];
  // Only what an Xvfb screen of depth 24 gives: version 7, ZPixmap, 32 bits a pixel.
  if (version != 7 || format != 2 || bits_per_pixel != 32) {
    *error = path + ": not a 32-bit ZPixmap window dump";
    return false;
  }
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytes_per_line < width * 4) {
    *error = path + ": implausible dump size";
    return false;
  }
  const std::size_t data = std::size_t{header_size} + std::size_t{colours} * kColourEntrySize;
  if (bytes.size() < data + std::size_t{bytes_per_line} * height) {
    *error = path + ": the dump is cut short";
    return false;
  }
  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->pixels.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = &bytes[data + std::size_t{y} * bytes_per_line];
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * 4;
      const std::uint32_t pixel = byte_order == 0
                                      ? (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                            (std::uint32_t{p[1]} << 8) | p[0]
                                      : big_endian_word(p);
      Rgb& out = image->pixels[std::size_t{y} * width + x];
      out.r = channel(pixel, red_mask);
      out.g = channel(pixel, green_mask);
      out.b = channel(pixel, blue_mask);
    }
  }
  return true;
}

bool decode_png(const std::string& bytes, const std::string& path, ScreenImage* image,
                std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    *error = path + ": " + png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  image->pixels.resize(std::size_t{png.width} * png.height);
  static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
    *error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace

bool read_screen_image(const std::string& path, ScreenImage* image, std::string* error) {
  std::string bytes;
  if (!sim::read_whole_file(path, &bytes, error)) {
    return false;
  }
  static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
    return decode_png(bytes, path, image, error);
  }
  return decode_xwd(bytes, path, image, error);
}

bool write_png(const ScreenImage& image, const std::string& path, std::string* error) {
  sim::Framebuffer framebuffer;
  framebuffer.resize(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.at(x, y);
      framebuffer.row(y)[x] = sim::Pixel{p.r} << 16 | sim::Pixel{p.g} << 8 | p.b;
    }
  }
  return sim::write_png(framebuffer, path, error);
}

}  // namespace e2e
