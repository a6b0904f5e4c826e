// The simulated registry's roots, the keys found and made below them by path, and the rights the
// settings give each key.
#include "platform/sim/registry/registry_state.h"

namespace sim {

const platform::RegKey kRootKeys[kRootCount] = {platform::REG_ROOT_LOCAL_MACHINE, REG_ROOT_USERS,
                                                REG_ROOT_CLASSES_ROOT, REG_ROOT_CURRENT_CONFIG,
                                                platform::REG_ROOT_CURRENT_USER};

std::shared_ptr<RegKeyNode> root_node(const Registry::State& state, platform::RegKey root) {
  for (std::size_t i = 0; i < kRootCount; ++i) {
    if (kRootKeys[i] == root) {
      return state.roots[i];
    }
  }
  return nullptr;
}

bool is_root(platform::RegKey key) {
  for (const platform::RegKey root : kRootKeys) {
    if (root == key) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<RegKeyNode> find_key(const Registry::State& state, platform::RegKey root,
                                     const std::u16string& path) {
  return walk_key(root_node(state, root), path, KeyWalk::FIND);
}

std::shared_ptr<RegKeyNode> make_key(Registry::State& state, platform::RegKey root,
                                     const std::u16string& path) {
  return walk_key(root_node(state, root), path, KeyWalk::CREATE);
}

bool delete_key(Registry::State& state, platform::RegKey root, const std::u16string& path) {
  std::vector<std::u16string> components;
  if (!split_path(path, &components) || components.empty()) {
    return false;
  }
  const std::u16string leaf = components.back();
  components.pop_back();
  const std::shared_ptr<RegKeyNode> parent =
      walk_key(root_node(state, root), components, KeyWalk::FIND);
  return parent && delete_subkey(*parent, leaf);
}

std::uint32_t granted_rights(const Registry::State& state, platform::RegKey root,
                             const std::u16string& path) {
  std::uint32_t granted =
      root == platform::REG_ROOT_LOCAL_MACHINE ? state.machine_rights : kEveryRight;
  if (!state.key_rights.empty()) {
    const auto listed = state.key_rights.find({root, path});
    if (listed != state.key_rights.end()) {
      granted &= listed->second;
    }
  }
  return granted;
}

}  // namespace sim
