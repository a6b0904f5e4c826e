// The simulated registry's key tree and its set-up side: creating and deleting keys and values
// directly, the refusal and fault settings, and the name rules every part shares.
#include <cstring>

#include "platform/sim/registry/name_case_table.h"
#include "platform/sim/registry/registry_internal.h"

namespace sim {

const platform::RegKey kRootKeys[kRootCount] = {platform::REG_ROOT_LOCAL_MACHINE, REG_ROOT_USERS,
                                                REG_ROOT_CLASSES_ROOT, REG_ROOT_CURRENT_CONFIG,
                                                platform::REG_ROOT_CURRENT_USER};

char16_t upcase_unit(char16_t unit) {
  if (unit < 0x80) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
  }
  // The first run that does not end before the unit; Hangul and everything else past the table
  // has no case.
  std::size_t low = 0;
  std::size_t high = kCaseRunCount;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (kCaseRuns[middle].last < unit) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == kCaseRunCount) {
    return unit;
  }
  const CaseRun& run = kCaseRuns[low];
  if (unit < run.first || (unit - run.first) % run.step != 0) {
    return unit;
  }
  return static_cast<char16_t>(unit + run.delta);
}

std::u16string fold_name(const std::u16string& name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) {
    unit = upcase_unit(unit);
  }
  return folded;
}

bool same_name(const char16_t* a, std::size_t a_length, const std::u16string& b) {
  if (a_length != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a_length; ++i) {
    if (a[i] != b[i] && upcase_unit(a[i]) != upcase_unit(b[i])) {
      return false;
    }
  }
  return true;
}

bool split_path(const std::u16string& path, std::vector<std::u16string>* components) {
  components->clear();
  if (path.empty()) {
    return true;
  }
  std::u16string::size_type start = 0;
  for (;;) {
    const std::u16string::size_type end = path.find(u'\\', start);
    std::u16string part =
        path.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (part.empty()) {
      return false;
    }
    components->push_back(std::move(part));
    if (end == std::u16string::npos) {
      return true;
    }
    start = end + 1;
  }
}

std::u16string join_folded(const std::vector<std::u16string>& components) {
  std::u16string joined;
  for (const std::u16string& part : components) {
    if (!joined.empty()) {
      joined += u'\\';
    }
    joined += fold_name(part);
  }
  return joined;
}

bool NameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      const char16_t upper_a = upcase_unit(a[i]);
      const char16_t upper_b = upcase_unit(b[i]);
      if (upper_a != upper_b) {
        return upper_a < upper_b;
      }
    }
  }
  return a.size() < b.size();
}

StoredValue* find_value(RegKeyNode& node, const char16_t* name, std::size_t length) {
  const auto found = node.value_index.find(std::u16string_view(name, length));
  return found == node.value_index.end() ? nullptr : &node.values[found->second];
}

StoredValue& add_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type) {
  node.value_index.emplace(name, node.values.size());
  node.values.push_back(StoredValue{name, type, {}});
  return node.values.back();
}

void erase_value(RegKeyNode& node, const StoredValue* value) {
  const std::size_t place = static_cast<std::size_t>(value - node.values.data());
  node.value_index.erase(value->name);
  node.values.erase(node.values.begin() + static_cast<std::ptrdiff_t>(place));
  // The values after it moved up one place; deleting is rare beside reading and writing.
  for (auto& entry : node.value_index) {
    if (entry.second > place) {
      --entry.second;
    }
  }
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

StoredValue* find_value(RegKeyNode& node, const std::u16string& name) {
  return find_value(node, name.data(), name.size());
}

bool is_string_type(std::uint32_t type) {
  return type == platform::REG_TYPE_SZ || type == platform::REG_TYPE_EXPAND_SZ ||
         type == platform::REG_TYPE_MULTI_SZ;
}

std::size_t ansi_data(CodePage code_page, const StoredValue& value, std::uint8_t* out) {
  if (!is_string_type(value.type)) {
    if (out && !value.data.empty()) {
      std::memcpy(out, value.data.data(), value.data.size());
    }
    return value.data.size();
  }
  // Converted a unit at a time, so the data needs no alignment.
  const std::size_t units = value.data.size() / 2;
  std::size_t written = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
    written +=
        utf16_to_ansi(code_page, &unit, 1, out ? reinterpret_cast<char*>(out) + written : nullptr);
  }
  return written;
}

