// The program's texts are code page 949 bytes, as the tablet's ANSI calls show them; the desktop
// shows them through SDL, which wants UTF-8.
#pragma once

#include <string>

namespace sim {

// The text converted with iconv; a byte sequence that is not CP949 becomes U+FFFD, one byte at
// a time, and the rest is still converted.
std::string cp949_to_utf8(const std::string& text);

}  // namespace sim
