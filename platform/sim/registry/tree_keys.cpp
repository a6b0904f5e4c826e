// A key's subkeys: walking a path down the tree, making what is missing on the way, deleting a
// subtree under open handles, and the enumeration order by index.
#include "platform/sim/registry/tree.h"

namespace sim {

namespace {

// Marks a tree deleted, so handles still open on any of its keys see it gone.
void mark_deleted(RegKeyNode& node) {
  node.deleted = true;
  for (auto& entry : node.subkeys) {
    mark_deleted(*entry.second);
  }
}

}  // namespace

std::shared_ptr<RegKeyNode> walk_key(std::shared_ptr<RegKeyNode> from,
                                     const std::vector<std::u16string>& components, KeyWalk walk) {
  std::shared_ptr<RegKeyNode> node = std::move(from);
  for (const std::u16string& part : components) {
    if (!node) {
      return nullptr;
    }
    const auto child = node->subkeys.find(part);
    if (child != node->subkeys.end()) {
      node = child->second;
    } else if (walk == KeyWalk::CREATE) {
      auto made = std::make_shared<RegKeyNode>();
      made->name = part;
      node->subkeys.emplace(part, made);
      node->enumeration_stale = true;
      node = std::move(made);
    } else {
      return nullptr;
    }
  }
  return node;
}

std::shared_ptr<RegKeyNode> walk_key(std::shared_ptr<RegKeyNode> from, const std::u16string& path,
                                     KeyWalk walk) {
  std::vector<std::u16string> components;
  if (!from || !split_path(path, &components)) {
    return nullptr;
  }
  return walk_key(std::move(from), components, walk);
}

bool delete_subkey(RegKeyNode& parent, const std::u16string& name) {
  const auto child = parent.subkeys.find(name);
  if (child == parent.subkeys.end()) {
    return false;
  }
  mark_deleted(*child->second);
  parent.subkeys.erase(child);
  parent.enumeration_stale = true;
  return true;
}

const RegKeyNode* subkey_at(RegKeyNode& node, std::size_t index) {
  if (node.enumeration_stale) {
    node.enumeration.clear();
    for (const auto& entry : node.subkeys) {
      node.enumeration.push_back(entry.second.get());
    }
    node.enumeration_stale = false;
  }
  return index < node.enumeration.size() ? node.enumeration[index] : nullptr;
}

}  // namespace sim
