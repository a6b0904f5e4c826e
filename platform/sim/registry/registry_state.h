// What the simulated registry holds besides its tree: the predefined roots, the open handles, the
// rights each key grants, the faults set to fire and the call log. Shared by its source files.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/registry/access_rights.h"
#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/registry/tree.h"

namespace sim {

struct OpenHandle {
  std::shared_ptr<RegKeyNode> node;
  platform::RegKey root;
  std::u16string path;  // folded, below the root, components joined by one backslash
  std::uint32_t access;
};

struct FaultRule {
  RegOperation operation;
  platform::RegKey root;
  std::u16string path;  // folded
  bool any_value;
  std::u16string value_name;  // folded
  platform::RegStatus status;
};

// The predefined roots the simulation keeps, in the order a whole-registry export writes them.
constexpr std::size_t kRootCount = 5;
extern const platform::RegKey kRootKeys[kRootCount];

struct Registry::State {
  std::shared_ptr<RegKeyNode> roots[kRootCount] = {
      std::make_shared<RegKeyNode>(), std::make_shared<RegKeyNode>(),
      std::make_shared<RegKeyNode>(), std::make_shared<RegKeyNode>(),
      std::make_shared<RegKeyNode>()};
  CodePage code_page = CodePage::KOREAN;
  std::map<platform::RegKey, OpenHandle> handles;
  platform::RegKey next_handle = 0x1000;
  // The rights a key grants, as its access list would: every key of HKEY_LOCAL_MACHINE at most
  // `machine_rights`, a listed key (root, folded path) at most its own.
  std::uint32_t machine_rights = kEveryRight;
  std::map<std::pair<platform::RegKey, std::u16string>, std::uint32_t> key_rights;
  std::map<std::uint64_t, platform::RegStatus> position_faults;
  std::vector<FaultRule> rule_faults;
  std::vector<std::uint64_t> fired_faults;  // positions of the calls a fault failed
  std::vector<RegCall>* call_log = nullptr;
};

// The tree of a predefined root, or null for any other key.
std::shared_ptr<RegKeyNode> root_node(const Registry::State& state, platform::RegKey root);
bool is_root(platform::RegKey key);

// The key at `path` below `root` (null when missing or the path is malformed), and the same with
// every missing key created on the way.
std::shared_ptr<RegKeyNode> find_key(const Registry::State& state, platform::RegKey root,
                                     const std::u16string& path);
std::shared_ptr<RegKeyNode> make_key(Registry::State& state, platform::RegKey root,
                                     const std::u16string& path);
// Deletes the key with everything below it. False when it does not exist or is a root.
bool delete_key(Registry::State& state, platform::RegKey root, const std::u16string& path);

// The rights the key at `path` (folded) below `root` grants the user.
std::uint32_t granted_rights(const Registry::State& state, platform::RegKey root,
                             const std::u16string& path);

}  // namespace sim
