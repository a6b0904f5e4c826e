// Snapshots of the whole simulated registry and the judgement of what a run or a write-back left
// in it: every key as before, except parameters keys that hold exactly the ten new values and the
// double-click values that run start sets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sim/registry/sim_registry.h"
#include "record/calibration_state.h"

namespace reliability {

// Every key of both roots, by "<root>\<path>" with the names as the registry spells them, and its
// values in their stored order.
using Snapshot = std::map<std::string, std::vector<sim::RegValue>>;

Snapshot take_snapshot(const sim::Registry& registry);

// The same keys, each with the same values (names, types, bytes) in the same order.
bool same_snapshot(const Snapshot& a, const Snapshot& b);

// The 4 bytes each of the ten values must hold after a write of `state`, in write order: the six
// calibration values as their low 16 bits zero-extended, the range as the whole 32-bit pattern.
std::vector<std::vector<std::uint8_t>> expected_parameter_bytes(
    const core::CalibrationState& state);

struct Verdict {
  bool sound = true;
  std::string fault;  // the first thing found wrong, naming the key
  // Parameters keys below the identifier that hold the ten new values and did not before.
  std::uint32_t keys_rewritten = 0;
  // Parameters keys below the identifier that held values before and do not hold the new ten,
  // leaving out those whose path is too long for any walk to reach.
  std::uint32_t keys_left_old = 0;
};

// Judges the machine part after a write-back of `state` below `id_path` (relative to
// HKEY_LOCAL_MACHINE): no key created or deleted; every key outside that identifier's parameters
// keys as before; each of those keys with its other values as before and its ten values either
// all as before or all the new 4-byte REG_DWORDs (or, where one held more than 512 bytes and so
// had no put-back, each as before or new).
Verdict judge_machine_part(const Snapshot& before, const Snapshot& after,
                           const std::string& id_path, const core::CalibrationState& state);

// Judges the current user's part after a run: every key as before except "Control Panel\Mouse",
// whose double-click values are each as before or REG_SZ "30", the width new only with the
// height.
Verdict judge_user_part(const Snapshot& before, const Snapshot& after);

}  // namespace reliability
