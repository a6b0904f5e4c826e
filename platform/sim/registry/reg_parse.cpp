// Parsing the lines of a `.reg` file into the changes they ask for, as the editor reads them:
// the header, [key] and [-key] lines, values in each form, comments, and continued hex data.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/reg_parse.h"
#include "platform/sim/registry/reg_text.h"

namespace sim {

namespace {

std::string trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
    ++begin;
  }
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
    --end;
  }
  return text.substr(begin, end - begin);
}

std::string upper_ascii(const std::string& text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

bool starts_with_nocase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && upper_ascii(text.substr(0, prefix.size())) == prefix;
}

// The editor skips empty lines and takes lines starting with ';' or '#' as comments.
bool is_blank_or_comment(const std::string& trimmed) {
  return trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#';
}

// Data without the comment a ';' after it starts (dword and hex data hold no ';').
std::string without_comment(const std::string& text) {
  const std::string::size_type semicolon = text.find(';');
  return trim(semicolon == std::string::npos ? text : text.substr(0, semicolon));
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The parser's position and what it has gathered.
class RegParser {
 public:
  RegParser(const std::vector<Line>& lines, CodePage code_page, bool ansi_strings,
            std::vector<RegChange>* changes)
      : lines_(lines), code_page_(code_page), ansi_strings_(ansi_strings), changes_(changes) {}

  // After a successful parse: the file's header was REGEDIT4.
  bool version4() const { return version4_; }

  // False with the line number and the reason when the file is malformed.
  bool parse(int* line_number, std::string* what);

 private:
  bool parse_key(const std::string& text, std::string* what);
  bool parse_value(std::size_t* index, int* line_number, std::string* what);
  // Hex data goes on over lines that end in a backslash; blank and comment lines between them
  // are skipped. `line_starts` receives where each line's part begins in `data`, with its
  // number, so that a fault names its own line.
  bool gather_hex_lines(std::size_t* index, std::string* data,
                        std::vector<std::pair<std::size_t, int>>* line_starts, std::string* what);
  bool parse_quoted(const std::string& text, std::size_t* pos, std::string* out, std::string* what);
  // `fault_at` receives where in `text` a malformed hex byte lies.
  bool parse_data(const std::string& text, RegChange* change, std::size_t* fault_at,
                  std::string* what);
  bool parse_string_data(const std::string& text, RegChange* change, std::string* what);
  bool parse_dword_data(const std::string& digits, RegChange* change, std::string* what);
  bool parse_typed_hex_data(const std::string& text, RegChange* change, std::size_t* fault_at,
                            std::string* what);
  bool parse_hex_list(const std::string& text, std::size_t base, std::vector<std::uint8_t>* out,
                      std::size_t* fault_at, std::string* what);
  void parse_string_hex(const std::vector<std::uint8_t>& bytes, RegChange* change) const;

  const std::vector<Line>& lines_;
  CodePage code_page_;
  bool ansi_strings_;  // string types' hex data is in the ANSI code page, not UTF-16LE
  std::vector<RegChange>* changes_;
  bool version4_ = false;
  bool in_key_ = false;
  bool in_deleted_key_ = false;
  platform::RegKey root_ = 0;
  std::u16string path_;
};

bool RegParser::parse(int* line_number, std::string* what) {
  if (lines_.empty()) {
    *line_number = 1;
    *what = "empty file; expected the header \"" + std::string(kRegHeaderVersion5) + "\" or \"" +
            kRegHeaderVersion4 + "\"";
    return false;
  }
  const std::string header = trim(lines_[0].text);
  if (header != kRegHeaderVersion5 && header != kRegHeaderVersion4) {
    *line_number = lines_[0].number;
    *what = "not a registry file; expected the header \"" + std::string(kRegHeaderVersion5) +
            "\" or \"" + kRegHeaderVersion4 + "\"";
    return false;
  }
  version4_ = header == kRegHeaderVersion4;
  for (std::size_t index = 1; index < lines_.size(); ++index) {
    *line_number = lines_[index].number;
    const std::string text = trim(lines_[index].text);
    if (is_blank_or_comment(text)) {
      continue;
    }
    if (text[0] == '[') {
      if (!parse_key(text, what)) {
        return false;
      }
    } else if (text[0] == '"' || text[0] == '@') {
      if (!parse_value(&index, line_number, what)) {
        return false;
      }
    } else {
      *what = "expected a [key] line or a value line";
      return false;
    }
  }
  return true;
}

bool RegParser::parse_key(const std::string& text, std::string* what) {
  if (text.back() != ']') {
    *what = "key line without its closing ']'";
    return false;
  }
  std::string name = text.substr(1, text.size() - 2);
  const bool deletion = !name.empty() && name[0] == '-';
  if (deletion) {
    name.erase(0, 1);
  }
  const std::string::size_type separator = name.find('\\');
  const std::string root_name = upper_ascii(name.substr(0, separator));
  root_ = 0;
  for (const RootName& root : kRootNames) {
    if (root_name == root.long_name || root_name == root.short_name) {
      root_ = root.key;
    }
  }
  if (root_ == 0) {
    *what = "unknown root \"" + name.substr(0, separator) +
            "\"; expected HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CLASSES_ROOT, "
            "HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER or their short names";
    return false;
  }
  path_ =
      separator == std::string::npos ? std::u16string() : utf8_to_utf16(name.substr(separator + 1));
  std::vector<std::u16string> components;
  if (!split_path(path_, &components)) {
    *what = "empty component in key path \"" + name + "\"";
    return false;
  }
  if (deletion && components.empty()) {
    *what = "a root key cannot be deleted";
    return false;
  }
  RegChange change{
      deletion ? RegChange::DELETE_KEY : RegChange::CREATE_KEY, root_, path_, u"", 0, {}};
  changes_->push_back(change);
  in_key_ = true;
  in_deleted_key_ = deletion;
  return true;
}

bool RegParser::parse_quoted(const std::string& text, std::size_t* pos, std::string* out,
                             std::string* what) {
  // text[*pos] is the opening quote.
  out->clear();
  for (std::size_t i = *pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      *pos = i + 1;
      return true;
    }
    if (c == '\\') {
      if (i + 1 >= text.size()) {
        break;
      }
      const char next = text[++i];
      switch (next) {
        case '\\':
        case '"':
          out->push_back(next);
          break;
        case 'n':
          out->push_back('\n');
          break;
        case 'r':
          out->push_back('\r');
          break;
        default:
          *what = std::string("unknown escape \"\\") + next + "\" in a string";
          return false;
      }
    } else {
      out->push_back(c);
    }
  }
  *what = "string without its closing quote";
  return false;
}

