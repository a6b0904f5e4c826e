// Taking snapshots of the simulated registry and judging a run's changes against them, with the
// value layout written out here on its own so the product's encoding is checked, not reused.
#include "tests/reliability/registry_snapshot.h"

#include <cctype>

#include "platform/registry.h"

namespace reliability {

namespace {

constexpr const char* kMachinePrefix = "HKLM\\";
constexpr const char* kUserPrefix = "HKCU\\";

constexpr const char* kParameterNames[10] = {
    "VARA_X_offset",   "VARA_X_gain", "VARA_X_gain_div", "VARA_Y_offset", "VARA_Y_gain",
    "VARA_Y_gain_div", "VARA_X_MAX",  "VARA_X_MIN",      "VARA_Y_MAX",    "VARA_Y_MIN"};

std::string folded(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

void collect(const sim::Registry& registry, platform::RegKey root, const std::string& prefix,
             const std::string& path, Snapshot* snapshot) {
  if (!path.empty()) {
    (*snapshot)[prefix + path] = registry.values(root, path);
  }
  for (const std::string& name : registry.subkeys(root, path)) {
    collect(registry, root, prefix, path.empty() ? name : path + "\\" + name, snapshot);
  }
}

bool same_value(const sim::RegValue& a, const sim::RegValue& b) {
  return folded(a.name) == folded(b.name) && a.type == b.type && a.data == b.data;
}

const sim::RegValue* find(const std::vector<sim::RegValue>& values, const std::string& name) {
  for (const sim::RegValue& value : values) {
    if (folded(value.name) == folded(name)) {
      return &value;
    }
  }
  return nullptr;
}

bool is_parameter_name(const std::string& name) {
  for (const char* parameter : kParameterNames) {
    if (folded(name) == folded(parameter)) {
      return true;
    }
  }
  return false;
}

// The values of `values` other than the ten, in order.
std::vector<sim::RegValue> others(const std::vector<sim::RegValue>& values,
                                  bool (*excluded)(const std::string&)) {
  std::vector<sim::RegValue> kept;
  for (const sim::RegValue& value : values) {
    if (!excluded(value.name)) {
      kept.push_back(value);
    }
  }
  return kept;
}

bool same_values(const std::vector<sim::RegValue>& a, const std::vector<sim::RegValue>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same_value(a[i], b[i])) {
      return false;
    }
  }
  return true;
}

// True when `key` ("HKLM\<id_path>\<instance>\Device Parameters") is a parameters key of the
// identifier.
bool is_parameters_key(const std::string& key, const std::string& id_path) {
  const std::string head = folded(kMachinePrefix + id_path + "\\");
  const std::string tail = folded("\\Device Parameters");
  const std::string k = folded(key);
  if (k.size() <= head.size() + tail.size() || k.compare(0, head.size(), head) != 0 ||
      k.compare(k.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  const std::string instance = k.substr(head.size(), k.size() - head.size() - tail.size());
  return instance.find('\\') == std::string::npos;
}

void fail(Verdict* verdict, const std::string& why) {
  if (verdict->sound) {
    verdict->sound = false;
    verdict->fault = why;
  }
}

// Same key set on both sides; reports the first key gained or lost.
bool same_keys(const Snapshot& before, const Snapshot& after, const std::string& prefix,
               Verdict* verdict) {
  for (const auto& [key, values] : before) {
    if (key.compare(0, prefix.size(), prefix) == 0 && after.count(key) == 0) {
      fail(verdict, "key disappeared: " + key);
      return false;
    }
  }
  for (const auto& [key, values] : after) {
    if (key.compare(0, prefix.size(), prefix) == 0 && before.count(key) == 0) {
      fail(verdict, "key appeared: " + key);
      return false;
    }
  }
  return true;
}

bool is_double_click_name(const std::string& name) {
  return folded(name) == "DOUBLECLICKHEIGHT" || folded(name) == "DOUBLECLICKWIDTH";
}

}  // namespace

Snapshot take_snapshot(const sim::Registry& registry) {
  Snapshot snapshot;
  collect(registry, platform::REG_ROOT_LOCAL_MACHINE, kMachinePrefix, "", &snapshot);
  collect(registry, platform::REG_ROOT_CURRENT_USER, kUserPrefix, "", &snapshot);
  return snapshot;
}

bool same_snapshot(const Snapshot& a, const Snapshot& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !same_values(i->second, j->second)) {
      return false;
    }
  }
  return true;
}

