// The registry port over the Reg*A functions of ADVAPI32, one call each, with the arguments the
// port names. The port's 32-bit counts and sizes travel through DWORD copies, and every result
// code is passed back unchanged for the caller to act on.
#include <windows.h>

#include "platform/registry.h"

namespace platform {

namespace {

HKEY native_key(RegKey key) {
  switch (key) {
    case REG_ROOT_CURRENT_USER:
      return HKEY_CURRENT_USER;
    case REG_ROOT_LOCAL_MACHINE:
      return HKEY_LOCAL_MACHINE;
    default:
      return reinterpret_cast<HKEY>(key);
  }
}

// A DWORD stand-in for an optional 32-bit in/out argument: null stays null.
class DwordArg {
 public:
  explicit DwordArg(std::uint32_t* port) : port_(port), native_(port != nullptr ? *port : 0) {}
  DwordArg(const DwordArg&) = delete;
  DwordArg& operator=(const DwordArg&) = delete;
  ~DwordArg() {
    if (port_ != nullptr) {
      *port_ = static_cast<std::uint32_t>(native_);
    }
  }
  LPDWORD get() { return port_ != nullptr ? &native_ : nullptr; }

 private:
  std::uint32_t* port_;
  DWORD native_;
};

}  // namespace

RegStatus reg_open_key(RegKey parent, const char* path, std::uint32_t options, std::uint32_t access,
                       RegKey* out) {
  // RegOpenKeyExA writes through a null output (Wine faults), where RegOpenKeyA refuses it with
  // ERROR_INVALID_PARAMETER; the port answers as the latter without calling.
  if (out == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  // The caller's handle travels through an HKEY copy both ways, so the port hands back exactly
  // what the platform left in it, also on failure (null for a missing key, untouched for an
  // invalid parent).
  HKEY opened = reinterpret_cast<HKEY>(*out);
  const LONG status = RegOpenKeyExA(native_key(parent), path, options, access, &opened);
  *out = reinterpret_cast<RegKey>(opened);
  return status;
}

RegStatus reg_query_info_key(RegKey key, char* class_name, std::uint32_t* class_length,
                             std::uint32_t* subkey_count, std::uint32_t* value_count) {
  DwordArg length(class_length);
  DwordArg subkeys(subkey_count);
  DwordArg values(value_count);
  return RegQueryInfoKeyA(native_key(key), class_name, length.get(), nullptr, subkeys.get(),
                          nullptr, nullptr, values.get(), nullptr, nullptr, nullptr, nullptr);
}

RegStatus reg_enum_key(RegKey key, std::uint32_t index, char* name, std::uint32_t* name_length) {
  DwordArg length(name_length);
  return RegEnumKeyExA(native_key(key), index, name, length.get(), nullptr, nullptr, nullptr,
                       nullptr);
}

RegStatus reg_query_value(RegKey key, const char* name, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* data_length) {
  DwordArg value_type(type);
  DwordArg length(data_length);
  return RegQueryValueExA(native_key(key), name, nullptr, value_type.get(), data, length.get());
}

RegStatus reg_set_value(RegKey key, const char* name, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t data_length) {
  return RegSetValueExA(native_key(key), name, 0, type, data, data_length);
}

RegStatus reg_delete_value(RegKey key, const char* name) {
  return RegDeleteValueA(native_key(key), name);
}

RegStatus reg_close_key(RegKey key) {
  return RegCloseKey(native_key(key));
}

}  // namespace platform
