// A paint's clipping to the window's update region: every drawing call changes the pixels inside
// the rectangle BeginPaint answered exactly as an unclipped paint would, and none outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "tests/sim_canvas/canvas_fixture.h"
#include "tests/sim_canvas/window_paint_double.h"

namespace canvas_test {
namespace {

struct Call {
  const char* name;
  std::function<void(platform::DeviceContext)> draw;
};

class PaintClipTest : public CanvasTest, public ::testing::WithParamInterface<Call> {
 protected:
  void TearDown() override { window_paint_log().clip = sim::kUnclipped; }

  // The screen after one paint of the call, clipped to `clip`, over the pattern.
  sim::Framebuffer painted(const sim::ScreenRect& clip) {
    fill_with_pattern(fb());
    window_paint_log().clip = clip;
    platform::DeviceContext dc = begin();
    platform::canvas_select_dc_pen(dc);
    platform::canvas_set_dc_pen_colour(dc, kBlue);
    GetParam().draw(dc);
    end();
    return fb();
  }
};

TEST_P(PaintClipTest, DrawsInsideTheClippingAsUnclippedAndNothingOutside) {
  const sim::Framebuffer whole = painted(sim::kUnclipped);
  const sim::Framebuffer untouched = (fill_with_pattern(fb()), fb());
  // A clipping that cuts through every call's reach, one the calls lie wholly outside of, and one
  // that reaches three edges of the screen but leaves its bottom rows out.
  for (const sim::ScreenRect& clip : {sim::ScreenRect{13, 9, 29, 31}, sim::ScreenRect{60, 0, 64, 4},
                                      sim::ScreenRect{0, 0, 64, 30}}) {
    SCOPED_TRACE(testing::Message() << "clip " << clip.left << "," << clip.top);
    const sim::Framebuffer part = painted(clip);
    int differing = 0;
    for (int y = 0; y < fb().height(); ++y) {
      for (int x = 0; x < fb().width(); ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const sim::Pixel expected = inside ? whole.pixel(x, y) : untouched.pixel(x, y);
        differing += part.pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // The calls do draw inside the first clipping: the test cannot pass on a paint that drew nothing.
  int drawn_inside = 0;
  for (int y = 9; y < 31; ++y) {
    for (int x = 13; x < 29; ++x) {
      drawn_inside += whole.pixel(x, y) != untouched.pixel(x, y);
    }
  }
  EXPECT_GT(drawn_inside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, PaintClipTest,
    ::testing::Values(
        Call{"Line",
             [](platform::DeviceContext dc) {
               platform::canvas_move_to(dc, 2, 3);
               platform::canvas_line_to(dc, 40, 35);
             }},
        Call{"Ellipse",
             [](platform::DeviceContext dc) { platform::canvas_ellipse(dc, 5, 5, 35, 30); }},
        Call{"Text",
             [](platform::DeviceContext dc) { platform::canvas_text_out(dc, 4, 12, "Wx#Wx", 5); }},
        Call{"FillWhite",
             [](platform::DeviceContext dc) { platform::canvas_fill_white(dc, 8, 4, 40, 26); }},
        // Overlapping source and destination: the source is read before anything is written.
        Call{"CopyBlock",
             [](platform::DeviceContext dc) {
               platform::canvas_copy_block(dc, 10, 14, 32, 20, 4, 6);
             }},
        Call{"Whiten",
             [](platform::DeviceContext dc) { platform::canvas_whiten(dc, 6, 2, 20, 32); }}),
    [](const ::testing::TestParamInfo<Call>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace canvas_test
