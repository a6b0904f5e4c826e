// The simulated registry's own side, beside the port calls: building a registry directly (keys,
// values, classes), reading it back, the rights its keys grant, the faults to inject and the
// call log. None of these is a port call: they neither count nor fail by injection.
#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/registry_state.h"

namespace sim {

namespace {

// Prepares and inspects the state that the port calls work on. Text comes in the current code
// page, is turned into UTF-16 to find or make a key below a root, and is converted back when read.
// Rights and faults are only stored here and take effect when a later port call looks them up;
// reads and writes here ignore them.
RegValue ansi_view(CodePage code_page, const StoredValue& stored) {
  RegValue value;
  value.name = utf16_to_ansi(code_page, stored.name);
  value.type = stored.type;
  // The first pass only measures, as the converted length differs from the stored one: "AB" with
  // its terminator is 6 bytes stored but 3 here.
  value.data.resize(ansi_data(code_page, stored, nullptr));
  (void)ansi_data(code_page, stored, value.data.data());
  return value;
}

// A value named in the code page, with its key; both null when either is missing.
struct NamedValue {
  std::shared_ptr<RegKeyNode> node;
  // Points into the node's `values`, so adding or erasing a value there invalidates it.
  StoredValue* value;
};

NamedValue find_named_value(const Registry::State& state, platform::RegKey root,
                            const std::string& path, const std::string& name) {
  const std::shared_ptr<RegKeyNode> node =
      find_key(state, root, ansi_to_utf16(state.code_page, path));
  StoredValue* value = node ? find_value(*node, ansi_to_utf16(state.code_page, name)) : nullptr;
  return NamedValue{value ? node : nullptr, value};
}

}  // namespace

Registry::Registry() : state_(new State) {}
Registry::~Registry() = default;

// Drops keys, open handles, rights, faults and the call log pointer; only the code page survives.
// Handle numbers start again at 0x1000, so a handle kept from before can come to name another key.
void Registry::clear() {
  const CodePage code_page = state_->code_page;
  state_.reset(new State);
  state_->code_page = code_page;
  call_count_ = 0;
}

// Stored UTF-16 is not converted again; only later conversions use the new page.
void Registry::set_code_page(CodePage code_page) {
  state_->code_page = code_page;
}

CodePage Registry::code_page() const {
  return state_->code_page;
}

bool Registry::create_key(platform::RegKey root, const std::string& path) {
  return make_key(*state_, root, ansi_to_utf16(state_->code_page, path)) != nullptr;
}

bool Registry::key_exists(platform::RegKey root, const std::string& path) const {
  return find_key(*state_, root, ansi_to_utf16(state_->code_page, path)) != nullptr;
}

bool Registry::delete_key(platform::RegKey root, const std::string& path) {
  // The qualifier is needed: inside this method the plain name finds the member, not the free
  // function.
  return sim::delete_key(*state_, root, ansi_to_utf16(state_->code_page, path));
}

// Unlike set_value, this never creates a missing key.
bool Registry::set_class_name(platform::RegKey root, const std::string& path,
                              const std::string& name) {
  const std::shared_ptr<RegKeyNode> node =
      find_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  if (!node) {
    return false;
  }
  node->class_name = ansi_to_utf16(state_->code_page, name);
  return true;
}

// Takes data in the form a port caller would pass, string types in the code page, and creates
// missing keys on the way.
bool Registry::set_value(platform::RegKey root, const std::string& path, const std::string& name,
                         std::uint32_t type, const std::vector<std::uint8_t>& data) {
  const std::shared_ptr<RegKeyNode> node =
      make_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  if (!node) {
    return false;
  }
  std::vector<std::uint8_t> stored;
  store_ansi_data(state_->code_page, type, data.data(), data.size(), &stored);
  store_value(*node, ansi_to_utf16(state_->code_page, name), type, stored.data(), stored.size());
  return true;
}

bool Registry::set_dword(platform::RegKey root, const std::string& path, const std::string& name,
                         std::uint32_t value) {
  // Low byte first: 0x12345678 becomes 78 56 34 12.
  const std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return set_value(root, path, name, platform::REG_TYPE_DWORD, bytes);
}

bool Registry::set_string(platform::RegKey root, const std::string& path, const std::string& name,
                          const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // The terminator is part of the data, so "AB" is passed on as 3 bytes.
  bytes.push_back(0);
  return set_value(root, path, name, platform::REG_TYPE_SZ, bytes);
}

bool Registry::get_value(platform::RegKey root, const std::string& path, const std::string& name,
                         RegValue* out) const {
  const NamedValue found = find_named_value(*state_, root, path, name);
  const StoredValue* value = found.value;
  if (!value) {
    return false;
  }
  *out = ansi_view(state_->code_page, *value);
  return true;
}

// Only the name is converted; string data stays UTF-16LE, so "AB" from set_string comes back as 41
// 00 42 00 00 00.
bool Registry::get_stored_value(platform::RegKey root, const std::string& path,
                                const std::string& name, RegValue* out) const {
  const NamedValue found = find_named_value(*state_, root, path, name);
  const StoredValue* value = found.value;
  if (!value) {
    return false;
  }
  out->name = utf16_to_ansi(state_->code_page, value->name);
  out->type = value->type;
  out->data = value->data;
  return true;
}

bool Registry::delete_value(platform::RegKey root, const std::string& path,
                            const std::string& name) {
  const NamedValue found = find_named_value(*state_, root, path, name);
  const StoredValue* value = found.value;
  if (!value) {
    return false;
  }
  erase_value(*found.node, value);
  return true;
}

// A missing key and a key without subkeys both give an empty list; key_exists tells them apart.
std::vector<std::string> Registry::subkeys(platform::RegKey root, const std::string& path) const {
  std::vector<std::string> names;
  if (const std::shared_ptr<RegKeyNode> node =
          find_key(*state_, root, ansi_to_utf16(state_->code_page, path))) {
    for (const auto& entry : node->subkeys) {
      names.push_back(utf16_to_ansi(state_->code_page, entry.second->name));
    }
  }
  return names;
}

std::vector<RegValue> Registry::values(platform::RegKey root, const std::string& path) const {
  std::vector<RegValue> values;
  if (const std::shared_ptr<RegKeyNode> node =
          find_key(*state_, root, ansi_to_utf16(state_->code_page, path))) {
    for (const StoredValue& value : node->values) {
      values.push_back(ansi_view(state_->code_page, value));
    }
  }
  return values;
}

// Covers this key alone, not its subkeys, and replaces its earlier entry. Handles already open
// keep their rights, since the grant is checked at opening; only the roots are checked at each set
// or delete.
void Registry::grant_only(platform::RegKey root, const std::string& path, std::uint32_t rights) {
  std::vector<std::u16string> components;
  if (split_path(ansi_to_utf16(state_->code_page, path), &components)) {
    // Kept by path, so a key created or imported later grants the same.
    state_->key_rights[{root, join_folded(components)}] = rights;
  }
}

void Registry::refuse_write(platform::RegKey root, const std::string& path) {
  grant_only(root, path, kEveryRight & ~kWriteRights);
}

void Registry::grant_machine_keys_only(std::uint32_t rights) {
  // Can only narrow: 0x000F and then 0x0003 leaves 0x0003.
  state_->machine_rights &= rights;
}

void Registry::set_machine_read_only(bool read_only) {
  // Assigns instead of narrowing, so either choice discards what grant_machine_keys_only set.
  state_->machine_rights = read_only ? kEveryRight & ~kWriteRights : kEveryRight;
}

// Positions start at 1 and count every port call, so 3 fails the third call after clear(). A
// position already passed never fires.
void Registry::fail_call_at(std::uint64_t position, platform::RegStatus status) {
  state_->position_faults[position] = status;
}

// Each rule fires once, so adding it twice fails two matching calls. For an open, `path` is the
// key being opened, not its parent.
void Registry::fail_call(RegOperation operation, platform::RegKey root, const std::string& path,
                         const char* value_name, platform::RegStatus status) {
  std::vector<std::u16string> components;
  if (!split_path(ansi_to_utf16(state_->code_page, path), &components)) {
    return;  // no key can have such a path, so the rule could never fire
  }
  FaultRule rule;
  rule.operation = operation;
  rule.root = root;
  rule.path = join_folded(components);
  rule.any_value = value_name == nullptr;
  // Folded like the path, because matching compares against folded text.
  rule.value_name =
      value_name ? fold_name(ansi_to_utf16(state_->code_page, value_name)) : std::u16string();
  rule.status = status;
  state_->rule_faults.push_back(rule);
}

// Removes pending faults only; the list of fired ones stays.
void Registry::clear_faults() {
  state_->position_faults.clear();
  state_->rule_faults.clear();
}

// The reference is into the current state, so clear() leaves it dangling.
const std::vector<std::uint64_t>& Registry::fired_faults() const {
  return state_->fired_faults;
}

// The caller owns the log and must keep it alive until null is passed or clear() is called;
// records are appended to what it holds.
void Registry::record_calls(std::vector<RegCall>* log) {
  state_->call_log = log;
}

// Roots used directly are not counted, but a handle opened on a root is.
std::size_t Registry::open_handle_count() const {
  return state_->handles.size();
}

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace sim
