// The process's ANSI code page, as the single-byte registry calls see names and strings through
// it: code page 949 (Unified Hangul Code, the tablet's) and 1252 (Western), both ways to UTF-16,
// and UTF-8 for the files that are written in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

enum class CodePage : std::uint16_t { KOREAN = 949, WESTERN = 1252 };

// The code page of this number; false for one the simulation does not have.
bool code_page_from_number(unsigned long number, CodePage* out);

// ANSI bytes to UTF-16, appended to `out`. A byte or byte pair that the code page does not map
// becomes '?', as on the platform: in code page 949 a lead byte (81 to FE) takes the byte after
// it into one character or one '?' whatever that byte is (a line end too), unless it is a zero
// or the text ends there; 80 and FF stand alone (U+0080, U+F8F7), and the user-defined rows C9
// and FE map onto the private use area from U+E000.
void ansi_to_utf16(CodePage code_page, const char* bytes, std::size_t length, std::u16string* out);
std::u16string ansi_to_utf16(CodePage code_page, const std::string& bytes);

// UTF-16 to ANSI: the number of bytes the text takes, written to `out` when it is not null. A
// unit the code page cannot show becomes '?' (each unit of a surrogate pair alone).
std::size_t utf16_to_ansi(CodePage code_page, const char16_t* text, std::size_t length, char* out);
std::string utf16_to_ansi(CodePage code_page, const std::u16string& text);

// UTF-8 and UTF-16. A malformed UTF-8 sequence becomes U+FFFD, one byte at a time; an unpaired
// surrogate is written as UTF-8 would write its code point, so no unit is lost.
std::u16string utf8_to_utf16(const std::string& bytes);
std::string utf16_to_utf8(const std::u16string& text);

}  // namespace sim
