// Conversions between the ANSI code pages the simulation has and UTF-16, and between UTF-8 and
// UTF-16. Code page 949's tables are derived once from the data in cp949_table.cpp.
#include "platform/sim/registry/code_page.h"

#include "platform/sim/registry/cp949_table.h"

namespace sim {

namespace {

constexpr char16_t kUnknown = u'?';

// Lead bytes 81 to FE, trail bytes 41 to FE.
constexpr unsigned kLeadFirst = 0x81;
constexpr unsigned kLeadLast = 0xFE;
constexpr unsigned kTrailFirst = 0x41;
constexpr unsigned kTrailLast = 0xFE;
constexpr unsigned kTrailCount = kTrailLast - kTrailFirst + 1;

struct Cp949Tables {
  std::uint16_t to_unicode[(kLeadLast - kLeadFirst + 1) * kTrailCount];  // 0: unmapped
  std::uint16_t to_ansi[0x10000];                                        // 0: unmapped
};

void map_pair(Cp949Tables* tables, unsigned code, std::uint16_t unit) {
  tables->to_unicode[((code >> 8) - kLeadFirst) * kTrailCount + ((code & 0xFF) - kTrailFirst)] =
      unit;
  tables->to_ansi[unit] = static_cast<std::uint16_t>(code);
}

void map_single(Cp949Tables* tables, unsigned byte, std::uint16_t unit) {
  tables->to_ansi[unit] = static_cast<std::uint16_t>(byte);
}

// The next cell of the Hangul extension: leads 81 to A0 with trails 41-5A, 61-7A and 81-FE, then
// leads A1 to C6 with trails 41-5A, 61-7A and 81-A0 (the KS X 1001 cells take A1-FE there).
unsigned next_extension_cell(unsigned* lead, unsigned* trail) {
  const unsigned code = (*lead << 8) | *trail;
  const unsigned last = *lead < 0xA1 ? 0xFE : 0xA0;
  if (*trail == 0x5A) {
    *trail = 0x61;
  } else if (*trail == 0x7A) {
    *trail = 0x81;
  } else if (*trail == last) {
    ++*lead;
    *trail = 0x41;
  } else {
    ++*trail;
  }
  return code;
}

void build(Cp949Tables* tables) {
  for (unsigned unit = 0; unit < 0x80; ++unit) {
    tables->to_ansi[unit] = static_cast<std::uint16_t>(unit);
  }
  unsigned ks_index = 0;
  unsigned lead = kLeadFirst;
  unsigned trail = kTrailFirst;
  for (unsigned i = 0; i < cp949::kSyllableCount; ++i) {
    const bool in_ks = (cp949::kKsHangulBits[i / 8] >> (i % 8)) & 1u;
    unsigned code;
    if (in_ks) {
      code = 0xB0A1 + (ks_index / 94) * 256 + ks_index % 94;
      ++ks_index;
    } else {
      code = next_extension_cell(&lead, &trail);
    }
    map_pair(tables, code, static_cast<std::uint16_t>(cp949::kFirstSyllable + i));
  }
  // The two single bytes beside ASCII, and the user-defined rows C9 and FE, which the platform's
  // table maps onto the private use area in order.
  map_single(tables, 0x80, 0x0080);
  map_single(tables, 0xFF, 0xF8F7);
  for (unsigned cell = 0; cell < 94; ++cell) {
    map_pair(tables, 0xC9A1 + cell, static_cast<std::uint16_t>(0xE000 + cell));
    map_pair(tables, 0xFEA1 + cell, static_cast<std::uint16_t>(0xE05E + cell));
  }
  for (std::size_t cell = 0; cell < cp949::kSymbolCellCount; ++cell) {
    const std::size_t row = cell / 94;
    const unsigned row_lead = static_cast<unsigned>(row < 15 ? 0xA1 + row : 0xC9 + (row - 15));
    if (cp949::kSymbolCells[cell] != 0) {
      map_pair(tables, (row_lead << 8) | static_cast<unsigned>(0xA1 + cell % 94),
               cp949::kSymbolCells[cell]);
    }
  }
}

const Cp949Tables& cp949_tables() {
  static Cp949Tables tables;
  static const bool built = (build(&tables), true);
  (void)built;
  return tables;
}

// Code page 1252 differs from Latin-1 only in 80 to 9F; its five unassigned bytes there map to
// the control characters of the same number, as the platform's table maps them.
constexpr char16_t kWestern80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned western_byte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    return unit;
  }
  for (unsigned i = 0; i < 32; ++i) {
    if (kWestern80[i] == unit) {
      return 0x80 + i;
    }
  }
  return kUnknown;
}

}  // namespace

