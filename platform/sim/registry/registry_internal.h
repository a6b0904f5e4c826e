// The simulated registry's inner parts, shared by its source files: the key tree in UTF-16, the
// open handles, the refusal and fault settings, and the name rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"

namespace sim {

// A value as the registry holds it: its name in UTF-16; string types' data as UTF-16LE bytes.
struct StoredValue {
  std::u16string name;  // as first written; lookups ignore case
  std::uint32_t type = platform::REG_TYPE_NONE;
  std::vector<std::uint8_t> data;
};

// Orders names as the registry compares them: unit by unit by their capitals, then the shorter
// first. Transparent, so a name is looked up as it is given, without a folded copy.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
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

struct OpenHandle {
  std::shared_ptr<RegKeyNode> node;
  platform::RegKey root;
  std::u16string path;  // folded, below the root, components joined by one backslash
  std::uint32_t access;
};

struct FaultRule {
  RegOperation operation;
  platform::RegKey root;
  std::u16string path;  // folded
  bool any_value;
  std::u16string value_name;  // folded
  platform::RegStatus status;
};

// Access rights as the registry checks them.
constexpr std::uint32_t kEveryRight = 0xFFFFFFFFu;
constexpr std::uint32_t kQueryValueRight = 0x0001;    // KEY_QUERY_VALUE
constexpr std::uint32_t kSetValueRight = 0x0002;      // KEY_SET_VALUE
constexpr std::uint32_t kEnumerateRight = 0x0008;     // KEY_ENUMERATE_SUB_KEYS
constexpr std::uint32_t kWriteRights = 0x0002         // KEY_SET_VALUE
                                       | 0x0004       // KEY_CREATE_SUB_KEY
                                       | 0x0020       // KEY_CREATE_LINK
                                       | 0x00010000   // DELETE
                                       | 0x00040000   // WRITE_DAC
                                       | 0x00080000   // WRITE_OWNER
                                       | 0x10000000   // GENERIC_ALL
                                       | 0x40000000;  // GENERIC_WRITE

// The predefined roots the simulation keeps, in the order a whole-registry export writes them.
constexpr std::size_t kRootCount = 5;
extern const platform::RegKey kRootKeys[kRootCount];

struct Registry::State {
  std::shared_ptr<RegKeyNode> roots[kRootCount] = {
      std::make_shared<RegKeyNode>(), std::make_shared<RegKeyNode>(),
      std::make_shared<RegKeyNode>(), std::make_shared<RegKeyNode>(),
      std::make_shared<RegKeyNode>()};
  CodePage code_page = CodePage::KOREAN;
  std::map<platform::RegKey, OpenHandle> handles;
  platform::RegKey next_handle = 0x1000;
  // The rights a key grants, as its access list would: every key of HKEY_LOCAL_MACHINE at most
  // `machine_rights`, a listed key (root, folded path) at most its own.
  std::uint32_t machine_rights = kEveryRight;
  std::map<std::pair<platform::RegKey, std::u16string>, std::uint32_t> key_rights;
  std::map<std::uint64_t, platform::RegStatus> position_faults;
  std::vector<FaultRule> rule_faults;
  std::vector<std::uint64_t> fired_faults;  // positions of the calls a fault failed
  std::vector<RegCall>* call_log = nullptr;
};

// The tree of a predefined root, or null for any other key.
std::shared_ptr<RegKeyNode> root_node(const Registry::State& state, platform::RegKey root);

// Names compare as the real registry compares them: each UTF-16 unit by its upper-case form in
// the platform's table (name_case_table.h; so "_" sorts after the letters, and the dotless i
// stays apart from the dotted capital I), ordinal otherwise.
char16_t upcase_unit(char16_t unit);
std::u16string fold_name(const std::u16string& name);
bool same_name(const char16_t* a, std::size_t a_length, const std::u16string& b);

// Splits a path at backslashes. False when a component is empty (a doubled, leading or trailing
// backslash); an empty path gives no components.
bool split_path(const std::u16string& path, std::vector<std::u16string>* components);

// Joins folded components with single backslashes.
std::u16string join_folded(const std::vector<std::u16string>& components);

// The value of this name in `node`, or null.
StoredValue* find_value(RegKeyNode& node, const char16_t* name, std::size_t length);
StoredValue* find_value(RegKeyNode& node, const std::u16string& name);
// A new value of this name (there is none yet), after the others.
StoredValue& add_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type);
// Removes one of `node`'s values.
void erase_value(RegKeyNode& node, const StoredValue* value);

// The subkey at this place in enumeration order, or null past the last: enumerating a key by
// index costs the same at every index, once the order was made after the subkeys last changed.
const RegKeyNode* subkey_at(RegKeyNode& node, std::size_t index);

// The key at `path` below `root` (null when missing or the path is malformed), and the same with
// every missing key created on the way.
std::shared_ptr<RegKeyNode> find_key(const Registry::State& state, platform::RegKey root,
                                     const std::u16string& path);
std::shared_ptr<RegKeyNode> make_key(Registry::State& state, platform::RegKey root,
                                     const std::u16string& path);
bool delete_key(Registry::State& state, platform::RegKey root, const std::u16string& path);

// Creates or replaces the value; `data` is stored as given.
void store_value(RegKeyNode& node, const std::u16string& name, std::uint32_t type,
                 const std::uint8_t* data, std::size_t length);

bool is_string_type(std::uint32_t type);

// A name given to an ANSI call, in UTF-16: short ASCII names, which nearly all are, need no heap.
class WideName {
 public:
  WideName(CodePage code_page, const char* name);
  WideName(const WideName&) = delete;
  WideName& operator=(const WideName&) = delete;
  const char16_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::u16string str() const { return std::u16string(data_, size_); }

 private:
  char16_t small_[64];
  std::u16string large_;
  const char16_t* data_ = small_;
  std::size_t size_ = 0;
};

// A value's data as the ANSI calls see it: string types converted from UTF-16LE (an odd last
// byte dropped), others as stored. Writes to `out` when not null; returns the length.
std::size_t ansi_data(CodePage code_page, const StoredValue& value, std::uint8_t* out);
// Data given to an ANSI call, as the registry keeps it (string types to UTF-16LE).
void store_ansi_data(CodePage code_page, std::uint32_t type, const std::uint8_t* data,
                     std::size_t length, std::vector<std::uint8_t>* out);

// Marks a tree deleted, so handles still open on any of its keys see it gone.
void mark_deleted(RegKeyNode& node);

}  // namespace sim
