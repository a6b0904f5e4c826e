// Pen sampling on a 1024 x 600 screen, mostly at the first corner under the identity
// calibration: which touches are averaged and advance the sequence, how negative samples average,
// which touches raise the position-error line, and what presses outside the waiting steps leave
// alone.
#include <gmock/gmock.h>

#include "platform/sim/shell/sim_shell.h"
#include "tests/calibration/run_harness.h"

namespace run_test {
namespace {

using ::testing::ElementsAreArray;

struct PenCase {
  const char* name;
  const char* script;
  std::int32_t step;   // after the touch
  std::int32_t avg_x;  // corner 0's recorded average, 0 when none was recorded
  std::int32_t avg_y;
  bool error_line;  // the red line stands at the end
  std::uint32_t stored_x_offset = 1024;
  std::uint32_t stored_x_gain = 0;
};

class PenTest : public RunTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenTest, TouchOnTheFirstCorner) {
  const PenCase& c = GetParam();
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_offset",
                                        c.stored_x_offset));
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_gain",
                                        c.stored_x_gain));
  ASSERT_EQ(run(c.script), sim::kExitStarved);
  EXPECT_EQ(state().step, c.step);
  EXPECT_EQ(state().corner_avg_x[core::CORNER_TOP_LEFT], c.avg_x);
  EXPECT_EQ(state().corner_avg_y[core::CORNER_TOP_LEFT], c.avg_y);
  EXPECT_EQ(state().tracking, 0);
  EXPECT_EQ(count_pixels(384, 30, 384 + 256, 46, kRed) > 0, c.error_line);
}

// Normalised positions on this screen: x 1024 - x, y 1024 - (y * 1024) / 600.
INSTANTIATE_TEST_SUITE_P(
    Touches, PenTest,
    ::testing::Values(
        // The lift alone is the one sample.
        PenCase{"PressAndLiftWithoutMove", "down 20 20\nup 22 24\n", core::STEP_SLIDE_DOWN, 1002,
                984, false},
        // The moves count; the lift off the cross adds nothing and raises nothing.
        PenCase{"MovesOnTheCrossLiftOffIt", "down 20 20\nmove 30 30\nmove 32 34\nup 200 200\n",
                core::STEP_SLIDE_DOWN, 993, 969, false},
        PenCase{"LiftOffWithoutSamplesIsSilent", "down 20 20\nup 200 200\n", core::STEP_TOP_LEFT, 0,
                0, false},
        PenCase{"EveryMoveAndTheLiftOff", "down 20 20\nmove 200 200\nup 200 200\n",
                core::STEP_TOP_LEFT, 0, 0, true},
        // After a touch whose every move and lift were off the cross, the next touch starts
        // afresh: its own samples alone, and a press off the cross opens nothing.
        PenCase{"EveryMoveOffThenATouch",
                "down 20 20\nmove 200 200\nup 200 200\ndown 21 21\nmove 22 24\nup 300 300\n",
                core::STEP_SLIDE_DOWN, 1002, 984, false},
        PenCase{"EveryMoveOffThenAPressOffDraggedOn",
                "down 20 20\nmove 200 200\nup 200 200\ndown 200 200\nmove 22 24\nup 22 24\n",
                core::STEP_TOP_LEFT, 0, 0, true},
        // Two quick taps at nearly one place are two presses: the window's class asks for no
        // double clicks, so the second press opens its touch and its lift is the sample.
        PenCase{"TwoQuickTapsAreTwoPresses",
                "down 20 20\nmove 200 20\nup 200 20\ndown 21 21\nup 21 21\n", core::STEP_SLIDE_DOWN,
                1003, 989, false},
        // Every on-target move and the lift count; the advance wipes the error line.
        PenCase{"DragOffAndBack", "down 20 20\nmove 25 25\nmove 300 300\nmove 21 21\nup 22 22\n",
                core::STEP_SLIDE_DOWN, 1001, 986, false},
        // The touch never opened, so nothing on the cross afterwards counts.
        PenCase{"PressOffThenDragOn", "down 200 200\nmove 20 20\nup 20 20\n", core::STEP_TOP_LEFT,
                0, 0, true},
        // With offset 1000 and gain 40, pen x 324 and 323 sit on the cross as samples 700 and
        // 701 (predicting 20 and 19), and the right-hand crosses stay within reach on screen.
        PenCase{"AverageTruncates", "down 324 20\nmove 324 20\nup 323 20\n", core::STEP_SLIDE_DOWN,
                700, 990, false, 1000, 40}),
    [](const auto& p) { return std::string(p.param.name); });

