// Reads the printable characters' 8 x 16 glyphs out of a GNU Unifont .hex file, with a fixed
// line buffer and a fixed glyph table, so loading the font leaves nothing on the heap.
#include "platform/sim/canvas/hex_font.h"

#include <cstdio>
#include <cstring>

namespace sim {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// One line without its line end: "XXXX:" then exactly 32 hex digits. False for anything else,
// including the 64-digit lines of double-width glyphs.
bool parse_glyph_line(const char* line, int* code_point, std::uint8_t (&rows)[kGlyphHeight]) {
  int code = 0;
  int digits = 0;
  const char* p = line;
  for (; *p != ':'; ++p) {
    const int d = hex_digit(*p);
    // Unifont code points have four to six digits; more would only overflow.
    if (d < 0 || ++digits > 6) {
      return false;
    }
    code = code * 16 + d;
  }
  if (digits == 0) {
    return false;
  }
  ++p;
  for (int row = 0; row < kGlyphHeight; ++row) {
    const int high = hex_digit(p[2 * row]);
    const int low = high < 0 ? -1 : hex_digit(p[2 * row + 1]);
    if (low < 0) {
      return false;
    }
    rows[row] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (p[2 * kGlyphHeight] != '\0') {
    return false;
  }
  *code_point = code;
  return true;
}

}  // namespace

const std::uint8_t* HexFont::glyph(unsigned char c) const {
  if (c < kFirst || c > kLast || !present_[c - kFirst]) {
    return nullptr;
  }
  return rows_[c - kFirst].data();
}

int HexFont::glyph_count() const {
  int count = 0;
  for (bool present : present_) {
    count += present ? 1 : 0;
  }
  return count;
}

void HexFont::clear() {
  rows_ = {};
  present_ = {};
}

void HexFont::set_glyph(int code_point, const std::uint8_t (&rows)[kGlyphHeight]) {
  if (code_point < kFirst || code_point > kLast) {
    return;
  }
  std::memcpy(rows_[code_point - kFirst].data(), rows, kGlyphHeight);
  present_[code_point - kFirst] = true;
}

FontLoad load_hex_font(const char* path, HexFont* font) {
  font->clear();
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    return FontLoad::kUnreadable;
  }
  // Long enough for any 8- or 16-wide glyph line; longer lines are skipped to their end.
  char line[160];
  bool overlong = false;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::size_t length = std::strcspn(line, "\r\n");
    const bool complete = line[length] != '\0' || std::feof(file);
    if (overlong || !complete) {
      overlong = !complete;
      continue;
    }
    line[length] = '\0';
    int code_point = 0;
    std::uint8_t rows[kGlyphHeight];
    if (parse_glyph_line(line, &code_point, rows)) {
      font->set_glyph(code_point, rows);
    }
  }
  // The font was only read; a failing close loses nothing.
  (void)std::fclose(file);
  return font->glyph_count() > 0 ? FontLoad::kLoaded : FontLoad::kNoGlyphs;
}

}  // namespace sim
