// Reading `.reg` files into the simulated registry. The whole file is parsed before anything is
// applied, so a malformed file leaves the registry as it was.
#include <string>
#include <vector>

#include "platform/sim/files/whole_file.h"
#include "platform/sim/registry/reg_parse.h"
#include "platform/sim/registry/registry_state.h"

namespace sim {

namespace {

void apply_changes(Registry::State& state, const std::vector<RegChange>& changes) {
  // Every change was checked while parsing; the tree calls below cannot fail on them.
  std::shared_ptr<RegKeyNode> key;  // the key the last value went into, and its change
  const RegChange* key_change = nullptr;
  for (const RegChange& change : changes) {
    switch (change.kind) {
      case RegChange::CREATE_KEY:
        key = make_key(state, change.root, change.path);
        key_change = &change;
        break;
      case RegChange::DELETE_KEY:
        (void)delete_key(state, change.root, change.path);  // a missing key is no error
        key.reset();
        key_change = nullptr;
        break;
      case RegChange::SET_VALUE:
        // A value's key is nearly always the one of the [key] line just before it.
        if (!key_change || key_change->root != change.root || key_change->path != change.path) {
          key = make_key(state, change.root, change.path);
          key_change = &change;
        }
        store_value(*key, change.name, change.type, change.data.data(), change.data.size());
        break;
      case RegChange::DELETE_VALUE: {
        const std::shared_ptr<RegKeyNode> node = find_key(state, change.root, change.path);
        const StoredValue* value = node ? find_value(*node, change.name) : nullptr;
        if (value) {  // a missing value is no error either
          erase_value(*node, value);
        }
        break;
      }
    }
  }
}

}  // namespace

bool import_reg_text(Registry& registry, const std::string& bytes, const std::string& source_name,
                     std::string* error, RegFileFormat* format) {
  std::string text;
  std::string what;
  int line_number = 1;
  std::vector<RegChange> changes;
  FileEncoding encoding = FileEncoding::UTF16;
  RegFileFormat found = RegFileFormat::VERSION5_UTF16;
  bool parsed = decode_text(bytes, registry.code_page(), &text, &encoding, &what);
  if (parsed) {
    bool version4 = false;
    parsed =
        parse_reg_lines(split_lines(text), registry.code_page(), encoding == FileEncoding::ANSI,
                        &changes, &version4, &line_number, &what);
    // The file is saved back in its encoding; without a mark, under its own header.
    found = encoding == FileEncoding::UTF16  ? RegFileFormat::VERSION5_UTF16
            : encoding == FileEncoding::UTF8 ? RegFileFormat::VERSION5_UTF8_BOM
            : version4                       ? RegFileFormat::REGEDIT4_ANSI
                                             : RegFileFormat::VERSION5_ANSI;
  }
  if (!parsed) {
    if (error) {
      *error = source_name + ":" + std::to_string(line_number) + ": " + what;
    }
    return false;
  }
  apply_changes(registry.state_edit(), changes);
  if (format) {
    *format = found;
  }
  return true;
}

bool import_reg_file(Registry& registry, const std::string& path, std::string* error,
                     RegFileFormat* format) {
  std::string bytes;
  return read_whole_file(path, &bytes, error) &&
         import_reg_text(registry, bytes, path, error, format);
}

}  // namespace sim
