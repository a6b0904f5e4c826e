// The simulated driver: the calibration it starts from (the device keys), where it delivers a
// touch in and out of calibration mode, and what a push changes.
#include <gtest/gtest.h>

#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/simulated_driver.h"
#include "platform/sim/touch_library/sim_touch_library.h"
#include "platform/touch_library.h"

namespace {

class SimulatedDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::registry().clear();
    sim::install_builtin_tablet(sim::registry());
    sim::screen().resize(1024, 600);
  }
  void store(const char* name, std::uint32_t value) {
    ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                          sim::kBuiltinTabletParametersPath, name, value));
  }
  static std::pair<int, int> placed(int x, int y) {
    const sim::ScreenPoint p = sim::driver_places(x, y);
    return {p.x, p.y};
  }
};

TEST_F(SimulatedDriverTest, PlacesThroughItsKeysOutsideCalibrationModeOnly) {
  store("VARA_X_offset", 1044);  // 20 pixels to the right
  store("VARA_Y_gain", 65534);   // the stored form of -2: read as the acceptance test reads it
  sim::start_driver_from_device_keys();
  ASSERT_NE(sim::driver_calibration(), nullptr);
  EXPECT_EQ(sim::driver_calibration()->y_gain, 65534);
  const std::pair<int, int> outside = placed(466, 328);
  EXPECT_EQ(outside.first, 486);
  EXPECT_NE(outside.second, 328);

  ASSERT_EQ(platform::touch_library_control(platform::TOUCH_CTL_BEGIN), 0);
  EXPECT_EQ(placed(466, 328), std::make_pair(466, 328));
  (void)platform::touch_library_control(platform::TOUCH_CTL_END);
  EXPECT_EQ(placed(466, 328), outside);
}

TEST_F(SimulatedDriverTest, APushReplacesTheOffsetsAndKeepsTheGains) {
  store("VARA_X_offset", 1044);
  sim::start_driver_from_device_keys();
  (void)platform::touch_library_param(1023, 4, 1024, 1024, 0, 1034);
  const DriverCalibration* c = sim::driver_calibration();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->x_offset, 1024);
  EXPECT_EQ(c->y_offset, 1034);
  EXPECT_EQ(c->x_max, 1023);
  EXPECT_EQ(c->x_gain_div, 100);
  EXPECT_EQ(placed(466, 328).first, 466);
}

TEST_F(SimulatedDriverTest, ARefusedBeginLeavesTheDriverOutOfCalibrationMode) {
  store("VARA_X_offset", 1044);
  sim::start_driver_from_device_keys();
  sim::set_driver_refuses(true);
  EXPECT_NE(platform::touch_library_control(platform::TOUCH_CTL_BEGIN), 0);
  sim::set_driver_refuses(false);
  EXPECT_FALSE(sim::driver_in_calibration_mode());
  EXPECT_EQ(placed(466, 328).first, 486);
}

TEST_F(SimulatedDriverTest, WithoutCompleteKeysItDeliversTheTouchAsGiven) {
  ASSERT_TRUE(sim::registry().delete_value(platform::REG_ROOT_LOCAL_MACHINE,
                                           sim::kBuiltinTabletParametersPath, "VARA_Y_gain_div"));
  store("VARA_X_offset", 1044);
  sim::start_driver_from_device_keys();
  EXPECT_EQ(sim::driver_calibration(), nullptr);
  EXPECT_EQ(placed(466, 328), std::make_pair(466, 328));
}

}  // namespace
