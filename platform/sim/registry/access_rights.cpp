// What the generic rights stand for when a key is opened.
#include "platform/sim/registry/access_rights.h"

#include "platform/registry.h"

namespace sim {

namespace {

constexpr std::uint32_t kGenericRead = 0x80000000u;     // GENERIC_READ: KEY_READ
constexpr std::uint32_t kGenericWrite = 0x40000000u;    // GENERIC_WRITE: KEY_WRITE
constexpr std::uint32_t kGenericExecute = 0x20000000u;  // GENERIC_EXECUTE: KEY_EXECUTE
constexpr std::uint32_t kGenericAll = 0x10000000u;      // GENERIC_ALL: KEY_ALL_ACCESS
constexpr std::uint32_t kViewFlags = 0x0300u;           // KEY_WOW64_64KEY, KEY_WOW64_32KEY
constexpr std::uint32_t kKeyWrite = 0x20006u;           // KEY_WRITE

}  // namespace

std::uint32_t map_generic_rights(std::uint32_t access) {
  std::uint32_t rights =
      access & ~(kGenericRead | kGenericWrite | kGenericExecute | kGenericAll | kViewFlags);
  if (access & (kGenericRead | kGenericExecute)) {
    rights |= platform::REG_ACCESS_READ;
  }
  if (access & kGenericWrite) {
    rights |= kKeyWrite;
  }
  if (access & kGenericAll) {
    rights |= platform::REG_ACCESS_ALL;
  }
  return rights;
}

}  // namespace sim