using PenAverageTest = RunTest;

// With offset 999 the usual touches still land on the first crosses, and pen x 1025 and 1026,
// just past the right edge, land on the bottom-right one as samples -1 and -2. Their average
// truncates toward zero, to -1, as every division of the run does.
TEST_F(PenAverageTest, NegativeSamplesAverageTowardZero) {
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_offset", 999));
  ASSERT_EQ(run("down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
                "down 1000 580\nmove 1025 580\nup 1026 580\n"),
            sim::kExitStarved);
  EXPECT_EQ(state().step, core::STEP_SLIDE_UP);
  // Both samples counted, so the average is the division's own result.
  EXPECT_EQ(state().sum_x, -3);
  EXPECT_EQ(state().sample_count, 2);
  EXPECT_EQ(state().corner_avg_x[core::CORNER_BOTTOM_RIGHT], -1);
  EXPECT_EQ(state().corner_avg_y[core::CORNER_BOTTOM_RIGHT], 35);
}

// Every field of the record, in declaration order.
std::vector<std::int64_t> record_fields(const core::CalibrationState& s) {
  std::vector<std::int64_t> f = {s.screen_width, s.screen_height, s.text_x,        s.text_y,
                                 s.target_x,     s.target_y,      s.anim_x,        s.anim_y,
                                 s.anim_frames,  s.step,          s.paint_request, s.device_kind,
                                 s.pen_x,        s.pen_y,         s.tracking,      s.sample_x,
                                 s.sample_y,     s.sum_x,         s.sum_y,         s.sample_count};
  for (int k = 0; k < core::kCornerCount; ++k) {
    f.insert(f.end(),
             {s.corner_avg_x[k], s.corner_avg_y[k], s.corner_last_x[k], s.corner_last_y[k]});
  }
  f.insert(f.end(),
           {s.calibration.x_offset, s.calibration.x_gain, s.calibration.x_gain_div,
            s.calibration.y_offset, s.calibration.y_gain, s.calibration.y_gain_div,
            s.calibration.x_max, s.calibration.x_min, s.calibration.y_max, s.calibration.y_min});
  return f;
}

using PenOutsideWaitingTest = RunTest;

// While the cross slides, a press on it is no touch and no error.
TEST_F(PenOutsideWaitingTest, PressDuringASlideOnlyMovesThePen) {
  ASSERT_EQ(run("down 20 20\nup 20 20\n"), sim::kExitStarved);
  core::CalibrationState expected = state();
  expected.pen_x = 22;
  expected.pen_y = 21;

  ASSERT_EQ(run("down 20 20\nup 20 20\ndown 22 21\n"), sim::kExitStarved);
  EXPECT_THAT(record_fields(state()), ElementsAreArray(record_fields(expected)));
  EXPECT_EQ(count_pixels(0, 0, 1024, 600, kRed), 0);
}

// A press that reaches the window while the question is up is handled after it, in the
// confirming step.
TEST_F(PenOutsideWaitingTest, PressAfterTheFourthCornerOnlyMovesThePen) {
  const std::string run_to_question =
      "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\n"
      "down 1000 580\nup 1000 580\nsettle\ndown 1000 20\nup 1000 20\n";
  ASSERT_EQ(run(run_to_question), 0);
  core::CalibrationState expected = state();
  expected.pen_x = 990;
  expected.pen_y = 30;

  on_box([](const sim::BoxRecord&) { sim::inject_pen_down(990, 30); });
  ASSERT_EQ(run(run_to_question), 0);
  EXPECT_EQ(state().step, core::STEP_CONFIRMING);
  EXPECT_THAT(record_fields(state()), ElementsAreArray(record_fields(expected)));
}

}  // namespace
}  // namespace run_test
