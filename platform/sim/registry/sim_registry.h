// The simulated registry behind the registry port: keys and values in memory with the real
// registry's semantics, per-key write refusal, fault injection, a call counter, `.reg` import and
// export, and the built-in tablet the headless command starts from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/registry/code_page.h"

namespace sim {

// The predefined roots the program never opens, kept so that a registry file's every key is
// written back (the port names the other two).
constexpr platform::RegKey REG_ROOT_CLASSES_ROOT = 0x80000000u;
constexpr platform::RegKey REG_ROOT_USERS = 0x80000003u;
constexpr platform::RegKey REG_ROOT_CURRENT_CONFIG = 0x80000005u;

// Win32 results the port does not name but the simulation gives, as the real registry does.
constexpr platform::RegStatus REG_BAD_PATHNAME = 161;  // ERROR_BAD_PATHNAME: a leading backslash
constexpr platform::RegStatus REG_NO_ACCESS = 998;     // ERROR_NOACCESS: no data for a length
constexpr platform::RegStatus REG_KEY_DELETED = 1018;  // ERROR_KEY_DELETED: key gone under handle

// The port operations, for fault injection by operation.
enum class RegOperation {
  OPEN_KEY,
  QUERY_INFO_KEY,
  ENUM_KEY,
  QUERY_VALUE,
  SET_VALUE,
  DELETE_VALUE,
  CLOSE_KEY,
};

// One value as the single-byte calls see it: its name and, for the string types, its data in the
// ANSI code page; other types' bytes as stored.
struct RegValue {
  std::string name;  // as first written; lookups ignore case
  std::uint32_t type = platform::REG_TYPE_NONE;
  std::vector<std::uint8_t> data;
};

// One port call as the simulated registry saw it, for tests that pin the calls made.
struct RegCall {
  RegOperation operation = RegOperation::OPEN_KEY;
  platform::RegKey root = 0;  // the root the key lies under; 0 when the handle was not valid
  std::string path;           // the key's path below the root, upper-cased (opened path for opens)
  std::string value_name;     // value calls
  std::uint32_t access = 0;   // OPEN_KEY
  std::uint32_t index = 0;    // ENUM_KEY
  bool has_buffer = false;    // a class name, key name or data buffer was passed
  // The length argument on entry (class_length, name_length, data_length); the data length of a
  // SET_VALUE. Zero when no length was passed.
  std::uint32_t length = 0;
  std::uint32_t type = 0;  // SET_VALUE
  platform::RegStatus result = platform::REG_OK;
  bool injected = false;  // the result came from fault injection, not from the registry
};

struct RegKeyNode;

// One key found by a set-up call, for a reader that takes several of its values or walks its
// subkeys: nothing is looked up by a whole path again and nothing is copied. Not a port call, as
// the other set-up functions. Valid until the registry's keys change; a view of a missing key
// exists() not, and every key and value asked of it is missing too.
class KeyView {
 public:
  KeyView() = default;
  KeyView(RegKeyNode* node, CodePage code_page) : node_(node), code_page_(code_page) {}

  bool exists() const { return node_ != nullptr; }
  std::size_t subkey_count() const;
  std::size_t value_count() const;
  // The subkey at `index` in enumeration order, or the one named `name` (a single name in the
  // ANSI code page, compared without regard to case).
  KeyView subkey(std::size_t index) const;
  KeyView subkey(const char* name) const;
  // The value `name`'s data as get_value gives it (string types in the ANSI code page): its
  // length in `*length`, its bytes copied to `data` when they fit in `capacity`. False when the
  // value is missing.
  bool value(const char* name, std::uint8_t* data, std::size_t capacity, std::size_t* length) const;

 private:
  RegKeyNode* node_ = nullptr;
  CodePage code_page_ = CodePage::KOREAN;
};

// The registry. Paths are relative to one of the predefined roots (platform::REG_ROOT_CURRENT_USER,
// platform::REG_ROOT_LOCAL_MACHINE and the three above), components separated by `\`, names
// compared without regard to case. Names and string data are held in UTF-16, as the platform
// holds them; the port calls and the set-up functions below speak the process's ANSI code page
// and convert at that edge. The set-up functions are not port calls: they neither count nor fail
// by injection, and they ignore write refusal.
class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Empties every root and forgets refusals, faults, fired faults, open handles and the call
  // count; the code page stays, as it belongs to the process.
  void clear();

