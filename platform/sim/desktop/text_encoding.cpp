// CP949 to UTF-8 through iconv.
#include "platform/sim/desktop/text_encoding.h"

#include <cerrno>

#include <iconv.h>

namespace sim {

std::string cp949_to_utf8(const std::string& text) {
  static const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
  iconv_t converter = ::iconv_open("UTF-8", "CP949");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: ASCII passes, every other byte is shown as unknown.
    std::string out;
    for (const char c : text) {
      out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : kReplacement;
    }
    return out;
  }
  std::string out;
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char buffer[256];
  while (in_left > 0) {
    char* out_at = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = ::iconv(converter, &in, &in_left, &out_at, &out_left);
    out.append(buffer, static_cast<std::size_t>(out_at - buffer));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (a lead byte at the end): skip the byte that does not convert.
      out += kReplacement;
      ++in;
      --in_left;
    }
  }
  (void)::iconv_close(converter);  // a converter of our own; nothing is lost by closing it
  return out;
}

}  // namespace sim
