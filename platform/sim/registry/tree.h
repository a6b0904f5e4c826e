// The registry's tree as the platform keeps it: keys holding subkeys and values, names in UTF-16
// compared without regard to case by the platform's upper-case table, values in the order they
// were first written. Nothing here knows handles, rights or code pages.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace sim {

// --- Names ---------------------------------------------------------------------------------
// Names compare as the real registry compares them: each UTF-16 unit by its upper-case form in
// the platform's table (name_case_table.h; so "_" sorts after the letters, and the dotless i
// stays apart from the dotted capital I), ordinal otherwise.
char16_t upcase_unit(char16_t unit);
std::u16string fold_name(const std::u16string& name);
bool same_name(const char16_t* a, std::size_t a_length, const std::u16string& b);

// Orders names as the registry compares them: unit by unit by their capitals, then the shorter
// first. Transparent, so a name is looked up as it is given, without a folded copy.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

// Splits a path at backslashes. False when a component is empty (a doubled, leading or trailing
// backslash); an empty path gives no components.
bool split_path(const std::u16string& path, std::vector<std::u16string>* components);

// Joins folded components with single backslashes.
std::u16string join_folded(const std::vector<std::u16string>& components);

// --- Keys and values -----------------------------------------------------------------------
// A value as the registry holds it: its name in UTF-16; string types' data as UTF-16LE bytes.
struct StoredValue {
  std::u16string name;  // as first written; lookups ignore case
  std::uint32_t type = platform::REG_TYPE_NONE;
  std::vector<std::uint8_t> data;
};

// A key: its subkeys by name (so the map's order is the enumeration order), its values in the
// order they were first written with an index by name, so that a lookup costs log n.
struct RegKeyNode {
  std::u16string name;
  std::u16string class_name;
  std::map<std::u16string, std::shared_ptr<RegKeyNode>, NameLess> subkeys;
  std::vector<StoredValue> values;
  std::map<std::u16string, std::size_t, NameLess> value_index;  // name to place in `values`
  // The subkeys in enumeration order, made again after they change (see subkey_at).
  std::vector<const RegKeyNode*> enumeration;
  bool enumeration_stale = true;
  bool deleted = false;  // set on the whole tree when it is deleted while handles are open
};

enum class KeyWalk { FIND, CREATE };

// The key `components` below `from`: null when one is missing, unless the walk creates it.
std::shared_ptr<RegKeyNode> walk_key(std::shared_ptr<RegKeyNode> from,
                                     const std::vector<std::u16string>& components, KeyWalk walk);
// The same for a path, which is split first; null for a malformed one.
std::shared_ptr<RegKeyNode> walk_key(std::shared_ptr<RegKeyNode> from, const std::u16string& path,
                                     KeyWalk walk);
// Deletes the subkey of this name with everything below it, marked deleted for the handles still
// open on it. False when there is none.
bool delete_subkey(RegKeyNode& parent, const std::u16string& name);

// The subkey at this place in enumeration order, or null past the last: enumerating a key by
// index costs the same at every index, once the order was made after the subkeys last changed.
const RegKeyNode* subkey_at(RegKeyNode& node, std::size_t index);

// The value of this name in `node`, or null.
StoredValue* find_value(RegKeyNode& node, const char16_t* name, std::size_t length);
StoredValue* find_value(RegKeyNode& node, const std::u16string& name);
// A new value of this name (there is none yet), after the others.
StoredValue& add_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type);
// Removes one of `node`'s values.
void erase_value(RegKeyNode& node, const StoredValue* value);
// Creates or replaces the value; `data` is stored as given.
void store_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type,
                 const std::uint8_t* data, std::size_t length);

bool is_string_type(std::uint32_t type);

}  // namespace sim
