// The registry port's calls answered by the simulated registry, with the real calls' result
// codes, returned sizes and buffer handling; every call counts, and any can be made to fail.
#include <cstring>

#include "platform/sim/registry/registry_internal.h"

namespace sim {

namespace {

// The generic rights stand for these key rights; the 32- and 64-bit view flags are no rights.
constexpr std::uint32_t kGenericRead = 0x80000000u;     // GENERIC_READ: KEY_READ
constexpr std::uint32_t kGenericWrite = 0x40000000u;    // GENERIC_WRITE: KEY_WRITE
constexpr std::uint32_t kGenericExecute = 0x20000000u;  // GENERIC_EXECUTE: KEY_EXECUTE
constexpr std::uint32_t kGenericAll = 0x10000000u;      // GENERIC_ALL: KEY_ALL_ACCESS
constexpr std::uint32_t kViewFlags = 0x0300u;           // KEY_WOW64_64KEY, KEY_WOW64_32KEY

std::uint32_t map_generic_rights(std::uint32_t access) {
  std::uint32_t rights =
      access & ~(kGenericRead | kGenericWrite | kGenericExecute | kGenericAll | kViewFlags);
  if (access & (kGenericRead | kGenericExecute)) {
    rights |= platform::REG_ACCESS_READ;
  }
  if (access & kGenericWrite) {
    rights |= 0x20006u;  // KEY_WRITE
  }
  if (access & kGenericAll) {
    rights |= platform::REG_ACCESS_ALL;
  }
  return rights;
}

bool is_root(platform::RegKey key) {
  for (const platform::RegKey root : kRootKeys) {
    if (root == key) {
      return true;
    }
  }
  return false;
}

// The handle a call names: an open one, or a root with every right (made in `scratch`).
const OpenHandle* resolve(const Registry::State& state, platform::RegKey key, OpenHandle* scratch) {
  if (const std::shared_ptr<RegKeyNode> root = root_node(state, key)) {
    *scratch = OpenHandle{root, key, std::u16string(), 0xFFFFFFFFu};
    return scratch;
  }
  const auto found = state.handles.find(key);
  return found == state.handles.end() ? nullptr : &found->second;
}

// A matching fault rule fires once and gives its status.
bool take_rule_fault(Registry::State& state, RegOperation operation, const OpenHandle& handle,
                     const std::u16string& path, const WideName* value_name,
                     platform::RegStatus* status) {
  for (auto rule = state.rule_faults.begin(); rule != state.rule_faults.end(); ++rule) {
    if (rule->operation == operation && rule->root == handle.root && rule->path == path &&
        (rule->any_value || same_name(value_name ? value_name->data() : u"",
                                      value_name ? value_name->size() : 0, rule->value_name))) {
      *status = rule->status;
      state.rule_faults.erase(rule);
      return true;
    }
  }
  return false;
}

// The rights the key at `path` (folded) grants the user.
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

// A predefined root is never opened, so its values' calls check its own grant.
bool root_refuses_set(const Registry::State& state, platform::RegKey key,
                      const OpenHandle& handle) {
  return is_root(key) && (granted_rights(state, handle.root, handle.path) & kSetValueRight) == 0;
}

// The call with this position in the sequence fails when a fault was set for it.
bool take_position_fault(Registry::State& state, std::uint64_t position,
                         platform::RegStatus* status) {
  if (state.position_faults.empty()) {
    return false;
  }
  const auto fault = state.position_faults.find(position);
  if (fault == state.position_faults.end()) {
    return false;
  }
  *status = fault->second;
  state.position_faults.erase(fault);
  return true;
}

// Keeps one call's record and adds it to the call log, when there is one, as the call returns.
// Without a log nothing is recorded, so an unobserved call costs nothing here.
class CallTrace {
 public:
  CallTrace(Registry::State& state, RegOperation operation)
      : log_(state.call_log), code_page_(state.code_page) {
    call.operation = operation;
  }
  bool on() const { return log_ != nullptr; }
  void set_handle(const OpenHandle& handle) {
    if (log_) {
      call.root = handle.root;
      call.path = utf16_to_ansi(code_page_, handle.path);
    }
  }
  void set_length(const void* buffer, const std::uint32_t* length) {
    call.has_buffer = buffer != nullptr;
    call.length = length ? *length : 0;
  }
  // The call fails by an injected fault: noted in its record and in the registry's list.
  void mark_injected(Registry::State& state, std::uint64_t position) {
    call.injected = true;
    state.fired_faults.push_back(position);
  }
  void set_value_name(const char* name) {
    if (log_) {
      call.value_name = name ? name : "";
    }
  }
  platform::RegStatus done(platform::RegStatus status) {
    if (log_) {
      call.result = status;
      log_->push_back(call);
    }
    return status;
  }

