// Writing the simulated registry as a `.reg` file: every key in enumeration order below its
// root, values in the order they were written, each in the form that reads back to the same type
// and bytes.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/sim/registry/reg_text.h"
#include "platform/sim/registry/registry_internal.h"

namespace sim {

namespace {

constexpr std::size_t kHexLineWidth = 76;  // where the registry editor wraps long hex data

// A quoted name or string as the reader takes it back: a line break inside it would end the line.
std::string escape(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      escaped += c == '\n' ? "\\n" : "\\r";
      continue;
    }
    if (c == '\\' || c == '"') {
      escaped.push_back('\\');
    }
    escaped.push_back(c);
  }
  return escaped;
}

// A REG_SZ that reads back from the quoted form: one terminating zero byte, no other zero byte
// and no control characters (those go out as hex(1) so nothing is lost).
bool fits_quoted_string(const RegValue& value) {
  if (value.type != platform::REG_TYPE_SZ || value.data.empty() || value.data.back() != 0) {
    return false;
  }
  for (std::size_t i = 0; i + 1 < value.data.size(); ++i) {
    if (value.data[i] < 0x20 || value.data[i] == 0x7F) {
      return false;
    }
  }
  return true;
}

void append_hex(const std::string& prefix, const std::vector<std::uint8_t>& data,
                std::string* out) {
  std::string line = prefix;
  for (std::size_t i = 0; i < data.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    line += byte;
    if (i + 1 < data.size()) {
      line += ',';
      if (line.size() > kHexLineWidth) {
        *out += line + "\\\r\n";
        line = "  ";
      }
    }
  }
  *out += line + "\r\n";
}

void append_value(const RegValue& value, std::string* out) {
  const std::string name = value.name.empty() ? "@" : "\"" + escape(value.name) + "\"";
  if (fits_quoted_string(value)) {
    const std::string text(value.data.begin(), value.data.end() - 1);
    *out += name + "=\"" + escape(text) + "\"\r\n";
  } else if (value.type == platform::REG_TYPE_DWORD && value.data.size() == 4) {
    char digits[16];
    std::snprintf(
        digits, sizeof digits, "%08x",
        static_cast<unsigned>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                              (static_cast<std::uint32_t>(value.data[3]) << 24)));
    *out += name + "=dword:" + digits + "\r\n";
  } else if (value.type == platform::REG_TYPE_BINARY) {
    append_hex(name + "=hex:", value.data, out);
  } else {
    char type[16];
    std::snprintf(type, sizeof type, "%x", static_cast<unsigned>(value.type));
    append_hex(name + "=hex(" + type + "):", value.data, out);
  }
}

void append_key(const RegKeyNode& node, const std::string& path, std::string* out) {
  *out += "\r\n[" + path + "]\r\n";
  for (const RegValue& value : node.values) {
    append_value(value, out);
  }
  for (const auto& entry : node.subkeys) {
    append_key(*entry.second, path + "\\" + entry.second->name, out);
  }
}

void append_root(const RegKeyNode& root, const std::string& root_name, std::string* out) {
  // A root is written as a key of its own only when it holds values.
  if (!root.values.empty()) {
    *out += "\r\n[" + root_name + "]\r\n";
    for (const RegValue& value : root.values) {
      append_value(value, out);
    }
  }
  for (const auto& entry : root.subkeys) {
    append_key(*entry.second, root_name + "\\" + entry.second->name, out);
  }
}

}  // namespace

std::string export_reg_text(const Registry& registry) {
  std::string out = std::string(kRegHeaderVersion5) + "\r\n";
  append_root(*registry.state_view().current_user, kRootNameCurrentUser, &out);
  append_root(*registry.state_view().local_machine, kRootNameLocalMachine, &out);
  return out;
}

bool export_reg_file(const Registry& registry, const std::string& path, std::string* error) {
  const std::string text = export_reg_text(registry);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
  }
  if (!file) {
    if (error) {
      *error = path + ": cannot be written";
    }
    return false;
  }
  return true;
}

}  // namespace sim
