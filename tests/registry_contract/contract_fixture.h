// Setting up the keys the registry contract tests work on, below one test root in the current
// user's part of the registry. The tests themselves use only the registry port; this fixture is
// implemented once per adapter (over the simulated registry here).
#pragma once

#include <cstdint>
#include <string>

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

// Removes the test root with everything below it; true when it is gone afterwards.
bool delete_tree();

}  // namespace contract
