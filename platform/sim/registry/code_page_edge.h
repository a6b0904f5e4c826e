// Names and string data at the edge of the single-byte calls: what a call is given in the
// process's ANSI code page turned into the UTF-16 the tree holds, and back.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/tree.h"

namespace sim {

// A name given to an ANSI call, in UTF-16: short ASCII names, which nearly all are, need no heap.
class WideName {
 public:
  WideName(CodePage code_page, const char* name);
  WideName(const WideName&) = delete;
  WideName& operator=(const WideName&) = delete;
  const char16_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::u16string str() const { return std::u16string(data_, size_); }

 private:
  char16_t small_[64];
  std::u16string large_;
  const char16_t* data_ = small_;
  std::size_t size_ = 0;
};

// A value's data as the ANSI calls see it: string types converted from UTF-16LE (an odd last
// byte dropped), others as stored. Writes to `out` when not null; returns the length.
std::size_t ansi_data(CodePage code_page, const StoredValue& value, std::uint8_t* out);
// Data given to an ANSI call, as the registry keeps it (string types to UTF-16LE).
void store_ansi_data(CodePage code_page, std::uint32_t type, const std::uint8_t* data,
                     std::size_t length, std::vector<std::uint8_t>* out);

}  // namespace sim