bool RegParser::parse_hex_list(const std::string& text, std::size_t base,
                               std::vector<std::uint8_t>* out, std::size_t* fault_at,
                               std::string* what) {
  out->clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
      ++i;
    }
    if (i >= text.size()) {
      break;
    }
    const int high = hex_digit(text[i]);
    const int low = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
    if (high < 0) {
      *what = "\"" + text.substr(i, 4) + "\" is not a hex byte";
      *fault_at = base + i;
      return false;
    }
    if (low >= 0) {
      out->push_back(static_cast<std::uint8_t>(high * 16 + low));
      i += 2;
    } else {
      out->push_back(static_cast<std::uint8_t>(high));
      i += 1;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
      ++i;
    }
    if (i < text.size()) {
      if (text[i] != ',') {
        *what = "hex bytes must be separated by commas";
        *fault_at = base + i;
        return false;
      }
      ++i;
    }
  }
  return true;
}

void RegParser::parse_string_hex(const std::vector<std::uint8_t>& bytes, RegChange* change) const {
  // The editor ends string data that does not end in a zero with one: a zero byte in the code
  // page, a zero unit in UTF-16. Empty data stays empty; UTF-16 data of an odd length is kept
  // as given (the editor's result then depends on memory past the data).
  std::vector<std::uint8_t> data(bytes);
  if (ansi_strings_) {
    if (!data.empty() && data.back() != 0) {
      data.push_back(0);
    }
    store_ansi_data(code_page_, change->type, data.data(), data.size(), &change->data);
    return;
  }
  if (!data.empty() && data.size() % 2 == 0 && (data[data.size() - 2] | data.back()) != 0) {
    data.push_back(0);
    data.push_back(0);
  }
  change->data = std::move(data);
}

