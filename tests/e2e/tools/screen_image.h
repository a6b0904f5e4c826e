// Screenshots as plain RGB pixel arrays: read from the simulator's PNG files or from the X
// server's window dumps (xwd), and written back as PNG for the record of a failed run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top left
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a PNG or an XWD file (told apart by their first bytes). False with *error set.
bool read_screen_image(const std::string& path, ScreenImage* image, std::string* error);
bool write_png(const ScreenImage& image, const std::string& path, std::string* error);

}  // namespace e2e
