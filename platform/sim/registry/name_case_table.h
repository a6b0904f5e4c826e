// The upper-case table names are compared by (written by make_case_table.py): the blocks of
// Latin, Greek, Cyrillic and full-width letters, where the platform's table pairs a lower-case
// letter with its capital only where the capital maps back to it.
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
  std::int16_t delta;
  std::uint16_t step;
};

constexpr std::size_t kCaseRunCount = 31;
extern const CaseRun kCaseRuns[kCaseRunCount];

}  // namespace sim
