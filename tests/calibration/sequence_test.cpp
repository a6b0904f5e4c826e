// The corner sequence as the user sees it: the first paint, redraws, the slide of the cross from
// corner to corner frame by frame, the blanked screen after the fourth corner, and the
// position-error line.
#include <gmock/gmock.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/calibrator_main.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

std::string touch(std::int32_t x, std::int32_t y) {
  return "down " + std::to_string(x) + " " + std::to_string(y) + "\nup " + std::to_string(x) + " " +
         std::to_string(y) + "\n";
}

std::int32_t right_x(std::int32_t width) {
  return width % 10 == 0 ? width - 20 : width - 24;
}

// Touches corners 0 .. count-1 of a W x H screen on their crosses, each slide run to its end.
std::string touch_corners(int count, std::int32_t width, std::int32_t height) {
  const std::int32_t xs[] = {20, 20, right_x(width), right_x(width)};
  const std::int32_t ys[] = {20, height - 20, height - 20, 20};
  std::string script;
  for (int k = 0; k < count; ++k) {
    script += touch(xs[k], ys[k]) + (k < 3 ? "settle\n" : "");
  }
  return script;
}

sim::SessionOptions screen(std::int32_t width, std::int32_t height) {
  sim::SessionOptions options;
  options.screen_width = width;
  options.screen_height = height;
  return options;
}

// Parts of the tables' test names, so the names say which screen and corner a case is about.
std::string screen_name(std::int32_t width, std::int32_t height) {
  return "Screen" + std::to_string(width) + "x" + std::to_string(height);
}

const char* corner_name(int corner) {
  static const char* const kNames[] = {"TopLeft", "BottomLeft", "BottomRight", "TopRight"};
  return kNames[corner];
}

using SequenceTest = RunTest;

TEST_F(SequenceTest, FirstPaintDrawsTheTopLeftCrossAndThePromptOnly) {
  ASSERT_EQ(run(""), sim::kExitStarved);
  EXPECT_EQ(state().step, core::STEP_TOP_LEFT);
  EXPECT_EQ(state().paint_request, core::PAINT_NONE);
  EXPECT_TRUE(cross_at(20, 20));
  const std::int64_t prompt_ink = count_pixels(384, 10, 384 + 256, 26, kBlue);
  EXPECT_GT(prompt_ink, 0);
  // Nothing but the cross and the prompt, and nothing red.
  EXPECT_EQ(count_non_white(0, 0, 1024, 600), count_non_white(3, 3, 38, 38) + prompt_ink);
  EXPECT_EQ(count_pixels(0, 0, 1024, 600, kRed), 0);
}

struct TextColumn {
  std::int32_t width;
  std::int32_t height;
  std::int32_t text_x;
};

class TextColumnTest : public RunTest, public ::testing::WithParamInterface<TextColumn> {};

