// Reading `.reg` text: the file's encoding and lines as the editor takes them, and the changes
// its lines ask for, checked whole before any is applied (reg_import.cpp applies them).
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"

namespace sim {

// One change the file asks for, in file order.
struct RegChange {
  enum Kind { CREATE_KEY, DELETE_KEY, SET_VALUE, DELETE_VALUE } kind;
  platform::RegKey root;
  std::u16string path;
  std::u16string name;
  std::uint32_t type;
  std::vector<std::uint8_t> data;  // as the registry holds it
};

struct Line {
  std::string text;
  int number;
};

enum class FileEncoding { UTF16, UTF8, ANSI };

// The file as UTF-8 text, and the encoding it came in, decided as the editor decides it: a
// UTF-16LE byte-order mark makes it UTF-16, and a file without one is in the ANSI code page,
// whatever its header. Its lines are split before they are decoded, as the editor reads them, so
// a stray lead byte at a line's end does not take the line end with it. A UTF-8 mark, from which
// the editor imports nothing, is read as UTF-8 all the same: the mark leaves no doubt.
bool decode_text(const std::string& bytes, CodePage code_page, std::string* text,
                 FileEncoding* encoding, std::string* what);

// The lines of the text, numbered from 1, split at CR, LF and CRLF.
std::vector<Line> split_lines(const std::string& text);

// Parses the lines into `changes`. False with the line the fault is on and what is wrong when
// the file is malformed. `ansi_strings`: string types' hex data is in the code page (a file
// without a mark), else UTF-16LE. `version4` receives whether the header was REGEDIT4.
bool parse_reg_lines(const std::vector<Line>& lines, CodePage code_page, bool ansi_strings,
                     std::vector<RegChange>* changes, bool* version4, int* line_number,
                     std::string* what);

}  // namespace sim
