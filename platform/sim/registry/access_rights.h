// Registry key access rights as the platform checks them: the rights each call needs, those that
// write, and what the generic rights stand for.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstdint>

namespace sim {

constexpr std::uint32_t kEveryRight = 0xFFFFFFFFu;
constexpr std::uint32_t kQueryValueRight = 0x0001;    // KEY_QUERY_VALUE
constexpr std::uint32_t kSetValueRight = 0x0002;      // KEY_SET_VALUE
constexpr std::uint32_t kEnumerateRight = 0x0008;     // KEY_ENUMERATE_SUB_KEYS
constexpr std::uint32_t kWriteRights = 0x0002         // KEY_SET_VALUE
                                       | 0x0004       // KEY_CREATE_SUB_KEY
                                       | 0x0020       // KEY_CREATE_LINK
                                       | 0x00010000   // DELETE
                                       | 0x00040000   // WRITE_DAC
                                       | 0x00080000   // WRITE_OWNER
                                       | 0x10000000   // GENERIC_ALL
                                       | 0x40000000;  // GENERIC_WRITE

// The key rights an open asks for: the generic rights as the key rights they stand for, the 32-
// and 64-bit view flags dropped (they are no rights).
std::uint32_t map_generic_rights(std::uint32_t access);

}  // namespace sim
