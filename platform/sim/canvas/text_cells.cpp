// Text of the simulated device context: TextOutA's cells in the system font, 8 x 16 pixels a
// character, painted opaque on white, which is what lets a line of spaces wipe earlier text.
#include <algorithm>
#include <cstdint>

#include "platform/sim/canvas/raster.h"

namespace sim {
namespace {

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Columns from..to of one row of a cell: the glyph's bits in `ink`, the rest white.
inline void paint_cell_row(Pixel* line, std::uint8_t bits, int from, int to, Pixel ink) {
  for (int col = from; col < to; ++col) {
    line[col] = (bits & (0x80u >> col)) != 0 ? ink : kWhite;
  }
}

}  // namespace

void raster_text(Framebuffer& framebuffer, std::int32_t x, std::int32_t y, const char* text,
                 std::int32_t count, Pixel ink) {
  if (text == nullptr || count <= 0) {
    return;
  }
  const std::int64_t screen_width = framebuffer.width();
  const std::int64_t screen_height = framebuffer.height();
  // Cell i covers x + 8i .. x + 8i + 7; only the cells that reach the screen are drawn.
  const std::int64_t first_cell =
      std::max<std::int64_t>(0, floor_div(-std::int64_t{x}, kGlyphWidth));
  const std::int64_t end_cell =
      std::min<std::int64_t>(count, floor_div(screen_width - x + kGlyphWidth - 1, kGlyphWidth));
  const std::int64_t row_first = std::max<std::int64_t>(0, -std::int64_t{y});
  const std::int64_t row_end = std::min<std::int64_t>(kGlyphHeight, screen_height - y);
  for (std::int64_t cell = first_cell; cell < end_cell; ++cell) {
    const unsigned char c = static_cast<unsigned char>(text[cell]);
    const std::uint8_t* glyph = glyph_rows(c);
    const std::int64_t cell_x = x + kGlyphWidth * cell;
    const int col_first = static_cast<int>(std::max<std::int64_t>(0, -cell_x));
    const int col_end =
        static_cast<int>(std::min<std::int64_t>(kGlyphWidth, screen_width - cell_x));
    const bool whole_cell = col_first == 0 && col_end == kGlyphWidth;
    for (std::int64_t row = row_first; row < row_end; ++row) {
      const std::uint8_t bits = glyph[row];
      Pixel* line = framebuffer.row(static_cast<std::int32_t>(y + row)) + cell_x;
      // A cell on the screen in full, nearly every one, is written with a fixed count.
      if (whole_cell) {
        paint_cell_row(line, bits, 0, kGlyphWidth, ink);
      } else {
        paint_cell_row(line, bits, col_first, col_end, ink);
      }
    }
  }
}

}  // namespace sim
