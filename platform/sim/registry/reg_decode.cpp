// The bytes of a `.reg` file as text: its encoding by its first bytes, as the editor decides it,
// and its lines.
#include <algorithm>

#include "platform/sim/registry/reg_parse.h"

namespace sim {

namespace {

bool starts_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

bool decode_text(const std::string& bytes, CodePage code_page, std::string* text,
                 FileEncoding* encoding, std::string* what) {
  if (starts_with(bytes, "\xFF\xFE")) {
    if (bytes.size() % 2 != 0) {
      *what = "UTF-16 text ends in half a character";
      return false;
    }
    std::u16string units;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(
          static_cast<unsigned char>(bytes[i]) |
          (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8)));
    }
    *text = utf16_to_utf8(units);
    *encoding = FileEncoding::UTF16;
  } else if (starts_with(bytes, "\xEF\xBB\xBF")) {
    *text = bytes.substr(3);
    *encoding = FileEncoding::UTF8;
  } else {
    text->clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
      *text += utf16_to_utf8(ansi_to_utf16(code_page, bytes.substr(start, end - start)));
      if (end < bytes.size()) {
        text->push_back(bytes[end]);  // the line end as it is: CR and LF are ASCII
      }
      start = end + 1;
    }
    *encoding = FileEncoding::ANSI;
  }
  return true;
}

std::vector<Line> split_lines(const std::string& text) {
  std::vector<Line> lines;
  std::string current;
  int number = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back({current, number++});
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) {
    lines.push_back({current, number});
  }
  return lines;
}

}  // namespace sim
