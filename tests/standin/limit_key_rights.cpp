// Narrows a registry key and every key below it to the rights a device key may give an
// administrator: reading and setting values, but not full control (no deleting, no creating
// subkeys, no changing the key's access list or owner). The end-to-end runs give the tablet's
// keys these rights under Wine, whose registry checks every open against the key's access list.
//
//   limit-key-rights.exe HKLM\PATH...
#include <aclapi.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kGranted = KEY_READ | KEY_SET_VALUE;

// The keys below first: once a key is narrowed, its access list can no longer be changed.
bool limit(HKEY parent, const char* path, PACL acl) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyExA(parent, path, 0, KEY_ENUMERATE_SUB_KEYS | WRITE_DAC, &key);
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "limit-key-rights: %s cannot be opened (%ld)\n", path, status);
    return false;
  }
  bool whole = true;
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    status = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) {
      break;
    }
    char below[1024];
    std::snprintf(below, sizeof below, "%s\\%s", path, name);
    whole = limit(parent, below, acl) && whole;
  }
  const DWORD set = SetSecurityInfo(key, SE_REGISTRY_KEY,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, acl, nullptr);
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) {
    std::fprintf(stderr, "limit-key-rights: %s keeps its rights (%lu)\n", path, set);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: limit-key-rights.exe HKLM\\PATH...\n");
    return 2;
  }
  // One entry: everyone, the administrators among them, gets reading and setting values.
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
    return 1;
  }
  EXPLICIT_ACCESSA entry = {};
  entry.grfAccessPermissions = kGranted;
  entry.grfAccessMode = SET_ACCESS;
  entry.grfInheritance = NO_INHERITANCE;
  entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
  entry.Trustee.ptstrName = static_cast<LPSTR>(everyone);
  PACL acl = nullptr;
  if (SetEntriesInAclA(1, &entry, nullptr, &acl) != ERROR_SUCCESS) {
    return 1;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const char* path = argv[i];
    if (std::strncmp(path, "HKLM\\", 5) != 0) {
      std::fprintf(stderr, "limit-key-rights: %s is not below HKLM\\\n", path);
      status = 2;
      continue;
    }
    if (!limit(HKEY_LOCAL_MACHINE, path + 5, acl)) {
      status = 1;
    }
  }
  LocalFree(acl);
  FreeSid(everyone);
  return status;
}
