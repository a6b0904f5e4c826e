// Fuzz target: device discovery and the write-back over a registry built from the fuzz bytes,
// with one registry call failing in each: discovery reads one whole set or none, the write-back
// leaves every parameters key old or new, never mixed, and ASan sees any overrun of its buffers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/registry/sim_registry.h"
#include "store/device_discovery.h"
#include "store/registry_layout.h"
#include "store/write_back.h"
#include "tests/reliability/fuzz_input.h"
#include "tests/reliability/registry_snapshot.h"

namespace {

using reliability::FuzzInput;
constexpr platform::RegKey kMachine = platform::REG_ROOT_LOCAL_MACHINE;

constexpr const char* kIdentifierPaths[3] = {
    "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13",
    "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F03",
    "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F0B",
};

constexpr const char* kValueNames[12] = {"VARA_X_offset", "VARA_X_gain", "VARA_X_gain_div",
                                         "VARA_Y_offset", "VARA_Y_gain", "VARA_Y_gain_div",
                                         "VARA_X_MAX",    "VARA_X_MIN",  "VARA_Y_MAX",
                                         "VARA_Y_MIN",    "SampleRate",  "vara_x_OFFSET"};

constexpr const char kNameLetters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789&_ .-";

// Mostly short names; a quarter of them from 190 to 315 characters, about where the 255-character
// name buffer and the 260-character path buffer end.
std::string pick_name(FuzzInput& in) {
  const std::uint8_t choice = in.byte();
  if (choice < 192) {
    return in.text(choice % 24 + 1, kNameLetters);
  }
  const std::size_t length = 190 + (choice - 192) * 2;
  const std::string pattern = in.text(4, kNameLetters);
  std::string name;
  while (name.size() < length) {
    name += pattern;
  }
  name.resize(length);
  return name;
}

std::uint32_t pick_type(FuzzInput& in) {
  const std::uint8_t choice = in.byte();
  if (choice < 8) {
    return choice;
  }
  if (choice < 200) {
    return platform::REG_TYPE_DWORD;
  }
  return choice == 200 ? platform::REG_TYPE_QWORD : in.u32();
}

// Sizes 0 to 9 mostly, sometimes far beyond what any buffer of the walk or the write-back holds.
std::size_t pick_size(FuzzInput& in) {
  const std::uint8_t choice = in.byte();
  if (choice < 180) {
    return 4;
  }
  if (choice < 240) {
    return choice % 10;
  }
  return 400 + (choice - 240) * 40;
}

// Values of any type and size, instance and class names up to about 300 characters, up to four
// instances an identifier, some keys refusing write access. The set-up calls are not port calls
// and do not fail on these paths; their results carry nothing.
void build_registry(FuzzInput& in, sim::Registry& registry) {
  for (const char* id_path : kIdentifierPaths) {
    const std::uint8_t flags = in.byte();
    if ((flags & 1) == 0) {
      continue;
    }
    (void)registry.create_key(kMachine, id_path);
    if ((flags & 2) != 0) {
      (void)registry.set_class_name(kMachine, id_path, pick_name(in));
    }
    const std::uint32_t instances = in.byte() % 5;
    for (std::uint32_t i = 0; i < instances; ++i) {
      const std::string instance_path = std::string(id_path) + "\\" + pick_name(in);
      const std::uint8_t instance_flags = in.byte();
      (void)registry.create_key(kMachine, instance_path);
      if ((instance_flags & 1) == 0) {
        continue;
      }
      const std::string parameters_path = instance_path + "\\Device Parameters";
      (void)registry.create_key(kMachine, parameters_path);
      if ((instance_flags & 2) != 0) {
        (void)registry.set_class_name(kMachine, parameters_path, pick_name(in));
      }
      if ((instance_flags & 4) != 0) {
        registry.refuse_write(kMachine, parameters_path);
      }
      const std::uint32_t values = in.byte() % 13;
      for (std::uint32_t v = 0; v < values; ++v) {
        const std::uint8_t which = in.byte() % 13;
        const std::string name = which < 12 ? kValueNames[which] : pick_name(in);
        const std::uint32_t type = pick_type(in);
        std::vector<std::uint8_t> data(pick_size(in));
        for (std::uint8_t& b : data) {
          b = in.byte();
        }
        (void)registry.set_value(kMachine, parameters_path, name, type, data);
      }
    }
  }
}

platform::RegStatus pick_status(FuzzInput& in) {
  const platform::RegStatus statuses[] = {platform::REG_ACCESS_DENIED, platform::REG_MORE_DATA,
                                          platform::REG_INVALID_HANDLE, 1450};
  return statuses[in.byte() % 4];
}

// True when the six fields equal the six values of one complete parameters key below `id_path`.
bool fields_from_one_key(const sim::Registry& registry, const char* id_path,
                         const core::CalibrationState& state) {
  const std::int32_t fields[6] = {state.calibration.x_offset,   state.calibration.x_gain,
                                  state.calibration.x_gain_div, state.calibration.y_offset,
                                  state.calibration.y_gain,     state.calibration.y_gain_div};
  for (const std::string& instance : registry.subkeys(kMachine, id_path)) {
    const std::string path = std::string(id_path) + "\\" + instance + "\\Device Parameters";
    bool match = true;
    for (int i = 0; i < 6 && match; ++i) {
      sim::RegValue value;
      match = registry.get_value(kMachine, path, kValueNames[i], &value) &&
              value.data.size() >= 2 && value.data.size() <= 4 &&
              fields[i] == value.data[0] + 256 * value.data[1];
    }
    if (match) {
      return true;
    }
  }
  return false;
}

bool faulted_close(const std::vector<sim::RegCall>& calls, std::uint64_t position) {
  return position != 0 && position <= calls.size() &&
         calls[position - 1].operation == sim::RegOperation::CLOSE_KEY;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  sim::Registry& registry = sim::registry();
  registry.clear();
  build_registry(in, registry);
  const std::uint16_t discovery_fault = in.u16() % 64;
  const platform::RegStatus discovery_status = pick_status(in);
  const std::uint16_t store_fault = in.u16() % 96;
  const platform::RegStatus store_status = pick_status(in);

  // Discovery.
  const reliability::Snapshot before = reliability::take_snapshot(registry);
  std::vector<sim::RegCall> calls;
  registry.record_calls(&calls);
  if (discovery_fault != 0) {
    registry.fail_call_at(discovery_fault, discovery_status);
  }
  core::CalibrationState state{};
  core::discover_device(state);
  registry.clear_faults();
  registry.record_calls(nullptr);
  FUZZ_REQUIRE(state.device_kind >= core::DEVICE_NONE && state.device_kind <= core::DEVICE_PNP0F0B,
               "device_kind names an identifier or none");
  FUZZ_REQUIRE(reliability::same_snapshot(reliability::take_snapshot(registry), before),
               "discovery changes nothing");
  FUZZ_REQUIRE(registry.open_handle_count() <= (faulted_close(calls, discovery_fault) ? 1u : 0u),
               "discovery closes every key it opened");
  if (state.device_kind != core::DEVICE_NONE) {
    FUZZ_REQUIRE(fields_from_one_key(registry, core::identifier_path(state.device_kind), state),
                 "the loaded set comes whole from one parameters key");
  }

  // Write-back below the discovered identifier, or else the first one there is.
  const char* id_path = core::identifier_path(state.device_kind);
  for (std::size_t i = 0; id_path == nullptr && i < 3; ++i) {
    if (registry.key_exists(kMachine, kIdentifierPaths[i])) {
      id_path = kIdentifierPaths[i];
    }
  }
  if (id_path == nullptr) {
    return 0;
  }
  std::int32_t* const written[10] = {&state.calibration.x_offset,   &state.calibration.x_gain,
                                     &state.calibration.x_gain_div, &state.calibration.y_offset,
                                     &state.calibration.y_gain,     &state.calibration.y_gain_div,
                                     &state.calibration.x_max,      &state.calibration.x_min,
                                     &state.calibration.y_max,      &state.calibration.y_min};
  for (std::int32_t* field : written) {
    *field = in.i32();
  }
  registry.clear();
  FuzzInput rebuilt(data, size);  // the same registry again, with nothing left open
  build_registry(rebuilt, registry);
  platform::RegKey id_key = 0;
  FUZZ_REQUIRE(platform::reg_open_key(kMachine, id_path, 0, platform::REG_ACCESS_READ, &id_key) ==
                   platform::REG_OK,
               "an existing identifier key opens for reading");
  registry.reset_call_count();
  calls.clear();
  registry.record_calls(&calls);
  if (store_fault != 0) {
    registry.fail_call_at(store_fault, store_status);
  }
  const core::StoreOutcome outcome =
      core::store_device_parameters(state.calibration, id_key, id_path);
  registry.clear_faults();
  registry.record_calls(nullptr);
  (void)platform::reg_close_key(id_key);  // read through only

  const reliability::Verdict verdict =
      reliability::judge_machine_part(before, reliability::take_snapshot(registry), id_path, state);
  if (!verdict.sound) {
    std::fprintf(stderr, "%s\n", verdict.fault.c_str());
  }
  FUZZ_REQUIRE(verdict.sound, "every parameters key is as before or holds the ten new values");
  FUZZ_REQUIRE(outcome.instances_written >= verdict.keys_rewritten,
               "every rewritten key is counted");
  FUZZ_REQUIRE(verdict.keys_left_old == 0 || outcome.incomplete,
               "an instance with values left unwritten is reported");
  FUZZ_REQUIRE(registry.open_handle_count() <= (faulted_close(calls, store_fault) ? 1u : 0u),
               "the write-back closes every key it opened");
  return 0;
}
