// The registry port: the registry calls the system makes, with the Win32 result codes, value
// types and access rights. platform/win32 passes each call to the Reg*A function of the same
// name; platform/sim answers it from the simulated registry with the same semantics.
#pragma once

#include <cstdint>

namespace platform {

// A key handle. The two predefined roots carry their Win32 values; every other handle is one the
// adapter returned from reg_open_key.
using RegKey = std::uintptr_t;
constexpr RegKey REG_ROOT_CURRENT_USER = 0x80000001u;
constexpr RegKey REG_ROOT_LOCAL_MACHINE = 0x80000002u;

// Result codes (Win32 error values).
using RegStatus = std::int32_t;
constexpr RegStatus REG_OK = 0;                  // ERROR_SUCCESS
constexpr RegStatus REG_NOT_FOUND = 2;           // ERROR_FILE_NOT_FOUND
constexpr RegStatus REG_ACCESS_DENIED = 5;       // ERROR_ACCESS_DENIED
constexpr RegStatus REG_INVALID_HANDLE = 6;      // ERROR_INVALID_HANDLE
constexpr RegStatus REG_INVALID_PARAMETER = 87;  // ERROR_INVALID_PARAMETER
constexpr RegStatus REG_MORE_DATA = 234;         // ERROR_MORE_DATA
constexpr RegStatus REG_NO_MORE_ITEMS = 259;     // ERROR_NO_MORE_ITEMS

// Value types.
constexpr std::uint32_t REG_TYPE_NONE = 0;
constexpr std::uint32_t REG_TYPE_SZ = 1;
constexpr std::uint32_t REG_TYPE_EXPAND_SZ = 2;
constexpr std::uint32_t REG_TYPE_BINARY = 3;
constexpr std::uint32_t REG_TYPE_DWORD = 4;
constexpr std::uint32_t REG_TYPE_MULTI_SZ = 7;
constexpr std::uint32_t REG_TYPE_QWORD = 11;

// Access rights. The program asks for each key only the rights its calls need: querying values
// (key information included), setting and deleting values, enumerating subkeys. A device key may
// grant an administrator those and still refuse full control.
constexpr std::uint32_t REG_ACCESS_QUERY_VALUE = 0x0001u;         // KEY_QUERY_VALUE
constexpr std::uint32_t REG_ACCESS_SET_VALUE = 0x0002u;           // KEY_SET_VALUE
constexpr std::uint32_t REG_ACCESS_ENUMERATE_SUB_KEYS = 0x0008u;  // KEY_ENUMERATE_SUB_KEYS
// The combined rights, for the registry's own tests.
constexpr std::uint32_t REG_ACCESS_READ = 0x20019u;  // KEY_READ
constexpr std::uint32_t REG_ACCESS_ALL = 0xF003Fu;   // KEY_ALL_ACCESS

// RegOpenKeyExA(parent, path, options, access, out).
RegStatus reg_open_key(RegKey parent, const char* path, std::uint32_t options, std::uint32_t access,
                       RegKey* out);

// RegQueryInfoKeyA(key, class_name, class_length, NULL, subkey_count, NULL, NULL, value_count,
// NULL, NULL, NULL, NULL). `class_length` holds the buffer's capacity in characters on entry;
// a class name that does not fit fails with REG_MORE_DATA. Null count pointers are not filled.
RegStatus reg_query_info_key(RegKey key, char* class_name, std::uint32_t* class_length,
                             std::uint32_t* subkey_count, std::uint32_t* value_count);

// RegEnumKeyExA(key, index, name, name_length, NULL, NULL, NULL, NULL). `name_length` holds the
// buffer's capacity in characters, terminator included, on entry and the name's length on
// success.
RegStatus reg_enum_key(RegKey key, std::uint32_t index, char* name, std::uint32_t* name_length);

// RegQueryValueExA(key, name, NULL, type, data, data_length). `data_length` holds the buffer's
// size in bytes on entry and the value's size on return (also on REG_MORE_DATA).
RegStatus reg_query_value(RegKey key, const char* name, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* data_length);

// RegSetValueExA(key, name, 0, type, data, data_length).
RegStatus reg_set_value(RegKey key, const char* name, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t data_length);

// RegDeleteValueA(key, name): used only to put a half-written key back as it was.
RegStatus reg_delete_value(RegKey key, const char* name);

// RegCloseKey(key).
RegStatus reg_close_key(RegKey key);

}  // namespace platform
