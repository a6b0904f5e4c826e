// The simulated driver: the calibration it starts from (the device keys), where it delivers a
// touch in and out of calibration mode, and what a push changes.
#include <gtest/gtest.h>

#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/simulated_driver.h"
#include "platform/sim/touch_library/sim_touch_library.h"
#include "platform/touch_library.h"
#include "record/calibration_state.h"
#include "store/device_discovery.h"
#include "store/registry_layout.h"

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
  const core::DriverCalibration* c = sim::driver_calibration();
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

// The driver reads its keys by the rule the program loads them by: for every layout of instances
// and value lengths it holds the six values the program loads, or none where the program finds
// no device.
TEST_F(SimulatedDriverTest, HoldsWhatTheProgramLoads) {
  const std::string pnp0f13 = core::kDeviceIdentifiers[0].path;
  const std::string pnp0f0b = core::kDeviceIdentifiers[2].path;
  struct Key {
    std::string path;    // below the identifier keys' parent
    std::uint32_t base;  // the six values are base + 0 .. base + 5 ...
    std::size_t count;   // ... of which the first `count` are there
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* odd_value;  // of the first instance, given `odd_length` bytes, when not null
    std::size_t odd_length;
  };
  const std::string a = pnp0f13 + "\\A\\Device Parameters";
  const std::string b = pnp0f13 + "\\B\\Device Parameters";
  const std::string c = pnp0f13 + "\\C\\Device Parameters";
  const std::string other = pnp0f0b + "\\Only\\Device Parameters";
  const Case cases[] = {
      {"two complete instances", {{a, 1000, 6}, {b, 2000, 6}}, nullptr, 0},
      {"the second without its offset", {{a, 1000, 6}, {b, 2000, 0}, {c, 3000, 6}}, nullptr, 0},
      {"the second broken after its offset",
       {{a, 1000, 6}, {b, 2000, 3}, {c, 3000, 6}},
       nullptr,
       0},
      {"a broken instance, then another identifier", {{a, 1000, 2}, {other, 4000, 6}}, nullptr, 0},
      {"a broken instance alone", {{a, 1000, 5}}, nullptr, 0},
      {"a parameters key without values first", {{a, 1000, 0}, {b, 2000, 6}}, nullptr, 0},
      {"a three-byte gain", {{a, 1000, 6}}, "VARA_X_gain", 3},
      {"a two-byte offset", {{a, 1000, 6}}, "VARA_X_offset", 2},
      {"a five-byte divisor", {{a, 1000, 6}, {other, 4000, 6}}, "VARA_Y_gain_div", 5},
      {"a one-byte offset", {{a, 1000, 6}, {b, 2000, 6}}, "VARA_X_offset", 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    sim::registry().clear();
    for (const Key& key : test.keys) {
      ASSERT_TRUE(sim::registry().create_key(platform::REG_ROOT_LOCAL_MACHINE, key.path));
      for (std::size_t i = 0; i < key.count; ++i) {
        ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE, key.path,
                                              core::kParameterValues[i].name,
                                              key.base + static_cast<std::uint32_t>(i)));
      }
      // A range value keeps a key whose set is cut short one that holds values.
      ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE, key.path,
                                            "VARA_X_MAX", 1023));
    }
    if (test.odd_value != nullptr) {
      ASSERT_TRUE(sim::registry().set_value(platform::REG_ROOT_LOCAL_MACHINE, test.keys[0].path,
                                            test.odd_value, platform::REG_TYPE_BINARY,
                                            std::vector<std::uint8_t>(test.odd_length, 0x12)));
    }
    core::CalibrationState loaded{};
    core::discover_device(loaded);
    sim::start_driver_from_device_keys();
    const core::DriverCalibration* held = sim::driver_calibration();
    ASSERT_EQ(held != nullptr, loaded.device_kind != core::DEVICE_NONE);
    if (held != nullptr) {
      for (std::size_t i = 0; i < core::kCalibrationValueCount; ++i) {
        EXPECT_EQ(held->*core::kParameterValues[i].field,
                  loaded.calibration.*core::kParameterValues[i].field)
            << core::kParameterValues[i].name;
      }
    }
  }
}

TEST_F(SimulatedDriverTest, HoldsTheRangeAsWhole32BitValues) {
  store("VARA_X_MAX", 0xFFFFFFFFu);
  store("VARA_Y_MIN", 0x00012345u);
  ASSERT_TRUE(sim::registry().set_value(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_Y_MAX",
                                        platform::REG_TYPE_BINARY, {0x34, 0x12, 0x00}));
  sim::start_driver_from_device_keys();
  const core::DriverCalibration* c = sim::driver_calibration();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->x_max, -1);
  EXPECT_EQ(c->y_min, 0x12345);
  EXPECT_EQ(c->y_max, 0);  // not four bytes: not a range value the driver takes
}

}  // namespace
