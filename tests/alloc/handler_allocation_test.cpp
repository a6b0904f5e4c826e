// Whole scripted runs over the simulated tablet, with every heap allocation counted by the kind
// of handler that made it: pen, timer and paint handlers (core and simulator beneath them) must
// make none. Creation and the confirmation are counted and shown, not held to zero: the registry
// walk, the recorded boxes and the event log of the simulator allocate there by design.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/session/sim_session.h"
#include "tests/alloc/allocation_counter.h"

namespace {

using alloc_count::Handler;

std::size_t slot(Handler handler) {
  return static_cast<std::size_t>(handler);
}

// Keeps the compiler from dropping an allocation whose block is never used.
void* volatile kept = nullptr;

TEST(AllocationCounterTest, CountsNewAndDirectMallocInsideAHandlerOnly) {
  alloc_count::reset();
  kept = new int(1);
  delete static_cast<int*>(kept);

  const Handler outer = alloc_count::enter(Handler::PEN);
  kept = new char[40];
  delete[] static_cast<char*>(kept);
  kept = std::malloc(24);
  std::free(kept);
  const Handler inner = alloc_count::enter(Handler::PAINT);
  kept = std::calloc(2, 8);
  std::free(kept);
  alloc_count::leave(inner);
  alloc_count::leave(outer);

  const alloc_count::Figures& counted = alloc_count::figures();
  EXPECT_EQ(counted.new_calls[slot(Handler::NONE)], 0u);  // outside any handler
  EXPECT_EQ(counted.new_calls[slot(Handler::PEN)], 1u);
  EXPECT_EQ(counted.malloc_calls[slot(Handler::PEN)], 1u);
  EXPECT_EQ(counted.bytes[slot(Handler::PEN)], 64u);
  EXPECT_EQ(counted.malloc_calls[slot(Handler::PAINT)], 1u);  // the innermost handler wins
  EXPECT_EQ(counted.new_calls[slot(Handler::PAINT)], 0u);
}

struct ScriptedRun {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  const char* script;  // inline text, or a fixture file when it starts with '@'
};

const ScriptedRun kRuns[] = {
    {"on_crosses_ok", 1024, 600, "@on-crosses.txt"},
    {"beside_crosses_ok", 1024, 600, "@off-crosses.txt"},
    {"dragged_off_lifts_ok", 1024, 600, "@dragged-off-lifts.txt"},
    // Errors and redraws on the way: a press off the cross, a drag off and back, an uncovering
    // in mid-slide and in a waiting step, stray moves, a stray tick, then Cancel at the question.
    {"errors_redraws_cancel", 1024, 600,
     "down 300 300\nup 300 300\n"
     "down 20 20\nmove 21 21\nmove 200 200\nmove 22 22\nup 22 22\n"
     "wait 50\nexpose\nsettle\n"
     "move 500 500\nexpose\ntick\n"
     "down 20 580\nup 20 580\nsettle\n"
     "down 1000 580\nup 1000 580\nsettle\n"
     "answer cancel\ndown 1000 20\nup 1000 20\n"},
    // A screen whose slides stop short of the corners, and OK.
    {"short_slides_ok", 1366, 768,
     "down 20 20\nup 20 20\nsettle\n"
     "down 20 748\nup 20 748\nsettle\n"
     "down 1342 748\nup 1342 748\nsettle\n"
     "answer ok\ndown 1342 20\nup 1342 20\n"},
    // The session ends at the third cross.
    {"session_end", 1024, 600,
     "down 20 20\nup 20 20\nsettle\ndown 20 580\nup 20 580\nsettle\ntick\nend-session\n"},
    // The desktop around the run: a display change of the same size, a gesture query, a touch
    // cut off by a cancelled mode, the screen saver refused, then another program in front.
    {"desktop_events", 1024, 600,
     "display 1024x600\ngesture-query 20 20\ndown 20 20\nmove 21 20\ncancel-mode\nup 21 20\n"
     "screen-saver\ndown 20 20\nup 20 20\nwait 50\ndeactivate\n"},
    // Escape in the middle of a slide.
    {"escape_mid_slide", 1024, 600, "down 20 20\nup 20 20\nwait 100\nkey esc\n"},
};

class HandlerAllocationTest : public testing::TestWithParam<ScriptedRun> {};

TEST_P(HandlerAllocationTest, PenTimerAndPaintHandlersAllocateNothing) {
  const ScriptedRun& run = GetParam();
  sim::registry().clear();
  sim::install_builtin_tablet(sim::registry());

  sim::SessionOptions options;
  options.screen_width = run.width;
  options.screen_height = run.height;
  sim::Session session(options);
  std::string error;
  const bool loaded =
      run.script[0] == '@'
          ? session.load_script_file(
                std::string(TC_SOURCE_DIR "/tests/fixtures/") + (run.script + 1), &error)
          : session.load_script(run.script, run.name, &error);
  ASSERT_TRUE(loaded) << error;

  alloc_count::reset();
  const int status = session.run();
  const alloc_count::Figures counted = alloc_count::figures();

  ASSERT_EQ(status, 0) << session.error();  // the program quit, the script did not run dry
  for (Handler kind : {Handler::PEN, Handler::TIMER, Handler::PAINT}) {
    SCOPED_TRACE(alloc_count::handler_name(kind));
    EXPECT_GT(counted.dispatched[slot(kind)], 0u);  // the run really went through them
    EXPECT_EQ(counted.new_calls[slot(kind)], 0u);
    EXPECT_EQ(counted.malloc_calls[slot(kind)], 0u);
  }

  std::printf("%-22s", run.name);
  for (Handler kind : {Handler::CREATE, Handler::PEN, Handler::TIMER, Handler::PAINT,
                       Handler::CONFIRM, Handler::OTHER}) {
    const std::size_t k = slot(kind);
    std::printf("  %s %llu:%llu/%llu", alloc_count::handler_name(kind),
                static_cast<unsigned long long>(counted.dispatched[k]),
                static_cast<unsigned long long>(counted.new_calls[k]),
                static_cast<unsigned long long>(counted.malloc_calls[k]));
  }
  std::printf("   (entries:new/malloc)\n");
}

INSTANTIATE_TEST_SUITE_P(ScriptedRuns, HandlerAllocationTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<ScriptedRun>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