void store_ansi_data(CodePage code_page, std::uint32_t type, const std::uint8_t* data,
                     std::size_t length, std::vector<std::uint8_t>* out) {
  if (!is_string_type(type)) {
    out->assign(data, data + length);
    return;
  }
  bool ascii = true;
  for (std::size_t i = 0; i < length && ascii; ++i) {
    ascii = data[i] < 0x80;
  }
  if (ascii) {
    // The common case, without a text in between: each byte is its own unit.
    out->resize(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
      (*out)[2 * i] = data[i];
      (*out)[2 * i + 1] = 0;
    }
    return;
  }
  std::u16string text;
  ansi_to_utf16(code_page, reinterpret_cast<const char*>(data), length, &text);
  out->resize(2 * text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    (*out)[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    (*out)[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
}

WideName::WideName(CodePage code_page, const char* name) {
  const char* text = name ? name : "";
  std::size_t length = 0;
  bool ascii = true;
  for (; text[length] != '\0'; ++length) {
    ascii = ascii && static_cast<unsigned char>(text[length]) < 0x80;
    if (length < sizeof small_ / sizeof small_[0]) {
      small_[length] = static_cast<char16_t>(static_cast<unsigned char>(text[length]));
    }
  }
  if (ascii && length <= sizeof small_ / sizeof small_[0]) {
    size_ = length;
    return;
  }
  ansi_to_utf16(code_page, text, length, &large_);
  data_ = large_.data();
  size_ = large_.size();
}

void store_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type,
                 const std::uint8_t* data, std::size_t length) {
  StoredValue* value = find_value(node, name);
  if (!value) {
    value = &add_value(node, name, type);
  }
  value->type = type;
  value->data.assign(data, data + length);
}

void mark_deleted(RegKeyNode& node) {
  node.deleted = true;
  for (auto& entry : node.subkeys) {
    mark_deleted(*entry.second);
  }
}

std::shared_ptr<RegKeyNode> root_node(const Registry::State& state, platform::RegKey root) {
  for (std::size_t i = 0; i < kRootCount; ++i) {
    if (kRootKeys[i] == root) {
      return state.roots[i];
    }
  }
  return nullptr;
}

std::shared_ptr<RegKeyNode> find_key(const Registry::State& state, platform::RegKey root,
                                     const std::u16string& path) {
  std::shared_ptr<RegKeyNode> node = root_node(state, root);
  std::vector<std::u16string> components;
  if (!node || !split_path(path, &components)) {
    return nullptr;
  }
  for (const std::u16string& part : components) {
    const auto child = node->subkeys.find(part);
    if (child == node->subkeys.end()) {
      return nullptr;
    }
    node = child->second;
  }
  return node;
}

std::shared_ptr<RegKeyNode> make_key(Registry::State& state, platform::RegKey root,
                                     const std::u16string& path) {
  std::shared_ptr<RegKeyNode> node = root_node(state, root);
  std::vector<std::u16string> components;
  if (!node || !split_path(path, &components)) {
    return nullptr;
  }
  for (const std::u16string& part : components) {
    std::shared_ptr<RegKeyNode>& child = node->subkeys[part];
    if (!child) {
      child = std::make_shared<RegKeyNode>();
      child->name = part;
      node->enumeration_stale = true;
    }
    node = child;
  }
  return node;
}

bool delete_key(Registry::State& state, platform::RegKey root, const std::u16string& path) {
  const std::u16string::size_type slash = path.rfind(u'\\');
  const std::u16string leaf = path.substr(slash == std::u16string::npos ? 0 : slash + 1);
  const std::u16string parent_path =
      slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
  std::vector<std::u16string> components;
  if (leaf.empty() || !split_path(path, &components)) {
    return false;
  }
  const std::shared_ptr<RegKeyNode> parent = find_key(state, root, parent_path);
  if (!parent) {
    return false;
  }
  const auto child = parent->subkeys.find(leaf);
  if (child == parent->subkeys.end()) {
    return false;
  }
  mark_deleted(*child->second);
  parent->subkeys.erase(child);
  parent->enumeration_stale = true;
  return true;
}

namespace {

RegValue ansi_view(CodePage code_page, const StoredValue& stored) {
  RegValue value;
  value.name = utf16_to_ansi(code_page, stored.name);
  value.type = stored.type;
  value.data.resize(ansi_data(code_page, stored, nullptr));
  (void)ansi_data(code_page, stored, value.data.data());
  return value;
}

}  // namespace

Registry::Registry() : state_(new State) {}
Registry::~Registry() = default;

void Registry::clear() {
  const CodePage code_page = state_->code_page;
  state_.reset(new State);
  state_->code_page = code_page;
  call_count_ = 0;
}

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
  return sim::delete_key(*state_, root, ansi_to_utf16(state_->code_page, path));
}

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
  const std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return set_value(root, path, name, platform::REG_TYPE_DWORD, bytes);
}

bool Registry::set_string(platform::RegKey root, const std::string& path, const std::string& name,
                          const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return set_value(root, path, name, platform::REG_TYPE_SZ, bytes);
}

bool Registry::get_value(platform::RegKey root, const std::string& path, const std::string& name,
                         RegValue* out) const {
  const std::shared_ptr<RegKeyNode> node =
      find_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  const StoredValue* value =
      node ? find_value(*node, ansi_to_utf16(state_->code_page, name)) : nullptr;
  if (!value) {
    return false;
  }
  *out = ansi_view(state_->code_page, *value);
  return true;
}

bool Registry::get_stored_value(platform::RegKey root, const std::string& path,
                                const std::string& name, RegValue* out) const {
  const std::shared_ptr<RegKeyNode> node =
      find_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  const StoredValue* value =
      node ? find_value(*node, ansi_to_utf16(state_->code_page, name)) : nullptr;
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
  const std::shared_ptr<RegKeyNode> node =
      find_key(*state_, root, ansi_to_utf16(state_->code_page, path));
  const StoredValue* value =
      node ? find_value(*node, ansi_to_utf16(state_->code_page, name)) : nullptr;
  if (!value) {
    return false;
  }
  erase_value(*node, value);
  return true;
}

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
  state_->machine_rights &= rights;
}

void Registry::set_machine_read_only(bool read_only) {
  state_->machine_rights = read_only ? kEveryRight & ~kWriteRights : kEveryRight;
}

void Registry::fail_call_at(std::uint64_t position, platform::RegStatus status) {
  state_->position_faults[position] = status;
}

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
  rule.value_name =
      value_name ? fold_name(ansi_to_utf16(state_->code_page, value_name)) : std::u16string();
  rule.status = status;
  state_->rule_faults.push_back(rule);
}

void Registry::clear_faults() {
  state_->position_faults.clear();
  state_->rule_faults.clear();
}

const std::vector<std::uint64_t>& Registry::fired_faults() const {
  return state_->fired_faults;
}

void Registry::record_calls(std::vector<RegCall>* log) {
  state_->call_log = log;
}

std::size_t Registry::open_handle_count() const {
  return state_->handles.size();
}

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace sim
