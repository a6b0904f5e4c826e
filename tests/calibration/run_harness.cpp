// Shared set-up of the calibration run's scenario tests: registry preparation, the session, and
// readings of the registry and the framebuffer.
#include "tests/calibration/run_harness.h"

#include <fstream>
#include <sstream>

#include "platform/registry.h"
#include "platform/sim/event_log/event_log.h"

namespace run_test {

namespace {

constexpr const char* kValueNames[] = {
    "VARA_X_offset",   "VARA_X_gain", "VARA_X_gain_div", "VARA_Y_offset", "VARA_Y_gain",
    "VARA_Y_gain_div", "VARA_X_MAX",  "VARA_X_MIN",      "VARA_Y_MAX",    "VARA_Y_MIN"};

}  // namespace

std::string fixture_path(const std::string& name) {
  return std::string(TC_SOURCE_DIR) + "/tests/fixtures/" + name;
}

void RunTest::SetUp() {
  sim::registry().clear();
  sim::install_builtin_tablet(sim::registry());
}

void RunTest::TearDown() {
  // A hook left behind would act on the next test's boxes, or call into a fixture that is gone.
  sim::set_box_hook(nullptr);
  sim::event_log().set_param_hook(nullptr, nullptr);
}

void RunTest::load_registry_fixture(const std::string& name) {
  sim::registry().clear();
  std::string error;
  ASSERT_TRUE(sim::import_reg_file(sim::registry(), fixture_path(name), &error)) << error;
}

int RunTest::run(const std::string& script, const sim::SessionOptions& options) {
  session_ = std::make_unique<sim::Session>(options);
  std::string error;
  EXPECT_TRUE(session_->load_script(script, "script", &error)) << error;
  if (box_hook_) {
    session_->set_box_hook(box_hook_);
  }
  if (param_hook_) {
    sim::event_log().set_param_hook(&RunTest::call_param_hook, this);
  }
  return session_->run();
}

void RunTest::call_param_hook(void* self) {
  static_cast<RunTest*>(self)->param_hook_();
}

int RunTest::run_fixture(const std::string& name, const sim::SessionOptions& options) {
  std::ifstream file(fixture_path(name), std::ios::binary);
  EXPECT_TRUE(file) << fixture_path(name);
  std::ostringstream text;
  text << file.rdbuf();
  return run(text.str(), options);
}

std::vector<std::string> RunTest::box_texts() const {
  std::vector<std::string> texts;
  for (const sim::BoxRecord& box : boxes()) {
    texts.push_back(box.text);
  }
  return texts;
}

std::optional<std::uint32_t> machine_dword(const std::string& path, const std::string& name) {
  sim::RegValue value;
  if (!sim::registry().get_value(platform::REG_ROOT_LOCAL_MACHINE, path, name, &value) ||
      value.type != platform::REG_TYPE_DWORD || value.data.size() != 4) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value.data[0]) |
         (static_cast<std::uint32_t>(value.data[1]) << 8) |
         (static_cast<std::uint32_t>(value.data[2]) << 16) |
         (static_cast<std::uint32_t>(value.data[3]) << 24);
}

std::optional<std::string> user_bytes(const std::string& path, const std::string& name) {
  sim::RegValue value;
  if (!sim::registry().get_value(platform::REG_ROOT_CURRENT_USER, path, name, &value)) {
    return std::nullopt;
  }
  return std::string(value.data.begin(), value.data.end());
}

std::vector<std::optional<std::uint32_t>> stored_values(const std::string& parameters_path) {
  std::vector<std::optional<std::uint32_t>> values;
  for (const char* name : kValueNames) {
    values.push_back(machine_dword(parameters_path, name));
  }
  return values;
}

std::int64_t count_pixels(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, sim::Pixel colour) {
  const sim::Framebuffer& fb = sim::screen();
  std::int64_t count = 0;
  for (std::int32_t y = std::max(top, 0); y < std::min(bottom, fb.height()); ++y) {
    for (std::int32_t x = std::max(left, 0); x < std::min(right, fb.width()); ++x) {
      count += fb.pixel(x, y) == colour ? 1 : 0;
    }
  }
  return count;
}

std::int64_t count_non_white(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
  const std::int64_t area =
      std::int64_t{std::max(0, std::min(right, sim::screen().width()) - std::max(left, 0))} *
      std::max(0, std::min(bottom, sim::screen().height()) - std::max(top, 0));
  return area - count_pixels(left, top, right, bottom, sim::kWhite);
}

bool cross_at(std::int32_t x, std::int32_t y) {
  const sim::Framebuffer& fb = sim::screen();
  return fb.pixel(x - 16, y - 16) == kBlue && fb.pixel(x + 16, y - 16) == kBlue &&
         fb.pixel(x - 10, y - 10) == kBlue && fb.pixel(x + 10, y - 10) == kBlue &&
         fb.pixel(x - 10, y + 10) == kBlue && fb.pixel(x + 10, y + 10) == kBlue &&
         fb.pixel(x - 3, y) == kBlue && fb.pixel(x, y) == sim::kWhite &&
         // The dot is 7 x 7: its outline reaches x + 3 and y + 3 and stops there.
         fb.pixel(x + 3, y) == kBlue && fb.pixel(x, y + 3) == kBlue &&
         fb.pixel(x + 4, y) == sim::kWhite && fb.pixel(x, y + 4) == sim::kWhite;
}

}  // namespace run_test
