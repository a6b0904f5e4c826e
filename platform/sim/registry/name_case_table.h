// The upper-case table names are compared by (written by make_case_table.py): every letter of
// the Basic Multilingual Plane that the platform's table pairs with a capital, which it does only
// where the capital maps back to the letter.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

// Lower-case letters first, first + step, ..., last, each `delta` away from its capital.
struct CaseRun {
  std::uint16_t first;
  std::uint16_t last;
  std::int32_t delta;  // Cherokee's small letters lie 38864 above their capitals
  std::uint16_t step;
};

constexpr std::size_t kCaseRunCount = 154;
extern const CaseRun kCaseRuns[kCaseRunCount];

}  // namespace sim
