// A timer message outside a slide: a tick the queue still held when the slide timer was killed,
// or one another program posted. In a waiting step it changes nothing: no paint, no advance, and
// the run ends with the values it would have had without it.
#include <gmock/gmock.h>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

// The four corners of a 1024 x 600 screen touched on their crosses, OK at the question, and the
// scripts of the touches before each waiting step.
const char* const kCornerTouches[] = {
    "down 20 20\nup 20 20\nsettle\n",
    "down 20 580\nup 20 580\nsettle\n",
    "down 1000 580\nup 1000 580\nsettle\n",
    "down 1000 20\nup 1000 20\n",
};

std::string whole_run(int tick_before_corner) {
  std::string script = "answer ok\n";
  for (int k = 0; k < 4; ++k) {
    script += k == tick_before_corner ? "tick\n" : "";
    script += kCornerTouches[k];
  }
  return script;
}

std::string touches_before(int corner) {
  std::string script;
  for (int k = 0; k < corner; ++k) {
    script += kCornerTouches[k];
  }
  return script;
}

class StrayTickTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(StrayTickTest, InAWaitingStepChangesNothing) {
  const int corner = GetParam();
  ASSERT_EQ(run(touches_before(corner)), sim::kExitStarved);
  const std::uint32_t paints_without = sim::paints_begun();

  ASSERT_EQ(run(touches_before(corner) + "tick\n"), sim::kExitStarved);
  EXPECT_EQ(state().step, 2 * corner);
  EXPECT_EQ(state().paint_request, core::PAINT_NONE);
  EXPECT_EQ(state().corner_avg_x[corner], 0);
  EXPECT_EQ(state().corner_avg_y[corner], 0);
  EXPECT_EQ(sim::paints_begun(), paints_without);
  EXPECT_EQ(sim::running_timer_count(), 0u);

  // The whole run, with and without the tick: the same events, the same values stored.
  ASSERT_EQ(run(whole_run(-1)), 0);
  const std::vector<std::string> log_without = log();
  const auto stored_without = stored_values(sim::kBuiltinTabletParametersPath);
  ASSERT_THAT(log_without, ::testing::Contains(::testing::StartsWith("param ")));

  ASSERT_EQ(run(whole_run(corner)), 0);
  EXPECT_EQ(log(), log_without);
  EXPECT_EQ(stored_values(sim::kBuiltinTabletParametersPath), stored_without);
}

const char* const kCornerNames[] = {"TopLeft", "BottomLeft", "BottomRight", "TopRight"};

INSTANTIATE_TEST_SUITE_P(WaitingSteps, StrayTickTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string("WaitingAt") + kCornerNames[p.param];
                         });

// In a slide a tick is a frame, whoever posted it: one frame more, and the slide still ends on
// its corner.
TEST_F(RunTest, StrayTickInASlideDrawsOneFrame) {
  ASSERT_EQ(run("down 20 20\nup 20 20\ntick\n"), sim::kExitStarved);
  EXPECT_EQ(sim::clock_ms(), 0u);  // no tick of the timer itself was due yet
  EXPECT_EQ(state().step, core::STEP_SLIDE_DOWN);
  EXPECT_EQ(state().anim_frames, 27);
  ASSERT_EQ(run("down 20 20\nup 20 20\ntick\nsettle\n"), sim::kExitStarved);
  EXPECT_EQ(state().step, core::STEP_BOTTOM_LEFT);
  EXPECT_TRUE(cross_at(20, 580));
}

}  // namespace
}  // namespace run_test
