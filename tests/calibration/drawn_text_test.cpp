// The two drawn text lines, pixel for pixel: the screen's text rows against the expected lines
// rendered apart with the simulated canvas's own text cells at the place the run draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/sim/canvas/sim_canvas.h"
#include "platform/sim/screen/framebuffer.h"
#include "tests/calibration/run_harness.h"
#include "tests/support/expected_texts.h"

namespace run_test {
namespace {

// Both rows and the gap between them: the prompt at y 10, the message line 20 lower, 16 high.
constexpr std::int32_t kRowsTop = 10;
constexpr std::int32_t kRowsBottom = 30 + 16;
// The crosses stand in the 40 pixels at either edge; between them the rows hold only text.
constexpr std::int32_t kEdgeColumns = 40;

struct DrawnLines {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  std::string script;
  bool position_error;  // the red line stands under the prompt at the end
};

class DrawnTextTest : public RunTest, public ::testing::WithParamInterface<DrawnLines> {};

TEST_P(DrawnTextTest, RowsShowExactlyTheExpectedLines) {
  const DrawnLines& c = GetParam();
  sim::SessionOptions options;
  options.screen_width = c.width;
  options.screen_height = c.height;
  ASSERT_EQ(run(c.script, options), sim::kExitStarved);
  const std::int32_t text_x = c.width / 2 - 128;

  sim::Framebuffer want;
  want.resize(c.width, c.height);
  // A new framebuffer is black; the run's screen is white wherever no text is drawn.
  want.fill(0, 0, c.width, c.height, sim::kWhite);
  sim::draw_text_cells(want, text_x, 10, expected::kPrompt, 32, kBlue);
  if (c.position_error) {
    sim::draw_text_cells(want, text_x, 30, expected::kPositionError, 32, kRed);
  }
  // Without glyphs every line is blank and the comparison could not tell one text from another.
  std::int64_t ink = 0;
  for (const sim::Pixel pixel : want.packed()) {
    ink += pixel != sim::kWhite ? 1 : 0;
  }
  ASSERT_GT(ink, 0) << "the simulated canvas has no glyphs to draw the expected lines with";

  const sim::Framebuffer& got = sim::screen();
  ASSERT_EQ(got.width(), c.width);
  std::int64_t differing = 0;
  std::ostringstream first;
  for (std::int32_t y = kRowsTop; y < kRowsBottom; ++y) {
    for (std::int32_t x = kEdgeColumns; x < c.width - kEdgeColumns; ++x) {
      if (got.pixel(x, y) != want.pixel(x, y)) {
        if (differing == 0) {
          first << "first at (" << x << "," << y << "), the cell of character " << (x - text_x) / 8
                << " of its line: 0x" << std::hex << got.pixel(x, y) << ", expected 0x"
                << want.pixel(x, y);
        }
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0) << first.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawnTextTest,
    ::testing::Values(
        DrawnLines{"PromptOnTheFirstPaint", 1024, 600, "", false},
        DrawnLines{"PromptOnAWiderScreen", 1366, 768, "", false},
        // A press away from the cross raises the error line; the prompt stays above it.
        DrawnLines{"PositionErrorUnderThePrompt", 1024, 600, "down 200 200\nup 200 200\n", true},
        DrawnLines{"PositionErrorOnAWiderScreen", 1366, 768, "down 300 300\nup 300 300\n", true},
        // The accepted touch after a refused one blanks the error line, and the prompt is
        // drawn again at the next corner.
        DrawnLines{"AdvanceWipesTheError", 1024, 600,
                   "down 200 200\nup 200 200\ndown 20 20\nup 20 20\nsettle\n", false},
        DrawnLines{"PositionErrorAtTheSecondCorner", 1024, 600,
                   "down 20 20\nup 20 20\nsettle\ndown 200 200\nup 200 200\n", true}),
    [](const ::testing::TestParamInfo<DrawnLines>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace run_test
