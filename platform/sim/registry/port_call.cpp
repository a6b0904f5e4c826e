// The start and end every port call shares: the handle, the injected faults and the call log.
#include "platform/sim/registry/port_call.h"

namespace sim {

PortCall::PortCall(Registry::State& state, std::uint64_t position, RegOperation operation)
    : state_(state), position_(position) {
  call_.operation = operation;
}

void PortCall::record_value_name(const char* name) {
  if (state_.call_log) {
    call_.value_name = name ? name : "";
  }
}

void PortCall::record_length(const void* buffer, const std::uint32_t* length) {
  call_.has_buffer = buffer != nullptr;
  call_.length = length ? *length : 0;
}

void PortCall::record_key(platform::RegKey root, const std::u16string& path) {
  if (state_.call_log) {
    call_.root = root;
    call_.path = utf16_to_ansi(state_.code_page, path);
  }
}

const OpenHandle* PortCall::resolve(platform::RegKey key) {
  if (const std::shared_ptr<RegKeyNode> root = root_node(state_, key)) {
    root_handle_ = OpenHandle{root, key, std::u16string(), kEveryRight};
    return &root_handle_;
  }
  const auto found = state_.handles.find(key);
  return found == state_.handles.end() ? nullptr : &found->second;
}

void PortCall::mark_injected() {
  call_.injected = true;
  state_.fired_faults.push_back(position_);
}

bool PortCall::take_position_fault() {
  if (state_.position_faults.empty()) {
    return false;
  }
  const auto fault = state_.position_faults.find(position_);
  if (fault == state_.position_faults.end()) {
    return false;
  }
  status_ = fault->second;
  state_.position_faults.erase(fault);
  mark_injected();
  return true;
}

bool PortCall::take_rule_fault(const OpenHandle& handle, const std::u16string& path,
                               const WideName* value_name) {
  for (auto rule = state_.rule_faults.begin(); rule != state_.rule_faults.end(); ++rule) {
    if (rule->operation == call_.operation && rule->root == handle.root && rule->path == path &&
        (rule->any_value || same_name(value_name ? value_name->data() : u"",
                                      value_name ? value_name->size() : 0, rule->value_name))) {
      status_ = rule->status;
      state_.rule_faults.erase(rule);  // each rule fires once
      mark_injected();
      return true;
    }
  }
  return false;
}

const OpenHandle* PortCall::begin(platform::RegKey key, std::uint32_t right,
                                  const WideName* value_name) {
  const OpenHandle* handle = resolve(key);
  if (handle) {
    record_key(handle->root, handle->path);
  }
  if (take_position_fault()) {
    return nullptr;
  }
  if (!handle) {
    status_ = platform::REG_INVALID_HANDLE;
    return nullptr;
  }
  if (take_rule_fault(*handle, handle->path, value_name)) {
    return nullptr;
  }
  if (handle->node->deleted) {
    status_ = REG_KEY_DELETED;
    return nullptr;
  }
  if ((handle->access & right) != right ||
      (is_root(key) && (granted_rights(state_, handle->root, handle->path) & right) != right)) {
    status_ = platform::REG_ACCESS_DENIED;
    return nullptr;
  }
  return handle;
}

platform::RegStatus PortCall::done(platform::RegStatus status) {
  if (state_.call_log) {
    call_.result = status;
    state_.call_log->push_back(call_);
  }
  return status;
}

}  // namespace sim
