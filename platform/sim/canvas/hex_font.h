// The 8 x 16 glyphs of the simulated system font, read from a GNU Unifont .hex file: one line
// a glyph, "XXXX:" and 32 hex digits for an 8-wide glyph, one byte a row, the top row first.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The printable single-byte characters, space to tilde; every other byte draws an empty cell.
class HexFont {
 public:
  static constexpr int kFirst = 0x20;
  static constexpr int kLast = 0x7E;

  // The glyph's 16 rows (bit 7 the leftmost pixel), or null when the font has none for `c`.
  const std::uint8_t* glyph(unsigned char c) const;
  int glyph_count() const;
  void clear();
  void set_glyph(int code_point, const std::uint8_t (&rows)[kGlyphHeight]);

 private:
  std::array<std::array<std::uint8_t, kGlyphHeight>, kLast - kFirst + 1> rows_{};
  std::array<bool, kLast - kFirst + 1> present_{};
};

enum class FontLoad {
  kLoaded,      // at least one glyph was read
  kUnreadable,  // the file could not be opened
  kNoGlyphs,    // the file was read but held no 8-wide glyph of a printable character
};

// Replaces `font`'s glyphs with those of the .hex file at `path`. Lines that are not an 8-wide
// glyph of a printable character (wide glyphs, other code points, malformed lines) are skipped.
FontLoad load_hex_font(const char* path, HexFont* font);

}  // namespace sim
