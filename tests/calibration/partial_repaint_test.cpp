// Repaints of part of the window by the system, as when a small window over it closes, and of all
// of it: in every step where one can land, during a slide (on the cross's path, away from it, just
// before the finishing frame) and in the waiting steps (over the cross), the screen the run
// settles on is the one an undisturbed run shows, and the run stores what the undisturbed run
// stores.
#include <gmock/gmock.h>

#include <string>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

struct Disturbance {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  int corner;         // the corner whose touch it follows, or whose touch it comes before
  bool during_slide;  // after the touch, while the cross slides on; else in the waiting step
  const char* lines;  // the pen script lines of the disturbance
};

// The corners of the screen touched on their crosses up to `corners` of them, each slide run to
// its end and OK at the question, with the disturbance's lines where it says (none for -1).
std::string script(const Disturbance& d, int corners, int disturbed_corner) {
  const std::int32_t right = d.width % 10 == 0 ? d.width - 20 : d.width - 24;
  const std::int32_t xs[] = {20, 20, right, right};
  const std::int32_t ys[] = {20, d.height - 20, d.height - 20, 20};
  std::string text;
  for (int k = 0; k < corners; ++k) {
    const std::string at = std::to_string(xs[k]) + " " + std::to_string(ys[k]) + "\n";
    text += k == disturbed_corner && !d.during_slide ? d.lines : "";
    text += k == 3 ? "answer ok\n" : "";
    text += "down " + at + "up " + at;
    text += k == disturbed_corner && d.during_slide ? d.lines : "";
    text += k < 3 ? "settle\n" : "";
  }
  return text;
}

class PartialRepaintTest : public RunTest, public ::testing::WithParamInterface<Disturbance> {
 protected:
  sim::SessionOptions screen() const {
    sim::SessionOptions options;
    options.screen_width = GetParam().width;
    options.screen_height = GetParam().height;
    return options;
  }
};

TEST_P(PartialRepaintTest, SettlesOnTheUndisturbedScreenAndStoresTheSame) {
  const Disturbance& d = GetParam();
  // The waiting step the run settles in after the disturbance: the slide's next corner, or the
  // disturbed corner itself (its cross checked before the touch takes it away).
  const int settled = d.during_slide ? d.corner + 1 : d.corner;
  const std::string undisturbed_prefix = script(d, settled, -1);
  std::string disturbed_prefix = script(d, settled, d.corner);
  if (!d.during_slide) {
    disturbed_prefix += d.lines;
  }
  ASSERT_EQ(run(undisturbed_prefix, screen()), sim::kExitStarved);
  const std::vector<sim::Pixel> undisturbed_screen = sim::screen().packed();
  ASSERT_TRUE(cross_at(state().target_x, state().target_y));

  ASSERT_EQ(run(disturbed_prefix, screen()), sim::kExitStarved);
  EXPECT_EQ(state().step, 2 * settled);
  EXPECT_EQ(sim::running_timer_count(), 0u);
  EXPECT_TRUE(sim::screen().packed() == undisturbed_screen)
      << "the screen in step " << 2 * settled << " differs from the undisturbed run's";

  ASSERT_EQ(run(script(d, 4, -1), screen()), 0);
  const std::vector<std::string> undisturbed_log = log();
  const auto undisturbed_values = stored_values(sim::kBuiltinTabletParametersPath);
  ASSERT_THAT(undisturbed_log, ::testing::Contains(::testing::StartsWith("param ")));
  ASSERT_EQ(run(script(d, 4, d.corner), screen()), 0) << "the disturbed run did not end";
  EXPECT_EQ(log(), undisturbed_log);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), undisturbed_values);
}

// The slides from 1024 x 600's first corner take 28 frames and finish on the tick at 290 ms; the
// slide right on 1366 x 768 takes 66 frames and finishes at 670 ms. The repeated invalidations
// (every millisecond for the given time) lie between every two ticks of the slide.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, PartialRepaintTest,
    ::testing::Values(
        Disturbance{"SlideDownMiddleOfTheScreen", 1024, 600, 0, true,
                    "invalidate 507 295 10 10 400\n"},
        Disturbance{"SlideDownOnThePath", 1024, 600, 0, true, "invalidate 15 290 10 10 400\n"},
        Disturbance{"SlideDownBeforeTheFinishingFrame", 1024, 600, 0, true,
                    "wait 285\ninvalidate 507 295 10 10 0\n"},
        Disturbance{"SlideDownBeforeTheFinishingFrameOverTheNextCross", 1024, 600, 0, true,
                    "wait 285\ninvalidate 15 575 10 10 0\n"},
        Disturbance{"SlideDownUncovered", 1024, 600, 0, true, "wait 50\nexpose\n"},
        Disturbance{"SlideRightUncoveredBeforeTheFinishingFrame", 1366, 768, 1, true,
                    "wait 665\nexpose\n"},
        Disturbance{"SlideRightOnThePath", 1366, 768, 1, true, "invalidate 683 740 10 10 800\n"},
        Disturbance{"SlideRightBeforeTheFinishingFrame", 1366, 768, 1, true,
                    "wait 665\ninvalidate 683 379 10 10 0\n"},
        Disturbance{"SlideUpOnThePath", 1366, 768, 2, true, "invalidate 1335 379 10 10 400\n"},
        Disturbance{"WaitingTopLeftOverTheCross", 1024, 600, 0, false,
                    "invalidate 15 15 10 10 0\n"},
        Disturbance{"WaitingBottomLeftOverTheCross", 1366, 768, 1, false,
                    "invalidate 15 743 10 10 0\n"},
        Disturbance{"WaitingBottomRightOverTheCrossAndThePrompt", 1024, 600, 2, false,
                    "invalidate 995 575 10 10 0\ninvalidate 500 15 10 10 0\n"},
        Disturbance{"WaitingTopRightOverTheCross", 1366, 768, 3, false,
                    "invalidate 1337 15 10 10 0\n"}),
    [](const ::testing::TestParamInfo<Disturbance>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace run_test
