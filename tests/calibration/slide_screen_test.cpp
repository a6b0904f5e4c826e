// What the slides leave on the screen, compared pixel for pixel with a cross freshly drawn on a
// white screen: the first frame of a slide leaves nothing where the cross stood, and the finishing
// frame leaves the new cross alone, wherever the stride left the slid image.
#include <sstream>
#include <vector>

#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

constexpr std::int32_t kStride = 20;
// The cross's box: the second diagonal starts on x + 16, so the cross is 33 columns wide.
constexpr std::int32_t kCrossWidth = 33;
constexpr std::int32_t kCrossHeight = 32;
constexpr std::int32_t kBlockSize = 32;  // what a moving frame carries of it
// Both text rows, whose glyphs are not the subject here.
constexpr std::int32_t kTextTop = 10;
constexpr std::int32_t kTextBottom = 46;
constexpr std::int32_t kTextWidth = 54 * 8;

std::string touch(std::int32_t x, std::int32_t y) {
  return "down " + std::to_string(x) + " " + std::to_string(y) + "\nup " + std::to_string(x) + " " +
         std::to_string(y) + "\n";
}

struct Corner {
  std::int32_t x, y;
};

struct ScreenSize {
  std::int32_t width, height;
};

Corner corner(int k, std::int32_t width, std::int32_t height) {
  const std::int32_t xr = width % 10 == 0 ? width - 20 : width - 24;
  const Corner corners[] = {{20, 20}, {20, height - 20}, {xr, height - 20}, {xr, 20}};
  return corners[k];
}

// The screen as a test expects it: white, with one picture of a cross (or of the part a block
// carries) standing with its top-left corner at (left, top).
struct Expected {
  std::int32_t left, top, width, height;
};

class SlideScreenTest : public RunTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The cross of the first paint, at (20, 20) on an otherwise white screen but for the prompt.
  void SetUp() override {
    RunTest::SetUp();
    ASSERT_EQ(run("", options()), sim::kExitStarved);
    text_left_ = state().text_x;
    for (std::int32_t y = 4; y < 4 + kCrossHeight; ++y) {
      for (std::int32_t x = 4; x < 4 + kCrossWidth; ++x) {
        cross_.push_back(sim::screen().pixel(x, y));
      }
    }
    ASSERT_EQ(sim::screen().pixel(36, 4), kBlue) << "the cross's 33rd column is not drawn";
    ASSERT_EQ(differences({4, 4, kCrossWidth, kCrossHeight}), "");
  }

  sim::SessionOptions options() const {
    sim::SessionOptions options;
    options.screen_width = GetParam().width;
    options.screen_height = GetParam().height;
    return options;
  }

  // The first few pixels that differ from the expected screen, outside the text rows.
  std::string differences(const Expected& e) const {
    const sim::Framebuffer& fb = sim::screen();
    std::ostringstream out;
    int shown = 0;
    for (std::int32_t y = 0; y < fb.height(); ++y) {
      for (std::int32_t x = 0; x < fb.width(); ++x) {
        if (y >= kTextTop && y < kTextBottom && x >= text_left_ && x < text_left_ + kTextWidth) {
          continue;
        }
        const bool inside =
            x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height;
        const sim::Pixel want =
            inside ? cross_[(y - e.top) * kCrossWidth + (x - e.left)] : sim::kWhite;
        if (fb.pixel(x, y) != want && shown++ < 8) {
          out << "(" << x << ", " << y << ") is " << std::hex << fb.pixel(x, y) << " not " << want
              << std::dec << "; ";
        }
      }
    }
    return out.str();
  }

  // Touches each corner and runs its slide to the end: one cross, the next corner's.
  void check_finishing_frames() {
    const std::int32_t w = GetParam().width;
    const std::int32_t h = GetParam().height;
    std::string script;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Corner from = corner(k, w, h);
      const Corner to = corner(k + 1, w, h);
      script += touch(from.x, from.y) + "settle\n";
      ASSERT_EQ(run(script, options()), sim::kExitStarved);
      ASSERT_EQ(state().step, 2 * k + 2);
      EXPECT_EQ(differences({to.x - 16, to.y - 16, kCrossWidth, kCrossHeight}), "");
    }
  }

  std::vector<sim::Pixel> cross_;
  std::int32_t text_left_ = 0;
};

std::string screen_name(const ::testing::TestParamInfo<ScreenSize>& p) {
  return "Screen" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
}

const Corner kStrides[] = {{0, kStride}, {kStride, 0}, {0, -kStride}};

// After one tick the block has moved a stride and carries 32 of the cross's 33 columns; not a pixel
// of the cross is left where it stood.
TEST_P(SlideScreenTest, FirstFrameLeavesNothingWhereTheCrossStood) {
  const std::int32_t w = GetParam().width;
  const std::int32_t h = GetParam().height;
  std::string script;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Corner from = corner(k, w, h);
    const std::string slide = script + touch(from.x, from.y) + "wait 10\n";
    ASSERT_EQ(run(slide, options()), sim::kExitStarved);
    ASSERT_EQ(state().step, 2 * k + 1);
    const Expected moved{from.x - 16 + kStrides[k].x, from.y - 16 + kStrides[k].y, kBlockSize,
                         kBlockSize};
    EXPECT_EQ(state().anim_x, moved.left);
    EXPECT_EQ(state().anim_y, moved.top);
    EXPECT_EQ(differences(moved), "");
    script += touch(from.x, from.y) + "settle\n";
  }
}

// The stride need not divide the distance between the corners; either way the finishing frame
// leaves exactly one cross, the new one.
TEST_P(SlideScreenTest, FinishingFrameLeavesOnlyTheNewCross) {
  check_finishing_frames();
}

// On a screen 50 pixels high the vertical slides have no moving frame: the finishing frame
// replaces the cross that was touched, 10 pixels away, by the new one.
using UnmovedSlideTest = SlideScreenTest;

TEST_P(UnmovedSlideTest, FinishingFrameLeavesOnlyTheNewCross) {
  check_finishing_frames();
}

INSTANTIATE_TEST_SUITE_P(Screens, UnmovedSlideTest, ::testing::Values(ScreenSize{1024, 50}),
                         screen_name);

INSTANTIATE_TEST_SUITE_P(Screens, SlideScreenTest,
                         ::testing::Values(ScreenSize{1024, 600}, ScreenSize{1366, 768},
                                           ScreenSize{800, 480}, ScreenSize{1280, 800},
                                           ScreenSize{1920, 1080}, ScreenSize{1025, 600}),
                         screen_name);

}  // namespace
}  // namespace run_test