TEST_P(TextColumnTest, PromptStartsHalfTheWidthLess128) {
  const TextColumn& c = GetParam();
  ASSERT_EQ(run("", screen(c.width, c.height)), sim::kExitStarved);
  EXPECT_EQ(state().text_x, c.text_x);
  // The first character's cell has ink; nothing lies left of the line or past its 32 cells.
  EXPECT_GT(count_pixels(c.text_x, 10, c.text_x + 8, 26, kBlue), 0);
  EXPECT_EQ(count_non_white(c.text_x - 40, 10, c.text_x, 26), 0);
  EXPECT_EQ(count_non_white(c.text_x + 256, 10, c.text_x + 300, 26), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextColumnTest,
                         ::testing::Values(TextColumn{1024, 600, 384}, TextColumn{1025, 600, 384},
                                           TextColumn{1366, 768, 555}),
                         [](const ::testing::TestParamInfo<TextColumn>& p) {
                           return screen_name(p.param.width, p.param.height);
                         });

struct Redraw {
  std::int32_t width;
  std::int32_t height;
  int corners_done;  // corners touched before the redraw
};

class RedrawTest : public RunTest, public ::testing::WithParamInterface<Redraw> {};

// The system uncovers the window: the erase whitens it and the paint that follows restores all
// that the waiting step shows, the cross too (in steps 2, 4 and 6 the one the slide's finishing
// frame drew, pixel for pixel), and nothing advances.
TEST_P(RedrawTest, UncoveredWindowShowsWhatTheStepShowed) {
  const Redraw& c = GetParam();
  const std::string touched = touch_corners(c.corners_done, c.width, c.height);
  ASSERT_EQ(run(touched, screen(c.width, c.height)), sim::kExitStarved);
  const std::vector<sim::Pixel> before = sim::screen().packed();
  const std::int32_t step = 2 * c.corners_done;
  ASSERT_EQ(state().step, step);
  ASSERT_TRUE(cross_at(state().target_x, state().target_y));

  ASSERT_EQ(run(touched + "expose\n", screen(c.width, c.height)), sim::kExitStarved);
  EXPECT_EQ(state().step, step);
  EXPECT_EQ(state().corner_avg_x[core::corner_of(step)], 0);
  EXPECT_EQ(sim::running_timer_count(), 0u);
  EXPECT_TRUE(sim::screen().packed() == before) << "the screen after the uncovering differs";
}

INSTANTIATE_TEST_SUITE_P(WaitingSteps, RedrawTest,
                         ::testing::Values(Redraw{1024, 600, 0}, Redraw{1024, 600, 1},
                                           Redraw{1024, 600, 2}, Redraw{1024, 600, 3},
                                           Redraw{1366, 768, 1}, Redraw{1366, 768, 2},
                                           Redraw{1366, 768, 3}),
                         [](const ::testing::TestParamInfo<Redraw>& p) {
                           return screen_name(p.param.width, p.param.height) + "WaitingAt" +
                                  corner_name(p.param.corners_done);
                         });

// Only the system's erase brings the cross back: the program's own paints in a waiting step draw
// the prompt and no cross, so a cross taken off the screen behind the program's back stays off
// through a plain redraw and returns with the next uncovering.
TEST_F(SequenceTest, OnlyAnEraseRedrawsTheCrossOfALaterCorner) {
  sim::Session set_up{sim::SessionOptions{}};
  core::Application app{};
  auto wipe_cross = [] {
    sim::screen().fill(1000 - 17, 580 - 17, 1000 + 17, 580 + 17, sim::kWhite);
  };
  bool cross_after_plain_redraw = true;
  std::uint32_t paints_before_redraw = 0;
  std::uint32_t paints_after_redraw = 0;
  bool cross_after_erase = false;

  BurstRun user;
  for (const auto& [x, y] : {std::pair{20, 20}, std::pair{20, 580}}) {
    user.then([x = x, y = y] {
      sim::inject_pen_down(x, y);
      sim::inject_pen_up(x, y);
    });
    user.then([] { sim::begin_settle(); });
  }
  user.then([&] {
    wipe_cross();
    paints_before_redraw = sim::paints_begun();
    // An accepted lift whose request the next press withdraws: a plain redraw, no erase.
    sim::inject_pen_down(1000, 580);
    sim::inject_pen_up(1000, 580);
    sim::inject_pen_down(1000, 580);
  });
  user.then([&] {
    paints_after_redraw = sim::paints_begun();
    cross_after_plain_redraw = cross_at(1000, 580);
    sim::inject_expose_window();
  });
  user.then([&] { cross_after_erase = cross_at(1000, 580); });
  user.run(app);

  EXPECT_EQ(paints_after_redraw, paints_before_redraw + 1);
  EXPECT_FALSE(cross_after_plain_redraw);
  EXPECT_TRUE(cross_after_erase);
  EXPECT_EQ(app.state.step, core::STEP_BOTTOM_RIGHT);
}

// In the first step every paint draws the cross, with or without an erase before it: a cross
// taken off the screen behind the program's back comes back with a plain redraw, the program's
// own (a withdrawn request) or another program's invalidation without erase.
TEST_F(SequenceTest, APlainRedrawInTheFirstStepDrawsTheCross) {
  const std::vector<std::pair<const char*, std::function<void()>>> redraws = {
      {"withdrawn request",
       [] {
         sim::inject_pen_down(20, 20);
         sim::inject_pen_up(20, 20);
         sim::inject_pen_down(20, 20);
       }},
      {"invalidation without erase", [] { sim::inject_invalidate(0, 0, 40, 40, false); }},
  };
  for (const auto& [name, redraw] : redraws) {
    SCOPED_TRACE(name);
    sim::Session set_up{sim::SessionOptions{}};
    core::Application app{};
    std::uint32_t paints_before = 0;
    bool cross_wiped = true;
    bool cross_after_redraw = false;
    BurstRun user;
    user.then([&] {
      sim::screen().fill(20 - 17, 20 - 17, 20 + 17, 20 + 17, sim::kWhite);
      cross_wiped = !cross_at(20, 20);
      paints_before = sim::paints_begun();
      redraw();
    });
    user.then([&] { cross_after_redraw = cross_at(20, 20); });
    user.run(app);

    EXPECT_TRUE(cross_wiped);
    EXPECT_EQ(sim::paints_begun(), paints_before + 1);
    EXPECT_TRUE(cross_after_redraw);
    EXPECT_EQ(app.state.step, core::STEP_TOP_LEFT);
  }
}

// An erase that comes with a position-error paint: that paint draws its red line alone, and the
// plain redraw it asks for brings back the cross and the prompt the erase took, before the user
// touches again.
TEST_F(SequenceTest, EraseWithAnErrorPaintBringsTheCrossBackAtOnce) {
  sim::Session set_up{sim::SessionOptions{}};
  core::Application app{};
  bool cross_after_error = false;
  std::int64_t red_after_error = 0;
  std::int64_t prompt_after_error = 0;
  BurstRun user;
  user.then([] {
    sim::inject_pen_down(20, 20);
    sim::inject_pen_up(20, 20);
  });
  user.then([] { sim::begin_settle(); });
  user.then([] {
    sim::inject_expose_window();
    sim::inject_pen_down(300, 300);
  });
  user.then([&] {
    cross_after_error = cross_at(20, 580);
    red_after_error = count_pixels(384, 30, 384 + 256, 46, kRed);
    prompt_after_error = count_pixels(384, 10, 384 + 256, 26, kBlue);
    sim::inject_pen_up(300, 300);
  });
  user.run(app);

  EXPECT_TRUE(cross_after_error);
  EXPECT_GT(red_after_error, 0);
  EXPECT_GT(prompt_after_error, 0);
  EXPECT_EQ(app.state.step, core::STEP_BOTTOM_LEFT);
}

TEST_F(SequenceTest, PaintInASlideStepDrawsOneFrameWithoutATick) {
  ASSERT_EQ(run(touch(20, 20) + "expose\n"), sim::kExitStarved);
  EXPECT_EQ(sim::clock_ms(), 0u);  // no tick was due
  EXPECT_EQ(state().step, core::STEP_SLIDE_DOWN);
  EXPECT_EQ(state().anim_frames, 27);
  EXPECT_EQ(state().anim_y, 24);
  EXPECT_EQ(state().anim_x, 4);
}

struct Slide {
  std::int32_t width;
  std::int32_t height;
  int corners_done;  // the slide starts from this corner
  std::int32_t frames;
  std::int32_t end_x;  // where the block stands after the last moving frame
  std::int32_t end_y;
};

class SlideTest : public RunTest, public ::testing::WithParamInterface<Slide> {};

// A slide of N frames moves the block on N ticks and draws the next cross on tick N + 1.
TEST_P(SlideTest, EndsOnTheTickAfterItsLastFrame) {
  const Slide& c = GetParam();
  const std::string start = touch_corners(c.corners_done, c.width, c.height);
  const std::int32_t xs[] = {20, 20, right_x(c.width), right_x(c.width)};
  const std::int32_t ys[] = {20, c.height - 20, c.height - 20, 20};
  const std::string slide_start = start + touch(xs[c.corners_done], ys[c.corners_done]);
  const std::int32_t slide_step = 2 * c.corners_done + 1;

  ASSERT_EQ(run(slide_start, screen(c.width, c.height)), sim::kExitStarved);
  EXPECT_EQ(state().step, slide_step);
  EXPECT_EQ(state().anim_frames, c.frames);

  ASSERT_EQ(
      run(slide_start + "wait " + std::to_string(10 * c.frames) + "\n", screen(c.width, c.height)),
      sim::kExitStarved);
  EXPECT_EQ(state().step, slide_step);
  EXPECT_EQ(state().anim_frames, 0);
  EXPECT_EQ(state().anim_x, c.end_x);
  EXPECT_EQ(state().anim_y, c.end_y);
  EXPECT_EQ(sim::running_timer_count(), 1u);

  ASSERT_EQ(run(slide_start + "wait " + std::to_string(10 * (c.frames + 1)) + "\n",
                screen(c.width, c.height)),
            sim::kExitStarved);
  EXPECT_EQ(state().step, slide_step + 1);
  EXPECT_EQ(state().target_x, xs[c.corners_done + 1]);
  EXPECT_EQ(state().target_y, ys[c.corners_done + 1]);
  EXPECT_EQ(sim::running_timer_count(), 0u);
  EXPECT_TRUE(cross_at(xs[c.corners_done + 1], ys[c.corners_done + 1]));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SlideTest,
    ::testing::Values(Slide{1024, 600, 0, 28, 4, 564}, Slide{1024, 600, 1, 49, 984, 564},
                      Slide{1024, 600, 2, 28, 984, 4}, Slide{1366, 768, 0, 36, 4, 724},
                      Slide{1366, 768, 1, 66, 1324, 732}, Slide{1366, 768, 2, 36, 1326, 12}),
    [](const ::testing::TestParamInfo<Slide>& p) {
      return screen_name(p.param.width, p.param.height) + "_From" +
             corner_name(p.param.corners_done);
    });

// On a screen 20 pixels across the corners do not lie apart: every slide finishes on the first
// paint after the touch, drawing the next cross and stopping the timer.
TEST_F(SequenceTest, SlidesOnATinyScreenFinishOnTheirFirstPaint) {
  const std::string touch_middle = touch(10, 10);
  std::string script;
  for (int slide = 0; slide < 3; ++slide) {
    SCOPED_TRACE(slide);
    script += touch_middle;
    ASSERT_EQ(run(script, screen(20, 20)), sim::kExitStarved);
    EXPECT_EQ(state().step, 2 * slide + 1);
    EXPECT_EQ(state().anim_frames, 0);

    script += "wait 10\n";
    ASSERT_EQ(run(script, screen(20, 20)), sim::kExitStarved);
    EXPECT_EQ(state().step, 2 * slide + 2);
    EXPECT_EQ(sim::running_timer_count(), 0u);
  }
}

TEST_F(SequenceTest, FourthCornerBlanksTheTextAndErasesTheLastCross) {
  // No answer queued: the question is cancelled, which leaves the screen as the paint left it.
  ASSERT_EQ(run(touch_corners(4, 1024, 600)), 0);
  EXPECT_EQ(state().step, core::STEP_CONFIRMING);
  EXPECT_EQ(count_non_white(1000 - 17, 3, 1000 + 17, 37), 0);
  // Both text lines: the prompt line's 54 cells and the message line.
  EXPECT_EQ(count_non_white(384, 10, 384 + 54 * 8, 46), 0);
}

TEST_F(SequenceTest, ErrorLineSurvivesPlainRedrawsUntilTheAdvancePaint) {
  sim::Session set_up{sim::SessionOptions{}};  // screen, shell and canvas as for every run
  core::Application app{};
  auto red_on_message_line = [] { return count_pixels(384, 30, 384 + 256, 46, kRed); };
  std::int64_t red_after_error = 0;
  std::int64_t red_after_redraw = 0;
  std::int32_t step_after_redraw = -1;
  std::uint32_t paints_before_redraw = 0;
  std::uint32_t paints_after_redraw = 0;

  BurstRun user;
  user.then([] { sim::inject_pen_down(200, 200); });
  user.then([&] {
    red_after_error = red_on_message_line();
    // The accepted lift asks for the advance, and the next press withdraws it before the paint:
    // that paint is a plain redraw.
    paints_before_redraw = sim::paints_begun();
    sim::inject_pen_up(200, 200);
    sim::inject_pen_down(20, 20);
    sim::inject_pen_up(20, 20);
    sim::inject_pen_down(20, 20);
  });
  user.then([&] {
    paints_after_redraw = sim::paints_begun();
    red_after_redraw = red_on_message_line();
    step_after_redraw = app.state.step;
    sim::inject_pen_up(20, 20);
  });
  user.then([] { sim::inject_key_escape(); });
  user.run(app);

  EXPECT_GT(red_after_error, 0);
  EXPECT_EQ(paints_after_redraw, paints_before_redraw + 1);
  EXPECT_EQ(step_after_redraw, core::STEP_TOP_LEFT);
  EXPECT_EQ(red_after_redraw, red_after_error);
  // The advance paint blanked the message line and started the slide.
  EXPECT_EQ(app.state.step, core::STEP_SLIDE_DOWN);
  EXPECT_EQ(red_on_message_line(), 0);
}

// At every later corner too, the touch that takes the corner wipes the red line that an earlier
// press beside the cross raised; the last corner's paint also solves and asks the question.
TEST_F(SequenceTest, TakingALaterCornerWipesItsErrorLine) {
  const std::int32_t xs[] = {20, 20, 1000, 1000};
  const std::int32_t ys[] = {20, 580, 580, 20};
  auto red_on_message_line = [] { return count_pixels(384, 30, 384 + 256, 46, kRed); };
  for (int corner = 1; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    const std::string missed = touch_corners(corner, 1024, 600) + touch(200, 300);
    ASSERT_EQ(run(missed), sim::kExitStarved);
    EXPECT_EQ(state().step, 2 * corner);
    EXPECT_GT(red_on_message_line(), 0);

    const bool last = corner == 3;
    ASSERT_EQ(run(missed + touch(xs[corner], ys[corner]) + (last ? "" : "settle\n")),
              last ? 0 : sim::kExitStarved);
    EXPECT_EQ(state().step, last ? core::STEP_CONFIRMING : 2 * corner + 2);
    EXPECT_EQ(red_on_message_line(), 0);
  }
}

}  // namespace
}  // namespace run_test
