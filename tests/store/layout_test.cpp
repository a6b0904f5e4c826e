// The registry layout table: identifier paths by kind, the ten values in their order, widths and
// stored form, and the parameters key path within its 260-character buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/registry_layout.h"
#include "store/stored_form.h"

namespace {

TEST(RegistryLayout, IdentifierPathsByKind) {
  EXPECT_STREQ(core::identifier_path(core::DEVICE_PNP0F13),
               "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13");
  EXPECT_STREQ(core::identifier_path(core::DEVICE_PNP0F03),
               "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F03");
  EXPECT_STREQ(core::identifier_path(core::DEVICE_PNP0F0B),
               "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F0B");
  EXPECT_EQ(core::identifier_path(core::DEVICE_NONE), nullptr);
  EXPECT_EQ(core::identifier_path(4), nullptr);
  for (const core::DeviceIdentifier& identifier : core::kDeviceIdentifiers) {
    EXPECT_EQ(std::strlen(identifier.path), 42u);
  }
}

TEST(RegistryLayout, TheTenValuesInTheirOrder) {
  const char* const names[] = {
      "VARA_X_offset",   "VARA_X_gain", "VARA_X_gain_div", "VARA_Y_offset", "VARA_Y_gain",
      "VARA_Y_gain_div", "VARA_X_MAX",  "VARA_X_MIN",      "VARA_Y_MAX",    "VARA_Y_MIN"};
  std::int32_t core::DriverCalibration::*const fields[] = {
      &core::DriverCalibration::x_offset,   &core::DriverCalibration::x_gain,
      &core::DriverCalibration::x_gain_div, &core::DriverCalibration::y_offset,
      &core::DriverCalibration::y_gain,     &core::DriverCalibration::y_gain_div,
      &core::DriverCalibration::x_max,      &core::DriverCalibration::x_min,
      &core::DriverCalibration::y_max,      &core::DriverCalibration::y_min};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_STREQ(core::kParameterValues[i].name, names[i]);
    EXPECT_TRUE(core::kParameterValues[i].field == fields[i]) << names[i];
    EXPECT_EQ(core::kParameterValues[i].width,
              i < core::kCalibrationValueCount ? core::VALUE_16_BIT : core::VALUE_32_BIT)
        << names[i];
  }
}

// The six placing values come back from the registry as their low 16 bits, whatever their sign
// or size; the four range values are written whole.
TEST(RegistryLayout, TheStoredCalibrationCutsTheSixPlacingValuesOnly) {
  const core::DriverCalibration solved{70000, -2,  65636,      -1, -32768,
                                       100,   -10, 0x12345678, -1, 65536};
  const core::DriverCalibration stored = core::stored_calibration(solved);
  const core::DriverCalibration expected{4464, 65534, 100,        65535, 32768,
                                         100,  -10,   0x12345678, -1,    65536};
  for (const core::ParameterValue& value : core::kParameterValues) {
    EXPECT_EQ(stored.*value.field, expected.*value.field) << value.name;
  }
}

TEST(RegistryLayout, ParametersKeyPathFitsItsBufferOrIsRefused) {
  const char* id = core::identifier_path(core::DEVICE_PNP0F03);
  struct Case {
    std::size_t name_length;
    bool fits;
  };
  // 42 + 1 + name + 18 characters and the terminator in 260: names up to 198 fit.
  const Case cases[] = {{1, true}, {198, true}, {199, false}, {254, false}};
  for (const Case& c : cases) {
    char path[core::kKeyPathCapacity + 8];
    std::memset(path, 'x', sizeof path);
    const std::string name(c.name_length, 'n');
    char(&buffer)[core::kKeyPathCapacity] =
        *reinterpret_cast<char(*)[core::kKeyPathCapacity]>(path);
    EXPECT_EQ(core::parameters_key_path(buffer, id, name.c_str()), c.fits) << c.name_length;
    if (c.fits) {
      EXPECT_EQ(std::string(path), std::string(id) + "\\" + name + "\\Device Parameters");
    } else {
      EXPECT_EQ(path[0], '\0') << c.name_length;
    }
    for (std::size_t i = core::kKeyPathCapacity; i < sizeof path; ++i) {
      EXPECT_EQ(path[i], 'x') << "written past the buffer at " << i;
    }
  }
}

}  // namespace
