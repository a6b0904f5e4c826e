// The contract tests' set-up over the real registry (under Wine in the tests): keys, classes and
// values are made with ADVAPI32's own calls, beside the port, so that the port is only tested.
#include <windows.h>

#include <algorithm>

#include "tests/registry_contract/contract_fixture.h"

namespace contract {

std::string test_path(const std::string& path) {
  return path.empty() ? std::string(kTestRoot) : std::string(kTestRoot) + "\\" + path;
}

// Creates `path` below the test root one component at a time, each relative to its parent:
// Wine turns an ANSI path into characters in a buffer of 260, so a long instance name below a
// deep path is only made this way.
bool create_key(const std::string& path, const char* class_name) {
  const std::string full = test_path(path);
  HKEY parent = HKEY_CURRENT_USER;
  std::size_t start = 0;
  bool made = true;
  while (made && start <= full.size()) {
    const std::size_t end = std::min(full.find('\\', start), full.size());
    const std::string component = full.substr(start, end - start);
    const bool last = end == full.size();
    HKEY key = nullptr;
    // The class is given only to the key asked for, and only takes when that key is new; the
    // tests make each classed key afresh.
    made = RegCreateKeyExA(parent, component.c_str(), 0,
                           last ? const_cast<char*>(class_name) : nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (parent != HKEY_CURRENT_USER) {
      made = RegCloseKey(parent) == ERROR_SUCCESS && made;
    }
    parent = made ? key : HKEY_CURRENT_USER;
    start = end + 1;
  }
  if (parent != HKEY_CURRENT_USER) {
    made = RegCloseKey(parent) == ERROR_SUCCESS && made;
  }
  return made;
}

bool set_raw_value(const std::string& key_path, const char* name, std::uint32_t type,
                   const void* data, std::uint32_t size) {
  HKEY key = nullptr;
  if (!create_key(key_path) || RegOpenKeyExA(HKEY_CURRENT_USER, test_path(key_path).c_str(), 0,
                                             KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return false;
  }
  const LONG set =
      RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  const LONG closed = RegCloseKey(key);
  return set == ERROR_SUCCESS && closed == ERROR_SUCCESS;
}

namespace {

std::wstring widen(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());  // both UTF-16 on Windows
}

}  // namespace

bool create_subkeys_utf16(const std::string& path, const std::vector<std::u16string>& names) {
  HKEY parent = nullptr;
  if (!create_key(path) || RegOpenKeyExW(HKEY_CURRENT_USER, widen(test_path(path)).c_str(), 0,
                                         KEY_CREATE_SUB_KEY, &parent) != ERROR_SUCCESS) {
    return false;
  }
  bool made = true;
  for (const std::u16string& name : names) {
    HKEY key = nullptr;
    made = made && RegCreateKeyExW(parent, wide(name), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_READ, nullptr, &key, nullptr) == ERROR_SUCCESS;
    made = made && RegCloseKey(key) == ERROR_SUCCESS;
  }
  return RegCloseKey(parent) == ERROR_SUCCESS && made;
}

std::vector<std::u16string> subkey_names_utf16(const std::string& path) {
  std::vector<std::u16string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, widen(test_path(path)).c_str(), 0, KEY_ENUMERATE_SUB_KEYS,
                    &key) != ERROR_SUCCESS) {
    return names;
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(reinterpret_cast<const char16_t*>(name), length);
  }
  (void)RegCloseKey(key);  // only read through
  return names;
}

// The name of the key behind a handle, as the registry holds it (NtQueryKey's basic
// information: ADVAPI32 has no call that tells it).
std::u16string key_name(HKEY key) {
  using QueryKey = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<QueryKey>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryKey")));
  // KEY_BASIC_INFORMATION: the last write time, the title index, the name's length in bytes and
  // the name.
  struct {
    LARGE_INTEGER last_write;
    ULONG title_index;
    ULONG name_length;
    wchar_t name[256];
  } basic{};
  ULONG length = 0;
  if (query == nullptr || query(key, 0, &basic, sizeof basic, &length) != 0) {
    return u"";
  }
  return std::u16string(reinterpret_cast<const char16_t*>(basic.name),
                        basic.name_length / sizeof(wchar_t));
}

std::vector<std::u16string> names_opened_utf16(const std::string& path,
                                               const std::vector<std::u16string>& names) {
  // A name the registry holds opens its own key, there being one key a name; only the others
  // are opened to ask whose key they found.
  std::vector<std::u16string> held = subkey_names_utf16(path);
  std::sort(held.begin(), held.end());
  std::vector<std::u16string> opened;
  HKEY parent = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, widen(test_path(path)).c_str(), 0, KEY_READ, &parent) !=
      ERROR_SUCCESS) {
    return std::vector<std::u16string>(names.size());
  }
  for (const std::u16string& name : names) {
    if (std::binary_search(held.begin(), held.end(), name)) {
      opened.push_back(name);
      continue;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, wide(name), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
      opened.emplace_back();
      continue;
    }
    opened.push_back(key_name(key));
    (void)RegCloseKey(key);  // only asked its name
  }
  (void)RegCloseKey(parent);  // only read through
  return opened;
}

bool delete_key(const std::string& path) {
  return RegDeleteKeyA(HKEY_CURRENT_USER, test_path(path).c_str()) == ERROR_SUCCESS;
}

namespace {

// Deletes the subkeys below `key`, the last first. Wine keeps a key's subkeys in one sorted array,
// so taking the last moves nothing, where RegDeleteTree, which takes the first each time, moves
// all the others: the whole plane's 62,323 keys took 15 s to delete that way.
void delete_subkeys_last_first(HKEY key) {
  DWORD count = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (DWORD index = count; index-- > 0;) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      continue;
    }
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_ALL_ACCESS, &child) == ERROR_SUCCESS) {
      delete_subkeys_last_first(child);
      (void)RegCloseKey(child);  // emptied; what is left the tree's deletion below takes
    }
    (void)RegDeleteKeyW(key, name);  // one that stays is left to RegDeleteTreeA
  }
}

}  // namespace

bool delete_tree() {
  HKEY root = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestRoot, 0, KEY_ALL_ACCESS, &root) == ERROR_SUCCESS) {
    delete_subkeys_last_first(root);
    (void)RegCloseKey(root);  // emptied below
  }
  // A tree that is not there is no failure: it is gone either way, which the open below shows.
  (void)RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kTestRoot, 0, KEY_READ, &key);
  if (opened == ERROR_SUCCESS) {
    (void)RegCloseKey(key);  // only opened to look; the tree is still there, which is the answer
    return false;
  }
  return opened == ERROR_FILE_NOT_FOUND;
}

}  // namespace contract