std::vector<std::vector<std::uint8_t>> expected_parameter_bytes(
    const core::CalibrationState& state) {
  const std::int32_t fields[10] = {state.calibration.x_offset,   state.calibration.x_gain,
                                   state.calibration.x_gain_div, state.calibration.y_offset,
                                   state.calibration.y_gain,     state.calibration.y_gain_div,
                                   state.calibration.x_max,      state.calibration.x_min,
                                   state.calibration.y_max,      state.calibration.y_min};
  std::vector<std::vector<std::uint8_t>> bytes;
  for (int i = 0; i < 10; ++i) {
    std::uint32_t bits = static_cast<std::uint32_t>(fields[i]);
    if (i < 6) {
      bits &= 0xFFFFu;
    }
    bytes.push_back({static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
  }
  return bytes;
}

Verdict judge_machine_part(const Snapshot& before, const Snapshot& after,
                           const std::string& id_path, const core::CalibrationState& state) {
  Verdict verdict;
  if (!same_keys(before, after, kMachinePrefix, &verdict)) {
    return verdict;
  }
  const std::vector<std::vector<std::uint8_t>> expected = expected_parameter_bytes(state);
  for (const auto& [key, old_values] : before) {
    if (key.compare(0, 5, kMachinePrefix) != 0) {
      continue;
    }
    const std::vector<sim::RegValue>& new_values = after.at(key);
    if (!is_parameters_key(key, id_path)) {
      if (!same_values(old_values, new_values)) {
        fail(&verdict, "changed outside the device's parameters keys: " + key);
      }
      continue;
    }
    if (!same_values(others(old_values, is_parameter_name),
                     others(new_values, is_parameter_name))) {
      fail(&verdict, "a value besides the ten changed: " + key);
      continue;
    }
    bool all_old = true;
    bool all_new = true;
    bool each_old_or_new = true;
    bool kept_for_put_back = true;
    for (int i = 0; i < 10; ++i) {
      const sim::RegValue* was = find(old_values, kParameterNames[i]);
      const sim::RegValue* is = find(new_values, kParameterNames[i]);
      const bool unchanged = (was == nullptr && is == nullptr) ||
                             (was != nullptr && is != nullptr && same_value(*was, *is));
      const bool rewritten = is != nullptr && is->type == platform::REG_TYPE_DWORD &&
                             is->data == expected[static_cast<std::size_t>(i)];
      all_old = all_old && unchanged;
      all_new = all_new && rewritten;
      each_old_or_new = each_old_or_new && (unchanged || rewritten);
      kept_for_put_back = kept_for_put_back && (was == nullptr || was->data.size() <= 512);
    }
    // A value over 512 bytes cannot be kept for the put-back, so such a key is written without
    // one: a failed write leaves what was written before it, each value old or new.
    if (!all_old && !all_new && (kept_for_put_back || !each_old_or_new)) {
      fail(&verdict, "a mixture of old and new values: " + key);
      continue;
    }
    if (all_new && !all_old) {
      ++verdict.keys_rewritten;
    }
    // A key whose path does not fit the walk's 260-character buffer is never reached, by the
    // write-back or by discovery: it is owed nothing.
    const bool reachable = key.size() - std::string(kMachinePrefix).size() < 260;
    if (!all_new && !old_values.empty() && reachable) {
      ++verdict.keys_left_old;
    }
  }
  return verdict;
}

Verdict judge_user_part(const Snapshot& before, const Snapshot& after) {
  Verdict verdict;
  if (!same_keys(before, after, kUserPrefix, &verdict)) {
    return verdict;
  }
  const std::vector<std::uint8_t> thirty = {'3', '0', '\0'};
  for (const auto& [key, old_values] : before) {
    if (key.compare(0, 5, kUserPrefix) != 0) {
      continue;
    }
    const std::vector<sim::RegValue>& new_values = after.at(key);
    if (folded(key) != folded("HKCU\\Control Panel\\Mouse")) {
      if (!same_values(old_values, new_values)) {
        fail(&verdict, "changed: " + key);
      }
      continue;
    }
    if (!same_values(others(old_values, is_double_click_name),
                     others(new_values, is_double_click_name))) {
      fail(&verdict, "a mouse value besides the double-click area changed");
      continue;
    }
    bool set[2] = {false, false};
    const char* names[2] = {"DoubleClickHeight", "DoubleClickWidth"};
    for (int i = 0; i < 2; ++i) {
      const sim::RegValue* was = find(old_values, names[i]);
      const sim::RegValue* is = find(new_values, names[i]);
      const bool unchanged = (was == nullptr && is == nullptr) ||
                             (was != nullptr && is != nullptr && same_value(*was, *is));
      set[i] = is != nullptr && is->type == platform::REG_TYPE_SZ && is->data == thirty;
      if (!unchanged && !set[i]) {
        fail(&verdict, std::string(names[i]) + " holds neither its old value nor \"30\"");
      }
    }
    const sim::RegValue* old_width = find(old_values, names[1]);
    const bool width_changed = set[1] && !(old_width != nullptr && old_width->data == thirty &&
                                           old_width->type == platform::REG_TYPE_SZ);
    if (width_changed && !set[0]) {
      fail(&verdict, "DoubleClickWidth was written without DoubleClickHeight");
    }
  }
  return verdict;
}

}  // namespace reliability
