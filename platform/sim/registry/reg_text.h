// What the `.reg` reader and writer share: the file's header lines and the names of the roots.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>

#include "platform/registry.h"
#include "platform/sim/registry/sim_registry.h"

namespace sim {

constexpr const char* kRegHeaderVersion5 = "Windows Registry Editor Version 5.00";
constexpr const char* kRegHeaderVersion4 = "REGEDIT4";

struct RootName {
  platform::RegKey key;
  const char* long_name;
  const char* short_name;
};

// In the order a whole-registry export writes them (the order of kRootKeys).
constexpr RootName kRootNames[] = {
    {platform::REG_ROOT_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {REG_ROOT_USERS, "HKEY_USERS", "HKU"},
    {REG_ROOT_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {REG_ROOT_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
    {platform::REG_ROOT_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
};

}  // namespace sim
