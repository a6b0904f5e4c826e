// One whole scripted calibration through the in-process session: four corners touched on their
// crosses, three slides, OK at the question and the write-back. Its floor is the pixel work no
// run can skip, done by hand: the whole-screen erase the system asks for when the window is first
// shown, and every moving frame's block copy and strip fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_suite.h"
#include "bench/frame_floor.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"

namespace bench {
namespace {

constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 600;
const char* const kScript = TC_SOURCE_DIR "/tests/fixtures/on-crosses.txt";

void whole_run(benchmark::State& run) {
  std::int64_t paints = 0;
  for (auto _ : run) {
    // Set-up is not part of the run: a fresh tablet, screen and script each time.
    run.PauseTiming();
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    sim::SessionOptions options;
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    sim::Session session(options);
    std::string error;
    if (!session.load_script_file(kScript, &error)) {
      run.SkipWithError(error.c_str());
      break;
    }
    run.ResumeTiming();

    const int status = session.run();

    run.PauseTiming();
    if (status != 0 || session.app().state.step != core::STEP_CONFIRMING) {
      run.SkipWithError("the scripted run did not end in the confirmation");
      break;
    }
    paints = sim::paints_begun();
    run.ResumeTiming();
  }
  run.counters["paints"] = static_cast<double>(paints);
}

void whole_run_floor(benchmark::State& run) {
  sim::Framebuffer screen;
  screen.resize(kWidth, kHeight);
  // The moving frames of the three slides, as the corner sequence counts them.
  const std::int32_t vertical = (kHeight - 40) / 20;
  const std::int32_t horizontal = (kWidth - 40) / 20;
  for (auto _ : run) {
    screen.fill(0, 0, kWidth, kHeight, sim::kWhite);
    for (std::int32_t n = 0; n < vertical; ++n) {
      move_block_by_hand(screen, Slide::DOWN, 4, 4 + 20 * n);
    }
    for (std::int32_t n = 0; n < horizontal; ++n) {
      move_block_by_hand(screen, Slide::RIGHT, 4 + 20 * n, kHeight - 36);
    }
    for (std::int32_t n = 0; n < vertical; ++n) {
      move_block_by_hand(screen, Slide::UP, kWidth - 36, kHeight - 36 - 20 * n);
    }
    benchmark::ClobberMemory();
  }
  run.counters["frames"] = 2.0 * vertical + horizontal;
}

}  // namespace

void register_whole_run_benchmarks() {
  benchmark::RegisterBenchmark("whole_run", whole_run)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("whole_run_floor", whole_run_floor)->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
