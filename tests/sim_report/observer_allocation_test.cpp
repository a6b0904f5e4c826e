// Watching a run happens between every pen message, tick and paint, so it must not touch the
// heap. The counting allocator linked into this binary counts every allocation made through
// operator new inside the observer.
#include <gtest/gtest.h>

#include <memory>
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"
#include "tests/support/counting_allocator.h"

namespace {

TEST(ObserverAllocationTest, WatchingAWholeRunAllocatesNothing) {
  sim::registry().clear();
  sim::install_builtin_tablet(sim::registry());
  sim::Session session(sim::SessionOptions{});
  std::string error;
  ASSERT_TRUE(
      session.load_script("down 20 20\nmove 21 21\nup 21 21\nsettle\n"
                          "down 20 580\nup 20 580\nsettle\n"
                          "down 1000 580\nup 1000 580\nsettle\n"
                          "answer ok\ndown 1000 20\nup 1000 20\n",
                          "test", &error))
      << error;
  auto observer = std::make_unique<sim::RunObserver>();
  int turns = 0;
  long allocations = 0;
  const auto observe_counted = [&] {
    counting_allocator::start();
    observer->observe(session.app().state, sim::pen_presses());
    allocations += counting_allocator::stop();
  };
  session.set_idle_hook([&] {
    observe_counted();
    ++turns;
  });
  ASSERT_EQ(session.run(), 0);
  observe_counted();

  EXPECT_EQ(allocations, 0);
  EXPECT_GT(turns, 10);
  for (int k = 0; k < core::kCornerCount; ++k) {
    EXPECT_TRUE(observer->corner(k).taken) << k;  // it did watch the whole run
  }
}

}  // namespace