bool RegParser::parse_string_data(const std::string& text, RegChange* change, std::string* what) {
  std::size_t pos = 0;
  std::string content;
  if (!parse_quoted(text, &pos, &content, what)) {
    return false;
  }
  const std::string rest = trim(text.substr(pos));
  if (!rest.empty() && rest[0] != ';') {
    *what = "text after the closing quote of a string";
    return false;
  }
  change->type = platform::REG_TYPE_SZ;
  std::u16string units = utf8_to_utf16(content);
  units.push_back(u'\0');
  for (const char16_t unit : units) {
    change->data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    change->data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return true;
}

bool RegParser::parse_dword_data(const std::string& digits, RegChange* change, std::string* what) {
  if (digits.empty() || digits.size() > 8) {
    *what = "dword: needs 1 to 8 hex digits";
    return false;
  }
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = hex_digit(c);
    if (digit < 0) {
      *what = "\"" + digits + "\" is not a hex dword";
      return false;
    }
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  change->type = platform::REG_TYPE_DWORD;
  change->data = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return true;
}

bool RegParser::parse_typed_hex_data(const std::string& text, RegChange* change,
                                     std::size_t* fault_at, std::string* what) {
  // text starts with "hex(".
  const std::string::size_type close = text.find("):");
  std::uint32_t type = 0;
  bool typed = close != std::string::npos && close != 4 && close <= 12;
  for (std::size_t i = 4; typed && i < close; ++i) {
    const int digit = hex_digit(text[i]);
    typed = digit >= 0;
    type = type * 16 + static_cast<std::uint32_t>(digit);
  }
  if (!typed) {
    *what = "hex(N): needs a hex type number in the parentheses";
    return false;
  }
  change->type = type;
  if (!is_string_type(type)) {
    return parse_hex_list(text.substr(close + 2), close + 2, &change->data, fault_at, what);
  }
  // String data is spelt in the file's encoding: UTF-16LE bytes in a UTF-16 file, code page
  // bytes in one without a mark; the registry holds it in UTF-16.
  std::vector<std::uint8_t> bytes;
  if (!parse_hex_list(text.substr(close + 2), close + 2, &bytes, fault_at, what)) {
    return false;
  }
  parse_string_hex(bytes, change);
  return true;
}

bool RegParser::parse_data(const std::string& text, RegChange* change, std::size_t* fault_at,
                           std::string* what) {
  if (without_comment(text) == "-") {
    change->kind = RegChange::DELETE_VALUE;
    return true;
  }
  change->kind = RegChange::SET_VALUE;
  if (!text.empty() && text[0] == '"') {
    return parse_string_data(text, change, what);
  }
  if (starts_with_nocase(text, "DWORD:")) {
    return parse_dword_data(without_comment(text.substr(6)), change, what);
  }
  if (starts_with_nocase(text, "HEX:")) {
    change->type = platform::REG_TYPE_BINARY;
    return parse_hex_list(text.substr(4), 4, &change->data, fault_at, what);
  }
  if (starts_with_nocase(text, "HEX(")) {
    return parse_typed_hex_data(text, change, fault_at, what);
  }
  *what = "unknown value data \"" + text.substr(0, 20) +
          "\"; expected a string, dword:, hex:, hex(N): or -";
  return false;
}

bool RegParser::gather_hex_lines(std::size_t* index, std::string* data,
                                 std::vector<std::pair<std::size_t, int>>* line_starts,
                                 std::string* what) {
  *data = without_comment(*data);
  while (!data->empty() && data->back() == '\\') {
    data->pop_back();
    std::string next;
    do {
      if (*index + 1 >= lines_.size()) {
        *what = "hex data continued past the end of the file";
        return false;
      }
      next = trim(lines_[++*index].text);
    } while (next.empty() || next[0] == ';' || next[0] == '#');
    line_starts->push_back({data->size(), lines_[*index].number});
    *data += without_comment(next);
  }
  return true;
}

bool RegParser::parse_value(std::size_t* index, int* line_number, std::string* what) {
  if (!in_key_) {
    *what = "value line before any [key] line";
    return false;
  }
  if (in_deleted_key_) {
    *what = "value line under a key deletion";
    return false;
  }
  std::string text = trim(lines_[*index].text);
  RegChange change{RegChange::SET_VALUE, root_, path_, u"", 0, {}};
  std::size_t pos = 0;
  if (text[0] == '@') {
    pos = 1;  // the key's default value, whose name is empty
  } else {
    std::string name;
    if (!parse_quoted(text, &pos, &name, what)) {
      return false;
    }
    change.name = utf8_to_utf16(name);
  }
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
    ++pos;
  }
  if (pos >= text.size() || text[pos] != '=') {
    *what = "value name without '=' after it";
    return false;
  }
  std::string data = trim(text.substr(pos + 1));
  std::vector<std::pair<std::size_t, int>> line_starts = {{0, lines_[*index].number}};
  if (starts_with_nocase(data, "HEX") && !gather_hex_lines(index, &data, &line_starts, what)) {
    return false;
  }
  std::size_t fault_at = 0;
  if (!parse_data(data, &change, &fault_at, what)) {
    for (const auto& start : line_starts) {
      if (start.first <= fault_at) {
        *line_number = start.second;
      }
    }
    return false;
  }
  changes_->push_back(change);
  return true;
}

}  // namespace

bool parse_reg_lines(const std::vector<Line>& lines, CodePage code_page, bool ansi_strings,
                     std::vector<RegChange>* changes, bool* version4, int* line_number,
                     std::string* what) {
  RegParser parser(lines, code_page, ansi_strings, changes);
  const bool parsed = parser.parse(line_number, what);
  *version4 = parser.version4();
  return parsed;
}

}  // namespace sim