bool code_page_from_number(unsigned long number, CodePage* out) {
  if (number != 949 && number != 1252) {
    return false;
  }
  *out = static_cast<CodePage>(number);
  return true;
}

void ansi_to_utf16(CodePage code_page, const char* bytes, std::size_t length, std::u16string* out) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
  if (code_page == CodePage::WESTERN) {
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned byte = in[i];
      out->push_back(byte >= 0x80 && byte < 0xA0 ? kWestern80[byte - 0x80]
                                                 : static_cast<char16_t>(byte));
    }
    return;
  }
  // The tables are built on the first byte that needs them: ASCII text, which is all the
  // built-in tablet and most runs have, never does.
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned byte = in[i];
    if (byte < 0x80 || byte == 0x80 || byte == 0xFF) {
      // Not lead bytes: ASCII, and the two bytes the table maps alone.
      out->push_back(byte == 0x80 ? u'\u0080' : byte == 0xFF ? u'\uF8F7' : char16_t(byte));
      continue;
    }
    // A lead byte takes the next byte with it whatever it is, unless that is a zero or there is
    // none: a pair the table does not have, or whose second byte cannot trail, is one '?'.
    const unsigned trail = i + 1 < length ? in[i + 1] : 0;
    if (trail == 0) {
      out->push_back(kUnknown);
      continue;
    }
    ++i;
    if (trail < kTrailFirst || trail > kTrailLast) {
      out->push_back(kUnknown);
      continue;
    }
    const std::uint16_t unit =
        cp949_tables().to_unicode[(byte - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
    out->push_back(unit != 0 ? static_cast<char16_t>(unit) : kUnknown);
  }
}

std::u16string ansi_to_utf16(CodePage code_page, const std::string& bytes) {
  std::u16string text;
  ansi_to_utf16(code_page, bytes.data(), bytes.size(), &text);
  return text;
}

std::size_t utf16_to_ansi(CodePage code_page, const char16_t* text, std::size_t length, char* out) {
  std::size_t written = 0;
  const bool korean = code_page == CodePage::KOREAN;
  for (std::size_t i = 0; i < length; ++i) {
    const char16_t unit = text[i];
    unsigned code;
    if (unit < 0x80) {
      code = unit;
    } else if (korean) {
      code = cp949_tables().to_ansi[unit];
      if (code == 0) {
        code = kUnknown;
      }
    } else {
      code = western_byte(unit);
    }
    if (code > 0xFF) {
      if (out) {
        out[written] = static_cast<char>(code >> 8);
        out[written + 1] = static_cast<char>(code & 0xFF);
      }
      written += 2;
    } else {
      if (out) {
        out[written] = static_cast<char>(code);
      }
      ++written;
    }
  }
  return written;
}

std::string utf16_to_ansi(CodePage code_page, const std::u16string& text) {
  std::string bytes(utf16_to_ansi(code_page, text.data(), text.size(), nullptr), '\0');
  (void)utf16_to_ansi(code_page, text.data(), text.size(), &bytes[0]);
  return bytes;
}

std::u16string utf8_to_utf16(const std::string& bytes) {
  std::u16string text;
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t length = bytes.size();
  for (std::size_t i = 0; i < length;) {
    const unsigned lead = in[i];
    unsigned extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (lead < 0x80 || lead >= 0xF5 || (lead >= 0x80 && lead < 0xC2)) {
      text.push_back(lead < 0x80 ? static_cast<char16_t>(lead) : u'\xFFFD');
      ++i;
      continue;
    }
    std::uint32_t code = lead & (0x3F >> extra);
    bool whole = i + extra < length;
    for (unsigned k = 1; whole && k <= extra; ++k) {
      whole = (in[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (in[i + k] & 0x3F);
    }
    const std::uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (!whole || code < least || code > 0x10FFFF) {
      text.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
    i += extra + 1;
  }
  return text;
}

std::string utf16_to_utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace sim