  RegCall call;

 private:
  std::vector<RegCall>* log_;
  CodePage code_page_;
};

// The start of every call on an existing handle: the call is counted by the caller, its handle
// found and written to the trace, then a fault set for its position or for its key fires. Null,
// with the call's result in `status`, when one of these settles the call.
const OpenHandle* begin_call(Registry::State& state, std::uint64_t position, RegOperation operation,
                             platform::RegKey key, const WideName* value_name, OpenHandle* scratch,
                             CallTrace& trace, platform::RegStatus* status) {
  const OpenHandle* handle = resolve(state, key, scratch);
  if (handle) {
    trace.set_handle(*handle);
  }
  if (take_position_fault(state, position, status)) {
    trace.mark_injected(state, position);
    return nullptr;
  }
  if (!handle) {
    *status = platform::REG_INVALID_HANDLE;
    return nullptr;
  }
  if (!state.rule_faults.empty() &&
      take_rule_fault(state, operation, *handle, handle->path, value_name, status)) {
    trace.mark_injected(state, position);
    return nullptr;
  }
  if (handle->node->deleted) {
    *status = REG_KEY_DELETED;
    return nullptr;
  }
  return handle;
}

}  // namespace

platform::RegStatus Registry::open_key(platform::RegKey parent, const char* path,
                                       std::uint32_t options, std::uint32_t access,
                                       platform::RegKey* out) {
  CallTrace trace(*state_, RegOperation::OPEN_KEY);
  trace.call.access = access;
  ++call_count_;
  OpenHandle scratch;
  const OpenHandle* base = resolve(*state_, parent, &scratch);
  std::u16string relative = ansi_to_utf16(state_->code_page, path ? path : "");
  const bool leading_separator = !relative.empty() && relative.front() == u'\\';
  if (!relative.empty() && relative.back() == u'\\') {
    relative.pop_back();  // one trailing separator names the same key
  }
  std::vector<std::u16string> components;
  const bool well_formed = !leading_separator && split_path(relative, &components);
  std::u16string full_path = base ? base->path : std::u16string();
  if (base) {
    const std::u16string folded_relative = join_folded(components);
    if (!folded_relative.empty()) {
      full_path += (full_path.empty() ? u"" : u"\\") + folded_relative;
    }
    trace.set_handle(OpenHandle{base->node, base->root, full_path, access});
  }
  platform::RegStatus decided = platform::REG_OK;
  if (take_position_fault(*state_, call_count_, &decided)) {
    trace.mark_injected(*state_, call_count_);
    if (out) {
      *out = 0;  // a failed open hands back no handle
    }
    return trace.done(decided);
  }
  if (!out) {
    return trace.done(platform::REG_INVALID_PARAMETER);
  }
  if (!base) {
    return trace.done(platform::REG_INVALID_HANDLE);  // the output keeps what it held
  }
  *out = 0;
  if (take_rule_fault(*state_, RegOperation::OPEN_KEY, *base, full_path, nullptr, &decided)) {
    trace.mark_injected(*state_, call_count_);
    return trace.done(decided);
  }
  if (base->node->deleted) {
    return trace.done(REG_KEY_DELETED);
  }
  if (!well_formed) {
    return trace.done(REG_BAD_PATHNAME);
  }
  std::shared_ptr<RegKeyNode> node = base->node;
  for (const std::u16string& part : components) {
    const auto child = node->subkeys.find(part);
    if (child == node->subkeys.end()) {
      return trace.done(platform::REG_NOT_FOUND);
    }
    node = child->second;
  }
  const platform::RegKey root = base->root;
  // Every right asked for must be granted, or the open fails: asking for more than the calls
  // need is refused by a key that grants only what they need.
  const std::uint32_t rights = map_generic_rights(access);
  if ((rights & ~granted_rights(*state_, root, full_path)) != 0) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  const platform::RegKey handle = state_->next_handle;
  state_->next_handle += 4;  // handle values are multiples of 4, as the real ones are
  state_->handles[handle] = OpenHandle{node, root, full_path, rights};
  *out = handle;
  return trace.done(platform::REG_OK);
}

platform::RegStatus Registry::query_info_key(platform::RegKey key, char* class_name,
                                             std::uint32_t* class_length,
                                             std::uint32_t* subkey_count,
                                             std::uint32_t* value_count) {
  CallTrace trace(*state_, RegOperation::QUERY_INFO_KEY);
  trace.set_length(class_name, class_length);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  const OpenHandle* handle = begin_call(*state_, ++call_count_, RegOperation::QUERY_INFO_KEY, key,
                                        nullptr, &scratch, trace, &decided);
  if (!handle) {
    return trace.done(decided);
  }
  if ((handle->access & kQueryValueRight) == 0) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  if (class_name && !class_length) {
    return trace.done(platform::REG_INVALID_PARAMETER);
  }
  platform::RegStatus status = platform::REG_OK;
  if (class_length) {
    // Lengths count the class name's bytes in the ANSI code page.
    const std::string name = utf16_to_ansi(state_->code_page, handle->node->class_name);
    const std::uint32_t length = static_cast<std::uint32_t>(name.size());
    const std::uint32_t capacity = *class_length;
    if (!class_name) {
      *class_length = length;
    } else if (capacity == 0) {
      *class_length = 0;  // nothing fits and nothing is written, yet the call succeeds
    } else if (length + 1 > capacity) {
      // The real call fills the buffer with as much as fits and still fails.
      std::memcpy(class_name, name.data(), capacity - 1);
      class_name[capacity - 1] = '\0';
      *class_length = capacity - 1;
      status = platform::REG_MORE_DATA;
    } else {
      std::memcpy(class_name, name.data(), length);
      class_name[length] = '\0';
      *class_length = length;
    }
  }
  if (subkey_count) {
    *subkey_count = static_cast<std::uint32_t>(handle->node->subkeys.size());
  }
  if (value_count) {
    *value_count = static_cast<std::uint32_t>(handle->node->values.size());
  }
  return trace.done(status);
}

platform::RegStatus Registry::enum_key(platform::RegKey key, std::uint32_t index, char* name,
                                       std::uint32_t* name_length) {
  CallTrace trace(*state_, RegOperation::ENUM_KEY);
  trace.call.index = index;
  trace.set_length(name, name_length);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  const OpenHandle* handle = begin_call(*state_, ++call_count_, RegOperation::ENUM_KEY, key,
                                        nullptr, &scratch, trace, &decided);
  if (!handle) {
    return trace.done(decided);
  }
  if ((handle->access & kEnumerateRight) == 0) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  if (!name || !name_length) {
    return trace.done(platform::REG_INVALID_PARAMETER);
  }
  const RegKeyNode* entry = subkey_at(*handle->node, index);
  if (!entry) {
    return trace.done(platform::REG_NO_MORE_ITEMS);
  }
  const std::u16string& subkey = entry->name;
  // The name's length in the ANSI code page decides whether it fits.
  const std::uint32_t length = static_cast<std::uint32_t>(
      utf16_to_ansi(state_->code_page, subkey.data(), subkey.size(), nullptr));
  if (length + 1 > *name_length) {
    return trace.done(platform::REG_MORE_DATA);  // neither the buffer nor its length is touched
  }
  (void)utf16_to_ansi(state_->code_page, subkey.data(), subkey.size(), name);
  name[length] = '\0';
  *name_length = length;
  return trace.done(platform::REG_OK);
}

platform::RegStatus Registry::query_value(platform::RegKey key, const char* name,
                                          std::uint32_t* type, std::uint8_t* data,
                                          std::uint32_t* data_length) {
  CallTrace trace(*state_, RegOperation::QUERY_VALUE);
  trace.set_value_name(name);
  trace.set_length(data, data_length);
  const WideName wide_name(state_->code_page, name);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  const OpenHandle* handle = begin_call(*state_, ++call_count_, RegOperation::QUERY_VALUE, key,
                                        &wide_name, &scratch, trace, &decided);
  if (!handle) {
    return trace.done(decided);
  }
  if ((handle->access & kQueryValueRight) == 0) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  if (data && !data_length) {
    return trace.done(platform::REG_INVALID_PARAMETER);
  }
  const StoredValue* value = find_value(*handle->node, wide_name.data(), wide_name.size());
  if (!value) {
    return trace.done(platform::REG_NOT_FOUND);
  }
  if (type) {
    *type = value->type;
  }
  if (!data_length) {
    return trace.done(platform::REG_OK);
  }
  // String data is reported and copied in the ANSI code page, counted in its bytes.
  const std::uint32_t size =
      static_cast<std::uint32_t>(ansi_data(state_->code_page, *value, nullptr));
  const std::uint32_t capacity = *data_length;
  *data_length = size;  // reported on success and on "more data" alike
  if (!data) {
    return trace.done(platform::REG_OK);  // a null buffer asks for the size
  }
  if (size > capacity) {
    return trace.done(platform::REG_MORE_DATA);
  }
  (void)ansi_data(state_->code_page, *value, data);
  // An unterminated string gets a terminator when the buffer has room for it; the reported size
  // stays the stored one.
  if (is_string_type(value->type) && size != 0 && size < capacity && data[size - 1] != 0) {
    data[size] = 0;
  }
  return trace.done(platform::REG_OK);
}

platform::RegStatus Registry::set_value(platform::RegKey key, const char* name, std::uint32_t type,
                                        const std::uint8_t* data, std::uint32_t data_length) {
  CallTrace trace(*state_, RegOperation::SET_VALUE);
  trace.set_value_name(name);
  trace.call.has_buffer = data != nullptr;
  trace.call.length = data_length;
  trace.call.type = type;
  const WideName wide_name(state_->code_page, name);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  const OpenHandle* handle = begin_call(*state_, ++call_count_, RegOperation::SET_VALUE, key,
                                        &wide_name, &scratch, trace, &decided);
  if (!handle) {
    return trace.done(decided);
  }
  if ((handle->access & kSetValueRight) == 0 || root_refuses_set(*state_, key, *handle)) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  if (!data && data_length != 0) {
    return trace.done(REG_NO_ACCESS);
  }
  RegKeyNode& node = *handle->node;
  StoredValue* value = find_value(node, wide_name.data(), wide_name.size());
  if (!value) {
    value = &add_value(node, wide_name.str(), type);
  }
  value->type = type;
  // Into the value's own buffer: a replaced value of the same size needs no new memory.
  store_ansi_data(state_->code_page, type, data, data_length, &value->data);
  return trace.done(platform::REG_OK);
}

platform::RegStatus Registry::delete_value(platform::RegKey key, const char* name) {
  CallTrace trace(*state_, RegOperation::DELETE_VALUE);
  trace.set_value_name(name);
  const WideName wide_name(state_->code_page, name);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  const OpenHandle* handle = begin_call(*state_, ++call_count_, RegOperation::DELETE_VALUE, key,
                                        &wide_name, &scratch, trace, &decided);
  if (!handle) {
    return trace.done(decided);
  }
  if ((handle->access & kSetValueRight) == 0 || root_refuses_set(*state_, key, *handle)) {
    return trace.done(platform::REG_ACCESS_DENIED);
  }
  RegKeyNode& node = *handle->node;
  const StoredValue* value = find_value(node, wide_name.data(), wide_name.size());
  if (!value) {
    return trace.done(platform::REG_NOT_FOUND);
  }
  erase_value(node, value);
  return trace.done(platform::REG_OK);
}

platform::RegStatus Registry::close_key(platform::RegKey key) {
  CallTrace trace(*state_, RegOperation::CLOSE_KEY);
  OpenHandle scratch;
  platform::RegStatus decided = platform::REG_OK;
  if (!begin_call(*state_, ++call_count_, RegOperation::CLOSE_KEY, key, nullptr, &scratch, trace,
                  &decided) &&
      decided != REG_KEY_DELETED) {
    return trace.done(decided);  // a handle on a deleted key still closes
  }
  if (is_root(key)) {
    return trace.done(
        platform::REG_OK);  // the predefined roots are never really opened, so never closed
  }
  state_->handles.erase(key);
  return trace.done(platform::REG_OK);
}

}  // namespace sim