  // The process's ANSI code page (949 until set).
  void set_code_page(CodePage code_page);
  CodePage code_page() const;

  // --- Keys and values -------------------------------------------------------------------
  // Creates the key and every missing parent. False for an unknown root or an empty component.
  bool create_key(platform::RegKey root, const std::string& path);
  bool key_exists(platform::RegKey root, const std::string& path) const;
  // Deletes the key with everything below it; handles still open on it then report
  // REG_KEY_DELETED. False when the key does not exist or is a root.
  bool delete_key(platform::RegKey root, const std::string& path);
  // The class name reported by key information (set when the key is created on the real system).
  bool set_class_name(platform::RegKey root, const std::string& path, const std::string& name);

  // Creates the key when missing; replaces a value of the same name whatever its type.
  bool set_value(platform::RegKey root, const std::string& path, const std::string& name,
                 std::uint32_t type, const std::vector<std::uint8_t>& data);
  bool set_dword(platform::RegKey root, const std::string& path, const std::string& name,
                 std::uint32_t value);
  // REG_SZ with its terminating zero byte.
  bool set_string(platform::RegKey root, const std::string& path, const std::string& name,
                  const std::string& text);
  // False when the key or the value is missing.
  bool get_value(platform::RegKey root, const std::string& path, const std::string& name,
                 RegValue* out) const;
  // The same with the data as the registry holds it (string types in UTF-16LE).
  bool get_stored_value(platform::RegKey root, const std::string& path, const std::string& name,
                        RegValue* out) const;
  bool delete_value(platform::RegKey root, const std::string& path, const std::string& name);

  // Subkey names in enumeration order (case-insensitive alphabetical); values in the order they
  // were first written. Empty for a missing key.
  std::vector<std::string> subkeys(platform::RegKey root, const std::string& path) const;
  std::vector<RegValue> values(platform::RegKey root, const std::string& path) const;
  // The key at `path` to read in place (see KeyView).
  KeyView key_view(platform::RegKey root, const std::string& path) const;

  // --- Access rights ---------------------------------------------------------------------
  // The key (not its subkeys) grants only `rights`, as an access list that gives the user no
  // more would: opening it with any other right fails with REG_ACCESS_DENIED, generic rights
  // counted as the key rights they stand for. A device key may grant reading and setting values
  // (platform::REG_ACCESS_READ | platform::REG_ACCESS_SET_VALUE) and refuse full control.
  void grant_only(platform::RegKey root, const std::string& path, std::uint32_t rights);
  // Every key of HKEY_LOCAL_MACHINE grants at most `rights` as well as what it granted before
  // (every right until set, and again after clear()).
  void grant_machine_keys_only(std::uint32_t rights);
  // Opening this key (not its subkeys) with any write right fails with REG_ACCESS_DENIED.
  void refuse_write(platform::RegKey root, const std::string& path);
  // Every key of HKEY_LOCAL_MACHINE refuses write access (a user without administrator rights),
  // or, when false, grants every right again.
  void set_machine_read_only(bool read_only);

  // --- Fault injection -------------------------------------------------------------------
  // The port call with this position in the call sequence (1 for the first call after clear()
  // or reset_call_count()) fails with `status` and does nothing else (a failed open hands back
  // a zero handle, as the real call does).
  void fail_call_at(std::uint64_t position, platform::RegStatus status);
  // The next port call of `operation` on the key at `path` below `root` fails with `status` and
  // does nothing else. For OPEN_KEY the path is the one being opened; for value calls
  // `value_name` must match too (null matches any name). Each rule fires once.
  void fail_call(RegOperation operation, platform::RegKey root, const std::string& path,
                 const char* value_name, platform::RegStatus status);
  void clear_faults();
  // The positions in the call sequence of the calls that injected faults failed, in order: a
  // test can tell the fault it set fired, and where, from a fault that never matched.
  const std::vector<std::uint64_t>& fired_faults() const;

  // Port calls made since clear() or reset_call_count(), failed and faulted ones included.
  std::uint64_t call_count() const { return call_count_; }
  void reset_call_count() { call_count_ = 0; }
  // Appends every port call from now on to `log` (null stops); clear() stops it too.
  void record_calls(std::vector<RegCall>* log);
  // Handles returned by open_key and not yet closed.
  std::size_t open_handle_count() const;

