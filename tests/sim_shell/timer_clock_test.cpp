// The slide timer's platform: ticks driven by the virtual clock, at most one pending per timer,
// killing stops it, and the script's `wait` and `settle`.
#include "tests/sim_shell/shell_fixture.h"

namespace {

TEST_F(ShellTest, TimerIsNotDueBeforeItsPeriodHasPassed) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 5, 10), 0u);
  sim::advance_clock(9);
  EXPECT_EQ(pump(), platform::MSG_QUIT);  // nothing due: the run starves
  EXPECT_EQ(sim::halt(), sim::Halt::STARVED);
}

TEST_F(ShellTest, TicksDoNotPileUpWhileTheClockRunsAhead) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 5, 10), 0u);
  sim::advance_clock(100);  // ten periods pass, one tick waits
  platform::QueuedMessage message{};
  ASSERT_TRUE(platform::shell_get_message(&message));
  EXPECT_EQ(message.message, platform::MSG_TIMER);
  EXPECT_EQ(message.wparam, 5u);
  EXPECT_EQ(message.window, window);
  EXPECT_FALSE(platform::shell_get_message(&message));
  EXPECT_EQ(sim::halt(), sim::Halt::STARVED);
}

TEST_F(ShellTest, KillingTheTimerDropsItsPendingTick) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::advance_clock(10);
  EXPECT_TRUE(platform::shell_kill_timer(window, 0));
  EXPECT_FALSE(platform::shell_kill_timer(window, 0));
  EXPECT_EQ(sim::running_timer_count(), 0u);
  sim::begin_wait(1000);
  EXPECT_EQ(pump(), platform::MSG_QUIT);
  EXPECT_EQ(sim::clock_ms(), 1010u);
}

TEST_F(ShellTest, WaitDeliversEachTickAndItsPaintOnTheWay) {
  platform::WindowHandle window = create_shown_window();
  // Each tick invalidates, as the slide does; the paint comes before the next tick is due.
  procedure.on_message = [window](std::uint32_t message) {
    if (message == platform::MSG_TIMER) {
      platform::shell_invalidate(window, false);
    }
  };
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::begin_wait(35);
  std::vector<std::uint32_t> retrieved;
  std::vector<std::uint64_t> times;
  for (std::uint32_t id = pump(); id != platform::MSG_QUIT; id = pump()) {
    retrieved.push_back(id);
    times.push_back(sim::clock_ms());
  }
  EXPECT_EQ(retrieved, (std::vector<std::uint32_t>{platform::MSG_TIMER, platform::MSG_PAINT,
                                                   platform::MSG_TIMER, platform::MSG_PAINT,
                                                   platform::MSG_TIMER, platform::MSG_PAINT}));
  EXPECT_EQ(times, (std::vector<std::uint64_t>{10, 10, 20, 20, 30, 30}));
  EXPECT_EQ(sim::clock_ms(), 35u);
}

TEST_F(ShellTest, SettleRunsUntilTheTimerIsKilled) {
  platform::WindowHandle window = create_shown_window();
  int ticks = 0;
  procedure.on_message = [&ticks, window](std::uint32_t message) {
    if (message == platform::MSG_TIMER && ++ticks == 4) {
      EXPECT_TRUE(platform::shell_kill_timer(window, 0));
    }
  };
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::begin_settle();
  EXPECT_EQ(pump(), platform::MSG_TIMER);
  while (pump() != platform::MSG_QUIT) {
  }
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(sim::clock_ms(), 40u);
  EXPECT_EQ(sim::halt(), sim::Halt::STARVED);
}

TEST_F(ShellTest, SettleWithATimerThatNeverStopsIsAScriptError) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::begin_settle();
  int ticks = 0;
  while (pump() != platform::MSG_QUIT) {
    ++ticks;
  }
  EXPECT_EQ(sim::halt(), sim::Halt::SCRIPT_ERROR);
  EXPECT_NE(sim::halt_message().find("settle"), std::string::npos);
  EXPECT_EQ(ticks, static_cast<int>(sim::kSettleLimitMs / 10));
}

TEST_F(ShellTest, ResettingATimerRestartsItsPeriodAndShortPeriodsAreRaised) {
  platform::WindowHandle window = create_shown_window();
  ASSERT_NE(platform::shell_set_timer(window, 0, 10), 0u);
  sim::advance_clock(8);
  ASSERT_NE(platform::shell_set_timer(window, 0, 0), 0u);  // raised to the 10 ms minimum
  EXPECT_EQ(sim::running_timer_count(), 1u);
  sim::begin_wait(100);
  EXPECT_EQ(pump(), platform::MSG_TIMER);
  EXPECT_EQ(sim::clock_ms(), 18u);
  EXPECT_EQ(platform::shell_set_timer(nullptr, 0, 10), 0u);
}

}  // namespace
