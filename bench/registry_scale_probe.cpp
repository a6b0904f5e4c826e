// The simulated registry at scale, for callgrind to count per item
// (bench/callgrind-registry-scale): a `.reg` text of N values in one key loaded, each value then
// looked up through the port, and N subkeys of one key enumerated by index through the port, as the
// instance walk does.
//
//   registry-scale-probe values|subkeys N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "platform/sim/registry/sim_registry.h"

namespace {

constexpr char kKey[] = "Software\\Scale";

std::string value_name(unsigned long i) {
  char name[32];
  std::snprintf(name, sizeof name, "Value %06lu", i);
  return name;
}

// The measured parts, each its own function for callgrind's --toggle-collect.
__attribute__((noinline)) bool load_text(const std::string& text) {
  std::string error;
  const bool loaded = sim::import_reg_text(sim::registry(), text, "scale.reg", &error);
  if (!loaded) {
    std::fprintf(stderr, "registry-scale-probe: %s\n", error.c_str());
  }
  return loaded;
}

__attribute__((noinline)) unsigned long look_up_values(platform::RegKey key, unsigned long count) {
  unsigned long found = 0;
  for (unsigned long i = 0; i < count; ++i) {
    std::uint8_t data[4];
    std::uint32_t length = sizeof data;
    found += platform::reg_query_value(key, value_name(i).c_str(), nullptr, data, &length) ==
             platform::REG_OK;
  }
  return found;
}

__attribute__((noinline)) unsigned long enumerate_subkeys(platform::RegKey key,
                                                          unsigned long count) {
  unsigned long found = 0;
  for (unsigned long i = 0; i < count; ++i) {
    char name[64];
    std::uint32_t length = sizeof name;
    found += platform::reg_enum_key(key, static_cast<std::uint32_t>(i), name, &length) ==
             platform::REG_OK;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const bool values = argc == 3 && std::strcmp(argv[1], "values") == 0;
  const bool subkeys = argc == 3 && std::strcmp(argv[1], "subkeys") == 0;
  const unsigned long count = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
  if ((!values && !subkeys) || count == 0) {
    std::fprintf(stderr, "usage: registry-scale-probe values|subkeys N\n");
    return 2;
  }
  std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Scale]\r\n";
  for (unsigned long i = 0; i < count; ++i) {
    if (values) {
      text += "\"" + value_name(i) + "\"=dword:00000001\r\n";
    } else {
      text += "\r\n[HKEY_CURRENT_USER\\Software\\Scale\\" + value_name(i) + "]\r\n";
    }
  }
  if (!load_text(text)) {
    return 1;
  }
  platform::RegKey key = 0;
  if (platform::reg_open_key(
          platform::REG_ROOT_CURRENT_USER, kKey, 0,
          platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_ENUMERATE_SUB_KEYS,
          &key) != platform::REG_OK) {
    return 1;
  }
  const unsigned long found = values ? look_up_values(key, count) : enumerate_subkeys(key, count);
  (void)platform::reg_close_key(key);
  std::printf("items: %lu\nfound: %lu\n", count, found);
  return found == count ? 0 : 1;
}