  // --- The port calls (platform/registry.h forwards here) --------------------------------
  platform::RegStatus open_key(platform::RegKey parent, const char* path, std::uint32_t options,
                               std::uint32_t access, platform::RegKey* out);
  platform::RegStatus query_info_key(platform::RegKey key, char* class_name,
                                     std::uint32_t* class_length, std::uint32_t* subkey_count,
                                     std::uint32_t* value_count);
  platform::RegStatus enum_key(platform::RegKey key, std::uint32_t index, char* name,
                               std::uint32_t* name_length);
  platform::RegStatus query_value(platform::RegKey key, const char* name, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* data_length);
  platform::RegStatus set_value(platform::RegKey key, const char* name, std::uint32_t type,
                                const std::uint8_t* data, std::uint32_t data_length);
  platform::RegStatus delete_value(platform::RegKey key, const char* name);
  platform::RegStatus close_key(platform::RegKey key);

  // The tree, handles and settings; defined with the sources of the simulation.
  struct State;
  const State& state_view() const { return *state_; }
  State& state_edit() { return *state_; }

 private:
  std::unique_ptr<State> state_;
  std::uint64_t call_count_ = 0;
};

// The one registry behind the port functions of platform/registry.h.
Registry& registry();

// How a `.reg` file is written: its header and its encoding.
enum class RegFileFormat {
  VERSION5_UTF16,     // "Windows Registry Editor Version 5.00", UTF-16LE with a byte-order mark
  VERSION5_ANSI,      // the same header in the ANSI code page, without a mark
  VERSION5_UTF8_BOM,  // ... in UTF-8 after its mark (read, and written, by this simulator only)
  REGEDIT4_ANSI,      // "REGEDIT4" in the ANSI code page
};

// `.reg` files as the platform's registry editor reads them: the file's encoding decides, not its
// header (either header in either encoding): UTF-16LE after its byte-order mark, else the ANSI
// code page. Quoted strings are stored in UTF-16; hex(1), hex(2) and hex(7) data is UTF-16LE
// bytes in a UTF-16 file and code page bytes in the other, and ends in a zero (unit) as the
// editor ends it; other hex data is kept byte for byte. [-key] and "name"=- delete; ';' and '#'
// lines are comments, blank and ';' lines are skipped inside a continued hex value, and a ';'
// after a value's data starts a comment. More lenient than the editor, and harmless: a UTF-8 file
// after its mark (the editor imports nothing from it), the short names of the roots (HKLM, HKCU,
// ...; the editor refuses their keys) and '#' lines inside a continued hex value (the editor drops
// the value). A malformed file is refused, with "<source>:<line>: <what is wrong>" in `error`
// (the line the fault is on), and nothing of it is loaded. `format`, when not null, receives the
// file's format.
bool import_reg_file(Registry& registry, const std::string& path, std::string* error,
                     RegFileFormat* format = nullptr);
bool import_reg_text(Registry& registry, const std::string& bytes, const std::string& source_name,
                     std::string* error, RegFileFormat* format = nullptr);

// The whole registry as the editor exports it (by default version 5.00 in UTF-16LE with a mark,
// CRLF line ends): every non-empty root, then its keys in enumeration order, each key with its
// values in the order they were written; each value in the form the editor writes for its type.
// Importing it into an empty registry gives the same registry back, but for string data without
// a terminator, which reads back with one, as the editor stores it from any file.
std::string export_reg_text(const Registry& registry,
                            RegFileFormat format = RegFileFormat::VERSION5_UTF16);
bool export_reg_file(const Registry& registry, const std::string& path, std::string* error,
                     RegFileFormat format = RegFileFormat::VERSION5_UTF16);
// The format of an exported text, read from its first bytes.
RegFileFormat reg_text_format(const std::string& bytes);

// One PNP0F13 instance with an identity calibration (offset 1024, gain 0, divisor 100 on both
// axes, REG_DWORD) and the current user's "Control Panel\Mouse" double-click values ("4").
void install_builtin_tablet(Registry& registry);

// The built-in tablet's parameters key, below HKEY_LOCAL_MACHINE.
extern const char* const kBuiltinTabletParametersPath;

}  // namespace sim
