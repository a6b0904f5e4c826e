// Building touch device registries in the simulated registry for the store's tests: identifier
// keys, instances and their parameters keys, and the six or ten values in the driver's layout.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/registry/sim_registry.h"
#include "record/calibration_state.h"
#include "store/registry_layout.h"
#include "tests/support/caller.h"

namespace store_test {

// The six calibration values in reading order, as stored DWORDs.
using CalibrationSet = std::array<std::uint32_t, 6>;

constexpr CalibrationSet kSetA = {1000, 5, 100, 1010, 7, 100};
constexpr CalibrationSet kSetB = {2000, 11, 101, 2020, 13, 102};
constexpr CalibrationSet kSetC = {3000, 17, 103, 3030, 19, 104};

// A value no load can produce, to show that a field was not touched.
constexpr std::int32_t kUntouched = 0x5A5A5A5A;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reg.clear();
    state = core::CalibrationState{};  // device_kind 0, as window creation leaves it for discovery
    for (const core::ParameterValue& value : core::kParameterValues) {
      state.calibration.*value.field = kUntouched;
    }
  }
  void TearDown() override {
    EXPECT_EQ(reg.open_handle_count(), 0u) << "a key was left open";
    reg.clear();
  }

  // The identifier path of a device kind (1 to 3).
  static std::string id_path(std::int32_t kind) { return core::kDeviceIdentifiers[kind - 1].path; }

  static std::string params_path(std::int32_t kind, const std::string& instance) {
    return id_path(kind) + "\\" + instance + "\\Device Parameters";
  }

  void add_instance_key(std::int32_t kind, const std::string& instance, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    ASSERT_TRUE(reg.create_key(platform::REG_ROOT_LOCAL_MACHINE, id_path(kind) + "\\" + instance));
  }

  void add_empty_parameters(std::int32_t kind, const std::string& instance,
                            tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    ASSERT_TRUE(reg.create_key(platform::REG_ROOT_LOCAL_MACHINE, params_path(kind, instance)));
  }

  // The first `count` values of `set` (all six by default) as REG_DWORDs.
  void add_set(std::int32_t kind, const std::string& instance, const CalibrationSet& set,
               std::size_t count = 6) {
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_TRUE(reg.set_dword(platform::REG_ROOT_LOCAL_MACHINE, params_path(kind, instance),
                                core::kParameterValues[i].name, set[i]));
    }
  }

  void set_raw(std::int32_t kind, const std::string& instance, const char* name, std::uint32_t type,
               const std::vector<std::uint8_t>& data) {
    ASSERT_TRUE(reg.set_value(platform::REG_ROOT_LOCAL_MACHINE, params_path(kind, instance), name,
                              type, data));
  }

  // The six calibration fields as they stand.
  CalibrationSet loaded() const {
    CalibrationSet fields{};
    for (std::size_t i = 0; i < core::kCalibrationValueCount; ++i) {
      fields[i] = static_cast<std::uint32_t>(state.calibration.*core::kParameterValues[i].field);
    }
    return fields;
  }

  std::vector<sim::RegValue> values_of(std::int32_t kind, const std::string& instance) const {
    return reg.values(platform::REG_ROOT_LOCAL_MACHINE, params_path(kind, instance));
  }

  sim::Registry& reg = sim::registry();
  core::CalibrationState state{};
};

}  // namespace store_test

namespace sim {
// Values compare by name, type and bytes, so whole keys can be compared before and after.
inline bool operator==(const RegValue& a, const RegValue& b) {
  return a.name == b.name && a.type == b.type && a.data == b.data;
}
inline std::ostream& operator<<(std::ostream& out, const RegValue& value) {
  out << '"' << value.name << "\" type " << value.type << " bytes";
  for (const std::uint8_t byte : value.data) {
    out << ' ' << static_cast<int>(byte);
  }
  return out;
}
}  // namespace sim
