// The registry port over the simulated registry: each port function forwards to the one
// registry instance the simulated tablet runs on.
#include "platform/registry.h"

#include "platform/sim/registry/sim_registry.h"

namespace platform {

// Passes arguments and status codes through unchanged and keeps no state, so null checks, access
// rights, call counting and injected faults are all settled in the registry's methods. A handle
// from the open call works in the others until it is closed or the registry is cleared, because
// they all reach the same instance.
RegStatus reg_open_key(RegKey parent, const char* path, std::uint32_t options, std::uint32_t access,
                       RegKey* out) {
  return sim::registry().open_key(parent, path, options, access, out);
}

RegStatus reg_query_info_key(RegKey key, char* class_name, std::uint32_t* class_length,
                             std::uint32_t* subkey_count, std::uint32_t* value_count) {
  return sim::registry().query_info_key(key, class_name, class_length, subkey_count, value_count);
}

RegStatus reg_enum_key(RegKey key, std::uint32_t index, char* name, std::uint32_t* name_length) {
  return sim::registry().enum_key(key, index, name, name_length);
}

// A caller can pass null data to learn the size, then call again with a buffer; both calls count
// toward fault positions.
RegStatus reg_query_value(RegKey key, const char* name, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* data_length) {
  return sim::registry().query_value(key, name, type, data, data_length);
}

RegStatus reg_set_value(RegKey key, const char* name, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t data_length) {
  return sim::registry().set_value(key, name, type, data, data_length);
}

RegStatus reg_delete_value(RegKey key, const char* name) {
  return sim::registry().delete_value(key, name);
}

RegStatus reg_close_key(RegKey key) {
  return sim::registry().close_key(key);
}

}  // namespace platform
