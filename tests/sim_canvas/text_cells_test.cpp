// Text cells: TextOutA's characters drawn 8 x 16 pixels each, opaque on white in the text
// colour, from the loaded glyphs; bytes without a glyph and a missing font give blank cells.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/sim_canvas/canvas_fixture.h"

namespace canvas_test {
namespace {

using Rows = std::array<std::uint8_t, 16>;

// The test font's glyphs, as its file spells them.
const std::map<char, Rows> kGlyphs = {
    {' ', Rows{}},
    {'#', Rows{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
               0x81, 0xFF}},
    {'A', Rows{0x00, 0x00, 0x00, 0x00, 0x18, 0x24, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42,
               0x00, 0x00}},
    {'X', Rows{0x00, 0x00, 0x00, 0x00, 0x42, 0x42, 0x24, 0x24, 0x18, 0x18, 0x24, 0x24, 0x42, 0x42,
               0x00, 0x00}},
};

class TextCells : public CanvasTest {
 protected:
  void SetUp() override {
    prepare_screen(320, 64);
    fb().fill(0, 0, 320, 64, kGreen);
  }

  void text_out(int x, int y, const std::string& text, platform::Colour colour) {
    platform::DeviceContext dc = begin();
    platform::canvas_set_text_colour(dc, colour);
    platform::canvas_text_out(dc, x, y, text.data(), static_cast<std::int32_t>(text.size()));
    end();
  }

  // Every pixel of the cells at (x, y) against `text`'s glyphs, and the cells' surroundings
  // untouched. Returns the number of wrong pixels.
  int wrong_pixels(int x, int y, const std::string& text, sim::Pixel ink) {
    int wrong = 0;
    const int right = x + 8 * static_cast<int>(text.size());
    for (int py = 0; py < fb().height(); ++py) {
      for (int px = 0; px < fb().width(); ++px) {
        sim::Pixel expected = kGreen;
        if (px >= x && px < right && py >= y && py < y + 16) {
          const auto glyph = kGlyphs.find(text[(px - x) / 8]);
          const std::uint8_t bits = glyph != kGlyphs.end() ? glyph->second[py - y] : 0;
          expected = (bits & (0x80 >> ((px - x) % 8))) != 0 ? ink : sim::kWhite;
        }
        wrong += fb().pixel(px, py) != expected ? 1 : 0;
      }
    }
    return wrong;
  }
};

TEST_F(TextCells, ThirtyTwoCharactersFillAn256By16OpaqueCellRow) {
  const std::string text = "#A X#A X#A X#A X#A X#A X#A X#A X";
  ASSERT_EQ(text.size(), 32u);
  text_out(24, 10, text, kBlue);
  EXPECT_EQ(wrong_pixels(24, 10, text, kBluePixel), 0);
  // The corners of the 256 x 16 block: '#' lights its whole border, the last cell is an 'X'.
  EXPECT_EQ(fb().pixel(24, 10), kBluePixel);
  EXPECT_EQ(fb().pixel(24, 25), kBluePixel);
  EXPECT_EQ(fb().pixel(24 + 255, 10), sim::kWhite);
  EXPECT_EQ(fb().pixel(24 + 256, 10), kGreen);
  EXPECT_EQ(fb().pixel(24, 26), kGreen);
}

TEST_F(TextCells, SpacesWipeEarlierText) {
  text_out(40, 20, "#AXA", kRed);
  ASSERT_EQ(wrong_pixels(40, 20, "#AXA", kRedPixel), 0);
  text_out(40, 20, "    ", kBlue);
  EXPECT_EQ(wrong_pixels(40, 20, "    ", kBluePixel), 0);
  EXPECT_TRUE(points_of(fb(), kRedPixel).empty());
}

TEST_F(TextCells, BytesWithoutAGlyphDrawBlankCells) {
  // 'B' has only a double-width glyph in the font, 'C' a broken line, and 0xE9 has an 8-wide
  // glyph there but is no single-byte character of the font.
  const std::string text =
      "B\xE9\x7F\t\x80\xFF"
      "C"
      "A";
  text_out(0, 0, text, kBlue);
  EXPECT_EQ(wrong_pixels(0, 0, text, kBluePixel), 0);
  EXPECT_FALSE(points_of(fb(), kBluePixel).empty()) << "the 'A' at the end is drawn";
}

TEST_F(TextCells, MissingFontIsReportedOnceAndLeavesTheCellsBlank) {
  const std::string missing = ::testing::TempDir() + "/no-such-font.hex";
  ::testing::internal::CaptureStderr();
  const bool loaded = sim::prepare_canvas(missing.c_str());
  text_out(8, 8, "#A X", kBlue);
  text_out(8, 30, "#A X", kBlue);
  const std::string note = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(loaded);
  EXPECT_NE(note.find(missing), std::string::npos) << note;
  EXPECT_EQ(note.find('\n'), note.size() - 1) << "one line: " << note;
  PointSet blank_cells;
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 8 + 32; ++x) {
      blank_cells.insert({x, 8 + y});
      blank_cells.insert({x, 30 + y});
    }
  }
  EXPECT_EQ(points_of(fb(), sim::kWhite), blank_cells);
}

TEST_F(TextCells, EnvironmentNamesTheFontWhenNoPathIsGiven) {
  const std::string missing = ::testing::TempDir() + "/font-from-environment.hex";
  ASSERT_EQ(setenv("TC_SIM_FONT", missing.c_str(), 1), 0);
  ::testing::internal::CaptureStderr();
  const bool loaded = sim::prepare_canvas();
  const std::string note = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(unsetenv("TC_SIM_FONT"), 0);
  EXPECT_FALSE(loaded);
  EXPECT_NE(note.find(missing), std::string::npos) << note;

  ASSERT_EQ(setenv("TC_SIM_FONT", test_font_path(), 1), 0);
  EXPECT_TRUE(sim::prepare_canvas());
  ASSERT_EQ(unsetenv("TC_SIM_FONT"), 0);
  text_out(0, 0, "A", kBlue);
  EXPECT_EQ(wrong_pixels(0, 0, "A", kBluePixel), 0);
}

}  // namespace
}  // namespace canvas_test
