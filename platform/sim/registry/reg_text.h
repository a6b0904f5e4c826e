// What the `.reg` reader and writer share: the file's header lines and the names of the roots.
#pragma once

#include <string>

#include "platform/registry.h"

namespace sim {

constexpr const char* kRegHeaderVersion5 = "Windows Registry Editor Version 5.00";
constexpr const char* kRegHeaderVersion4 = "REGEDIT4";

constexpr const char* kRootNameCurrentUser = "HKEY_CURRENT_USER";
constexpr const char* kRootNameLocalMachine = "HKEY_LOCAL_MACHINE";

}  // namespace sim
