// The value calls of the registry port (RegQueryValueEx, RegSetValueEx, RegDeleteValue) answered
// from the simulated registry: names and string data through the process's ANSI code page,
// sizes counted in its bytes.
#include "platform/sim/registry/port_call.h"

namespace sim {

platform::RegStatus Registry::query_value(platform::RegKey key, const char* name,
                                          std::uint32_t* type, std::uint8_t* data,
                                          std::uint32_t* data_length) {
  PortCall call(*state_, ++call_count_, RegOperation::QUERY_VALUE);
  call.record_value_name(name);
  call.record_length(data, data_length);
  const WideName wide_name(state_->code_page, name);
  const OpenHandle* handle = call.begin(key, kQueryValueRight, &wide_name);
  if (!handle) {
    return call.settled();
  }
  if (data && !data_length) {
    return call.done(platform::REG_INVALID_PARAMETER);
  }
  const StoredValue* value = find_value(*handle->node, wide_name.data(), wide_name.size());
  if (!value) {
    return call.done(platform::REG_NOT_FOUND);
  }
  if (type) {
    *type = value->type;
  }
  if (!data_length) {
    return call.done(platform::REG_OK);
  }
  // String data is reported and copied in the ANSI code page, counted in its bytes.
  const std::uint32_t size =
      static_cast<std::uint32_t>(ansi_data(state_->code_page, *value, nullptr));
  const std::uint32_t capacity = *data_length;
  *data_length = size;  // reported on success and on "more data" alike
  if (!data) {
    return call.done(platform::REG_OK);  // a null buffer asks for the size
  }
  if (size > capacity) {
    return call.done(platform::REG_MORE_DATA);
  }
  (void)ansi_data(state_->code_page, *value, data);
  // An unterminated string gets a terminator when the buffer has room for it; the reported size
  // stays the stored one.
  if (is_string_type(value->type) && size != 0 && size < capacity && data[size - 1] != 0) {
    data[size] = 0;
  }
  return call.done(platform::REG_OK);
}

platform::RegStatus Registry::set_value(platform::RegKey key, const char* name, std::uint32_t type,
                                        const std::uint8_t* data, std::uint32_t data_length) {
  PortCall call(*state_, ++call_count_, RegOperation::SET_VALUE);
  call.record_value_name(name);
  call.record().has_buffer = data != nullptr;
  call.record().length = data_length;
  call.record().type = type;
  const WideName wide_name(state_->code_page, name);
  const OpenHandle* handle = call.begin(key, kSetValueRight, &wide_name);
  if (!handle) {
    return call.settled();
  }
  if (!data && data_length != 0) {
    return call.done(REG_NO_ACCESS);
  }
  RegKeyNode& node = *handle->node;
  StoredValue* value = find_value(node, wide_name.data(), wide_name.size());
  if (!value) {
    value = &add_value(node, wide_name.str(), type);
  }
  value->type = type;
  // Into the value's own buffer: a replaced value of the same size needs no new memory.
  store_ansi_data(state_->code_page, type, data, data_length, &value->data);
  return call.done(platform::REG_OK);
}

platform::RegStatus Registry::delete_value(platform::RegKey key, const char* name) {
  PortCall call(*state_, ++call_count_, RegOperation::DELETE_VALUE);
  call.record_value_name(name);
  const WideName wide_name(state_->code_page, name);
  const OpenHandle* handle = call.begin(key, kSetValueRight, &wide_name);
  if (!handle) {
    return call.settled();
  }
  RegKeyNode& node = *handle->node;
  const StoredValue* value = find_value(node, wide_name.data(), wide_name.size());
  if (!value) {
    return call.done(platform::REG_NOT_FOUND);
  }
  erase_value(node, value);
  return call.done(platform::REG_OK);
}

}  // namespace sim
