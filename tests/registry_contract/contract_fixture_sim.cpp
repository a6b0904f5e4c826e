// The contract tests' set-up over the simulated registry: keys and values are made directly in
// the one registry behind the port, without port calls.
#include <vector>

#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/registry_state.h"
#include "platform/sim/registry/sim_registry.h"
#include "tests/registry_contract/contract_fixture.h"

namespace contract {

// The empty path gets no trailing backslash, and delete_tree relies on that to name the root
// itself.
std::string test_path(const std::string& path) {
  return path.empty() ? std::string(kTestRoot) : std::string(kTestRoot) + "\\" + path;
}

bool create_key(const std::string& path, const char* class_name) {
  sim::Registry& registry = sim::registry();
  const std::string full = test_path(path);
  if (!registry.create_key(platform::REG_ROOT_CURRENT_USER, full)) {
    return false;
  }
  // Without a class the created key is enough. An empty but non-null class name is still set, and
  // if setting it fails the result is false although the key stays.
  return !class_name || registry.set_class_name(platform::REG_ROOT_CURRENT_USER, full, class_name);
}

bool set_raw_value(const std::string& key_path, const char* name, std::uint32_t type,
                   const void* data, std::uint32_t size) {
  // The bytes are copied into a vector, so the caller's buffer need not outlive the call; a null
  // `data` with size 0 gives an empty value.
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return sim::registry().set_value(platform::REG_ROOT_CURRENT_USER, test_path(key_path),
                                   name ? name : "", type,
                                   std::vector<std::uint8_t>(bytes, bytes + size));
}

namespace {

// Each char becomes one UTF-16 unit with no code page applied, which is right for ASCII only;
// non-ASCII names have to arrive as UTF-16 already.
std::u16string widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

bool create_subkeys_utf16(const std::string& path, const std::vector<std::u16string>& names) {
  sim::Registry::State& state = sim::registry().state_edit();
  for (const std::u16string& name : names) {
    // Stops at the first name that fails, leaving the keys made before it in place. An empty list
    // makes nothing, not even the key at `path`.
    if (!sim::make_key(state, platform::REG_ROOT_CURRENT_USER,
                       widen(test_path(path)) + u"\\" + name)) {
      return false;
    }
  }
  return true;
}

std::vector<std::u16string> subkey_names_utf16(const std::string& path) {
  std::vector<std::u16string> names;
  // A missing key gives an empty list, just as a key without subkeys does.
  if (const auto node = sim::find_key(sim::registry().state_view(), platform::REG_ROOT_CURRENT_USER,
                                      widen(test_path(path)))) {
    for (const auto& entry : node->subkeys) {
      names.push_back(entry.second->name);
    }
  }
  return names;
}

std::vector<std::u16string> names_opened_utf16(const std::string& path,
                                               const std::vector<std::u16string>& names) {
  std::vector<std::u16string> opened;
  for (const std::u16string& name : names) {
    // Each name is looked up by its full path, and the answer is the found key's own name, which
    // may differ from the one asked for. One entry is pushed per name, so results line up with
    // `names` by index.
    const auto node = sim::find_key(sim::registry().state_view(), platform::REG_ROOT_CURRENT_USER,
                                    widen(test_path(path)) + u"\\" + name);
    opened.push_back(node ? node->name : std::u16string());
  }
  return opened;
}

bool delete_key(const std::string& path) {
  return sim::registry().delete_key(platform::REG_ROOT_CURRENT_USER, test_path(path));
}

bool delete_tree() {
  sim::Registry& registry = sim::registry();
  const std::string root = test_path("");
  // Deleting a tree that is not there is no failure: it is gone either way.
  (void)registry.delete_key(platform::REG_ROOT_CURRENT_USER, root);
  // The result rests on this look-up, not on what the deletion returned.
  return !registry.key_exists(platform::REG_ROOT_CURRENT_USER, root);
}

}  // namespace contract
