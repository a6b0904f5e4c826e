// Names and string data at the edge of the single-byte calls, converted through the code page a
// unit or a name at a time; ASCII, which nearly every name and string is, takes a short way.
#include "platform/sim/registry/code_page_edge.h"

#include <cstring>

namespace sim {

WideName::WideName(CodePage code_page, const char* name) {
  const char* text = name ? name : "";
  std::size_t length = 0;
  bool ascii = true;
  for (; text[length] != '\0'; ++length) {
    ascii = ascii && static_cast<unsigned char>(text[length]) < 0x80;
    if (length < sizeof small_ / sizeof small_[0]) {
      small_[length] = static_cast<char16_t>(static_cast<unsigned char>(text[length]));
    }
  }
  if (ascii && length <= sizeof small_ / sizeof small_[0]) {
    size_ = length;
    return;
  }
  ansi_to_utf16(code_page, text, length, &large_);
  data_ = large_.data();
  size_ = large_.size();
}

std::size_t ansi_data(CodePage code_page, const StoredValue& value, std::uint8_t* out) {
  if (!is_string_type(value.type)) {
    if (out && !value.data.empty()) {
      std::memcpy(out, value.data.data(), value.data.size());
    }
    return value.data.size();
  }
  // Converted a unit at a time, so the data needs no alignment.
  const std::size_t units = value.data.size() / 2;
  std::size_t written = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
    written +=
        utf16_to_ansi(code_page, &unit, 1, out ? reinterpret_cast<char*>(out) + written : nullptr);
  }
  return written;
}

void store_ansi_data(CodePage code_page, std::uint32_t type, const std::uint8_t* data,
                     std::size_t length, std::vector<std::uint8_t>* out) {
  if (!is_string_type(type)) {
    out->assign(data, data + length);
    return;
  }
  bool ascii = true;
  for (std::size_t i = 0; i < length && ascii; ++i) {
    ascii = data[i] < 0x80;
  }
  if (ascii) {
    // The common case, without a text in between: each byte is its own unit.
    out->resize(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
      (*out)[2 * i] = data[i];
      (*out)[2 * i + 1] = 0;
    }
    return;
  }
  std::u16string text;
  ansi_to_utf16(code_page, reinterpret_cast<const char*>(data), length, &text);
  out->resize(2 * text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    (*out)[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    (*out)[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
}

}  // namespace sim
