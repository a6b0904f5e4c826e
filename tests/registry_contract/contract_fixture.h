// Setting up the keys the registry contract tests work on, below one test root in the current
// user's part of the registry. The tests themselves use only the registry port; this fixture is
// implemented once per adapter (over the simulated registry here).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contract {

// Below HKEY_CURRENT_USER; every key the contract tests make lies under it.
constexpr const char* kTestRoot = "Software\\TouchCalibrateContract";

// kTestRoot, a backslash and `path` (kTestRoot itself for an empty path).
std::string test_path(const std::string& path);

// Creates the key at `path` below the test root, parents included, with `class_name` as its class
// when one is given.
bool create_key(const std::string& path, const char* class_name = nullptr);

// Sets a value of any type to exactly these bytes, creating its key when missing.
bool set_raw_value(const std::string& key_path, const char* name, std::uint32_t type,
                   const void* data, std::uint32_t size);

// Creates each of `names` (UTF-16) as a subkey of the key at `path` below the test root, in
// order: a name the registry takes for one made before opens that key again.
bool create_subkeys_utf16(const std::string& path, const std::vector<std::u16string>& names);
// The names of the subkeys of `path` below the test root, in UTF-16 as the registry holds them.
std::vector<std::u16string> subkey_names_utf16(const std::string& path);
// For each of `names`, the name, as the registry holds it, of the subkey of `path` below the
// test root that the name opens; empty where it opens none.
std::vector<std::u16string> names_opened_utf16(const std::string& path,
                                               const std::vector<std::u16string>& names);

// Deletes the key at `path` below the test root, which has no subkeys.
bool delete_key(const std::string& path);

// Removes the test root with everything below it; true when it is gone afterwards.
bool delete_tree();

}  // namespace contract
