// The key calls of the registry port (RegOpenKeyEx, RegQueryInfoKey, RegEnumKeyEx, RegCloseKey)
// answered from the simulated registry, with the real calls' result codes, returned sizes and
// buffer handling.
#include <cstring>

#include "platform/sim/registry/port_call.h"

namespace sim {

namespace {

// The path an open names below its parent. One trailing separator names the same key; a
// leading one, or an empty component, makes it malformed.
struct OpenPath {
  std::vector<std::u16string> components;
  bool well_formed;
};

OpenPath parse_open_path(CodePage code_page, const char* path) {
  std::u16string relative = ansi_to_utf16(code_page, path ? path : "");
  const bool leading_separator = !relative.empty() && relative.front() == u'\\';
  if (!relative.empty() && relative.back() == u'\\') {
    relative.pop_back();
  }
  OpenPath parsed;
  parsed.well_formed = !leading_separator && split_path(relative, &parsed.components);
  return parsed;
}

// The opened key's folded path below the parent's root.
std::u16string full_path_of(const OpenHandle& parent,
                            const std::vector<std::u16string>& components) {
  std::u16string full_path = parent.path;
  const std::u16string relative = join_folded(components);
  if (!relative.empty()) {
    full_path += (full_path.empty() ? u"" : u"\\") + relative;
  }
  return full_path;
}

platform::RegKey add_handle(Registry::State& state, OpenHandle handle) {
  const platform::RegKey key = state.next_handle;
  state.next_handle += 4;  // handle values are multiples of 4, as the real ones are
  state.handles[key] = std::move(handle);
  return key;
}

// The class name into the caller's buffer, its length counted in the code page's bytes.
platform::RegStatus copy_class_name(CodePage code_page, const RegKeyNode& node, char* class_name,
                                    std::uint32_t* class_length) {
  const std::string name = utf16_to_ansi(code_page, node.class_name);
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
    return platform::REG_MORE_DATA;
  } else {
    std::memcpy(class_name, name.data(), length);
    class_name[length] = '\0';
    *class_length = length;
  }
  return platform::REG_OK;
}

}  // namespace

platform::RegStatus Registry::open_key(platform::RegKey parent, const char* path,
                                       std::uint32_t /*options*/, std::uint32_t access,
                                       platform::RegKey* out) {
  PortCall call(*state_, ++call_count_, RegOperation::OPEN_KEY);
  call.record().access = access;
  const OpenHandle* base = call.resolve(parent);
  const OpenPath target = parse_open_path(state_->code_page, path);
  const std::u16string full_path = base ? full_path_of(*base, target.components) : u"";
  if (base) {
    call.record_key(base->root, full_path);
  }
  if (call.take_position_fault()) {
    if (out) {
      *out = 0;  // a failed open hands back no handle
    }
    return call.settled();
  }
  if (!out) {
    return call.done(platform::REG_INVALID_PARAMETER);
  }
  if (!base) {
    return call.done(platform::REG_INVALID_HANDLE);  // the output keeps what it held
  }
  *out = 0;
  if (call.take_rule_fault(*base, full_path, nullptr)) {
    return call.settled();
  }
  if (base->node->deleted) {
    return call.done(REG_KEY_DELETED);
  }
  if (!target.well_formed) {
    return call.done(REG_BAD_PATHNAME);
  }
  std::shared_ptr<RegKeyNode> node = walk_key(base->node, target.components, KeyWalk::FIND);
  if (!node) {
    return call.done(platform::REG_NOT_FOUND);
  }
  // Every right asked for must be granted, or the open fails: asking for more than the calls
  // need is refused by a key that grants only what they need.
  const std::uint32_t rights = map_generic_rights(access);
  if ((rights & ~granted_rights(*state_, base->root, full_path)) != 0) {
    return call.done(platform::REG_ACCESS_DENIED);
  }
  *out = add_handle(*state_, OpenHandle{std::move(node), base->root, full_path, rights});
  return call.done(platform::REG_OK);
}

platform::RegStatus Registry::query_info_key(platform::RegKey key, char* class_name,
                                             std::uint32_t* class_length,
                                             std::uint32_t* subkey_count,
                                             std::uint32_t* value_count) {
  PortCall call(*state_, ++call_count_, RegOperation::QUERY_INFO_KEY);
  call.record_length(class_name, class_length);
  const OpenHandle* handle = call.begin(key, kQueryValueRight);
  if (!handle) {
    return call.settled();
  }
  if (class_name && !class_length) {
    return call.done(platform::REG_INVALID_PARAMETER);
  }
  const platform::RegStatus status =
      class_length ? copy_class_name(state_->code_page, *handle->node, class_name, class_length)
                   : platform::REG_OK;
  if (subkey_count) {
    *subkey_count = static_cast<std::uint32_t>(handle->node->subkeys.size());
  }
  if (value_count) {
    *value_count = static_cast<std::uint32_t>(handle->node->values.size());
  }
  return call.done(status);
}

platform::RegStatus Registry::enum_key(platform::RegKey key, std::uint32_t index, char* name,
                                       std::uint32_t* name_length) {
  PortCall call(*state_, ++call_count_, RegOperation::ENUM_KEY);
  call.record().index = index;
  call.record_length(name, name_length);
  const OpenHandle* handle = call.begin(key, kEnumerateRight);
  if (!handle) {
    return call.settled();
  }
  if (!name || !name_length) {
    return call.done(platform::REG_INVALID_PARAMETER);
  }
  const RegKeyNode* entry = subkey_at(*handle->node, index);
  if (!entry) {
    return call.done(platform::REG_NO_MORE_ITEMS);
  }
  const std::u16string& subkey = entry->name;
  // The name's length in the ANSI code page decides whether it fits.
  const std::uint32_t length = static_cast<std::uint32_t>(
      utf16_to_ansi(state_->code_page, subkey.data(), subkey.size(), nullptr));
  if (length + 1 > *name_length) {
    return call.done(platform::REG_MORE_DATA);  // neither the buffer nor its length is touched
  }
  (void)utf16_to_ansi(state_->code_page, subkey.data(), subkey.size(), name);
  name[length] = '\0';
  *name_length = length;
  return call.done(platform::REG_OK);
}

platform::RegStatus Registry::close_key(platform::RegKey key) {
  PortCall call(*state_, ++call_count_, RegOperation::CLOSE_KEY);
  if (!call.begin(key, 0) && call.status() != REG_KEY_DELETED) {
    return call.settled();  // a handle on a deleted key still closes
  }
  if (!is_root(key)) {
    state_->handles.erase(key);  // the predefined roots are never really opened, so never closed
  }
  return call.done(platform::REG_OK);
}

}  // namespace sim
