// The two hot handlers on a live simulated window: one pen sample (a move on the cross while a
// touch is tracked) and one slide frame (a paint in a slide step) on two screen sizes, each
// beside its floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_suite.h"
#include "bench/frame_floor.h"
#include "bench/sim_tablet.h"
#include "calibration/corner_sequence.h"
#include "calibration/pen_sampling.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "platform/sim/screen/framebuffer.h"

namespace bench {
namespace {

constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 600;

// The first corner's touch is open: the press was accepted and the pen moves on the cross.
void track_first_corner(core::CalibrationState& state) {
  state.step = core::STEP_TOP_LEFT;
  state.tracking = 1;
  state.paint_request = core::PAINT_NONE;
}

void pen_sample(benchmark::State& run) {
  SimTablet tablet;
  if (!open_sim_tablet(&tablet, kWidth, kHeight)) {
    run.SkipWithError("the calibration window could not be opened");
    return;
  }
  core::CalibrationState& state = tablet.app.state;
  track_first_corner(state);
  const platform::PenPosition on_cross{state.target_x, state.target_y};
  for (auto _ : run) {
    state.sum_x = state.sum_y = state.sample_count = 0;  // keeps the sums far from wrapping
    core::pen_move(state, tablet.window, on_cross);
    benchmark::DoNotOptimize(state.sample_count);
  }
  if (state.paint_request != core::PAINT_NONE || state.sample_count != 1) {
    run.SkipWithError("the move was not taken as an on-target sample");
  }
}

void pen_sample_floor(benchmark::State& run) {
  SimTablet tablet;
  if (!open_sim_tablet(&tablet, kWidth, kHeight)) {
    run.SkipWithError("the calibration window could not be opened");
    return;
  }
  core::CalibrationState& state = tablet.app.state;
  track_first_corner(state);
  for (auto _ : run) {
    state.sum_x = state.sum_y = state.sample_count = 0;
    sample_by_hand(state, state.target_x, state.target_y);
    benchmark::DoNotOptimize(state.sample_count);
  }
}

struct SlideCase {
  Slide slide;
  std::int32_t width;
  std::int32_t height;
};

// The block's place before the frame: well inside the screen, so no frame is clipped.
std::int32_t block_x(const SlideCase& c) {
  return c.width / 2 - 112;
}
std::int32_t block_y(const SlideCase& c) {
  return c.height / 3;
}

// The frame a left slide would draw, through the canvas port as paint_step draws the others, in a
// paint of the whole window as a slide's tick asks for.
void draw_left_frame(platform::WindowHandle window, std::int32_t ax, std::int32_t ay) {
  platform::shell_invalidate(window, false);
  platform::PaintSession session;
  platform::canvas_begin_paint(window, &session);
  platform::canvas_copy_block(session.dc, ax - 20, ay, 32, 32, ax, ay);
  platform::canvas_whiten(session.dc, ax + 32 - 20, ay, 20, 32);
  platform::canvas_end_paint(window, &session);
}

void slide_frame(benchmark::State& run, SlideCase c) {
  SimTablet tablet;
  if (!open_sim_tablet(&tablet, c.width, c.height)) {
    run.SkipWithError("the calibration window could not be opened");
    return;
  }
  core::CalibrationState& state = tablet.app.state;
  const std::int32_t ax = block_x(c);
  const std::int32_t ay = block_y(c);
  if (c.slide == Slide::LEFT) {
    for (auto _ : run) {
      draw_left_frame(tablet.window, ax, ay);
      benchmark::ClobberMemory();
    }
    return;
  }
  state.step = slide_step(c.slide);
  state.anim_frames = INT32_MAX;  // every paint is a moving frame
  for (auto _ : run) {
    state.anim_x = ax;
    state.anim_y = ay;
    core::slide_tick(state, tablet.window);  // asks for the frame: the whole window, to be advanced
    core::paint_step(state, tablet.window);
    benchmark::ClobberMemory();
  }
  if (state.step != slide_step(c.slide) || (state.anim_x == ax && state.anim_y == ay)) {
    run.SkipWithError("the paint did not draw a moving frame");
  }
}

// The same pixels moved row by row with memmove and fill_n on a framebuffer of the screen's
// stride: what the frame costs without the paint around it.
void slide_rows(benchmark::State& run, SlideCase c) {
  sim::Framebuffer screen;
  screen.resize(c.width, c.height);
  screen.fill(0, 0, c.width, c.height, sim::kWhite);
  for (auto _ : run) {
    move_block_by_hand(screen, c.slide, block_x(c), block_y(c));
    benchmark::ClobberMemory();
  }
}

// The floor of both: one memmove of as many bytes as the frame writes.
void frame_memmove(benchmark::State& run) {
  static FrameMemmove bytes;
  for (auto _ : run) {
    bytes.run();
    benchmark::ClobberMemory();
  }
}

}  // namespace

void register_handler_benchmarks() {
  benchmark::RegisterBenchmark("pen_sample", pen_sample);
  benchmark::RegisterBenchmark("pen_sample_floor", pen_sample_floor);
  const struct {
    const char* name;
    Slide slide;
  } directions[] = {
      {"down", Slide::DOWN}, {"right", Slide::RIGHT}, {"up", Slide::UP}, {"left", Slide::LEFT}};
  const std::int32_t sizes[][2] = {{1024, 600}, {1366, 768}};
  for (const auto& size : sizes) {
    for (const auto& d : directions) {
      const SlideCase c{d.slide, size[0], size[1]};
      const std::string suffix =
          std::string("/") + d.name + "_" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
      benchmark::RegisterBenchmark(("slide_frame" + suffix).c_str(), slide_frame, c);
      benchmark::RegisterBenchmark(("slide_frame_floor" + suffix).c_str(), frame_memmove);
      benchmark::RegisterBenchmark(("slide_rows" + suffix).c_str(), slide_rows, c);
      benchmark::RegisterBenchmark(("slide_rows_floor" + suffix).c_str(), frame_memmove);
    }
  }
}

}  // namespace bench
