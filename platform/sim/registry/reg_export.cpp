// Writing the simulated registry as a `.reg` file in the registry editor's own layout: every
// non-empty root and its keys in enumeration order, each key's values in the order they were
// written, each in the form the editor writes for its type, in the file's encoding.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/reg_text.h"
#include "platform/sim/registry/registry_state.h"

namespace sim {

namespace {

// The editor breaks hex data after the comma that takes a line to this many characters, and
// goes on after two spaces.
constexpr std::size_t kHexLineLimit = 77;

std::u16string ascii(const char* text) {
  std::u16string out;
  for (; *text != '\0'; ++text) {
    out.push_back(static_cast<char16_t>(*text));
  }
  return out;
}

// A quoted name or string as the editor writes it: a backslash, a quote, a line feed and a
// carriage return escaped ("x\\ry").
std::u16string escape(const std::u16string& text) {
  std::u16string escaped;
  for (const char16_t unit : text) {
    if (unit == u'\n' || unit == u'\r') {
      escaped += unit == u'\n' ? u"\\n" : u"\\r";
      continue;
    }
    if (unit == u'\\' || unit == u'"') {
      escaped.push_back(u'\\');
    }
    escaped.push_back(unit);
  }
  return escaped;
}

char16_t unit_at(const std::vector<std::uint8_t>& data, std::size_t i) {
  return static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
}

// A REG_SZ that reads back from the quoted form: whole units, one terminating zero unit and no
// other. Anything else goes out as hex(1), so nothing is lost.
bool fits_quoted_string(const StoredValue& value) {
  const std::size_t units = value.data.size() / 2;
  if (value.type != platform::REG_TYPE_SZ || value.data.size() % 2 != 0 || units == 0 ||
      unit_at(value.data, units - 1) != 0) {
    return false;
  }
  for (std::size_t i = 0; i + 1 < units; ++i) {
    const char16_t unit = unit_at(value.data, i);
    if (unit == 0) {
      return false;
    }
  }
  return true;
}

void append_hex(std::size_t line_length, const std::vector<std::uint8_t>& data,
                std::u16string* out) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    *out += ascii(byte);
    if (i + 1 == data.size()) {
      break;
    }
    *out += u',';
    line_length += 3;
    if (line_length >= kHexLineLimit) {
      *out += u"\\\r\n  ";
      line_length = 2;
    }
  }
}

struct ExportContext {
  CodePage code_page;
  bool ansi;  // the text, and string types' hex data, in the ANSI code page
};

void append_value(const ExportContext& context, const StoredValue& value, std::u16string* out) {
  const std::u16string name = value.name.empty() ? u"@=" : u"\"" + escape(value.name) + u"\"=";
  *out += name;
  if (fits_quoted_string(value)) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value.data.size() / 2; ++i) {
      text.push_back(unit_at(value.data, i));
    }
    *out += u"\"" + escape(text) + u"\"\r\n";
    return;
  }
  if (value.type == platform::REG_TYPE_DWORD && value.data.size() == 4) {
    char digits[16];
    std::snprintf(
        digits, sizeof digits, "dword:%08x",
        static_cast<unsigned>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                              (static_cast<std::uint32_t>(value.data[3]) << 24)));
    *out += ascii(digits) + u"\r\n";
    return;
  }
  char prefix[24];
  if (value.type == platform::REG_TYPE_BINARY) {
    std::snprintf(prefix, sizeof prefix, "hex:");
  } else {
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
  }
  *out += ascii(prefix);
  const std::size_t line_length = name.size() + std::char_traits<char>::length(prefix);
  if (context.ansi && is_string_type(value.type)) {
    std::vector<std::uint8_t> ansi(ansi_data(context.code_page, value, nullptr));
    (void)ansi_data(context.code_page, value, ansi.data());
    append_hex(line_length, ansi, out);
  } else {
    append_hex(line_length, value.data, out);
  }
  *out += u"\r\n";
}

void append_key(const ExportContext& context, const RegKeyNode& node, const std::u16string& path,
                std::u16string* out) {
  *out += u"\r\n[" + path + u"]\r\n";
  for (const StoredValue& value : node.values) {
    append_value(context, value, out);
  }
  for (const auto& entry : node.subkeys) {
    append_key(context, *entry.second, path + u"\\" + entry.second->name, out);
  }
}

void put_utf16le(const std::u16string& text, std::string* out) {
  for (const char16_t unit : text) {
    out->push_back(static_cast<char>(unit & 0xFF));
    out->push_back(static_cast<char>(unit >> 8));
  }
}

}  // namespace

std::string export_reg_text(const Registry& registry, RegFileFormat format) {
  const Registry::State& state = registry.state_view();
  const ExportContext context{state.code_page, format == RegFileFormat::REGEDIT4_ANSI ||
                                                   format == RegFileFormat::VERSION5_ANSI};
  const bool version4 = format == RegFileFormat::REGEDIT4_ANSI;
  std::u16string text = ascii(version4 ? kRegHeaderVersion4 : kRegHeaderVersion5) + u"\r\n";
  for (std::size_t i = 0; i < kRootCount; ++i) {
    const RegKeyNode& root = *state.roots[i];
    if (!root.values.empty() || !root.subkeys.empty()) {
      append_key(context, root, ascii(kRootNames[i].long_name), &text);
    }
  }
  text += u"\r\n";
  std::string bytes;
  switch (format) {
    case RegFileFormat::VERSION5_UTF16:
      bytes = "\xFF\xFE";
      put_utf16le(text, &bytes);
      break;
    case RegFileFormat::VERSION5_UTF8_BOM:
      bytes = "\xEF\xBB\xBF" + utf16_to_utf8(text);
      break;
    case RegFileFormat::VERSION5_ANSI:
    case RegFileFormat::REGEDIT4_ANSI:
      bytes = utf16_to_ansi(state.code_page, text);
      break;
  }
  return bytes;
}

RegFileFormat reg_text_format(const std::string& bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
    return RegFileFormat::VERSION5_UTF16;
  }
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    return RegFileFormat::VERSION5_UTF8_BOM;
  }
  if (bytes.compare(0, std::char_traits<char>::length(kRegHeaderVersion4), kRegHeaderVersion4) ==
      0) {
    return RegFileFormat::REGEDIT4_ANSI;
  }
  return RegFileFormat::VERSION5_ANSI;
}

bool export_reg_file(const Registry& registry, const std::string& path, std::string* error,
                     RegFileFormat format) {
  const std::string text = export_reg_text(registry, format);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
  }
  if (!file) {
    if (error) {
      *error = path + ": cannot be written (" + std::strerror(errno) + ")";
    }
    return false;
  }
  return true;
}

}  // namespace sim
