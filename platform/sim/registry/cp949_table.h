// The data behind code page 949 (written by make_cp949_table.py): the Hangul syllables of the
// KS X 1001 rows and the cells of its other rows; code_page.cpp derives the rest.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {
namespace cp949 {

constexpr std::uint32_t kFirstSyllable = 0xAC00;
constexpr std::uint32_t kSyllableCount = 11172;
constexpr std::size_t kKsHangulBitsSize = (kSyllableCount + 7) / 8;
// Bit i (of byte i / 8, from its low bit): syllable kFirstSyllable + i is one of the 2,350 in the
// KS X 1001 rows B0 to C8, which hold them in code point order; the others fill the extension
// cells from 8141 on, in code point order too.
extern const std::uint8_t kKsHangulBits[kKsHangulBitsSize];

// Rows A1 to AF, then C9 to FE, 94 cells each (A1 to FE): the character of each cell, 0 for an
// empty one.
constexpr std::size_t kSymbolCellCount = (15 + 54) * 94;
extern const std::uint16_t kSymbolCells[kSymbolCellCount];

}  // namespace cp949
}  // namespace sim
