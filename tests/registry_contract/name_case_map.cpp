// Which key names of the Basic Multilingual Plane a registry takes for one: built against the
// simulated registry and, for Windows, against the platform's, so that compare_case_maps.sh can
// hold the simulator's case table to the platform's whole table, pair by pair.
//
// Every unit but NUL, the path separator and the surrogates is made a key of its own below one
// key, in the order of the units; a unit the registry takes for one made before it opens that
// key. The output is one line for each such unit: the unit and the one its key was made with,
// "0061 0041", in the order of the units. Exit status 1 when a name opens no key at all.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/registry_contract/contract_fixture.h"

int main() {
  std::vector<std::u16string> names;
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit == u'\\' || (unit >= 0xD800 && unit <= 0xDFFF)) {
      continue;
    }
    names.push_back(std::u16string(1, static_cast<char16_t>(unit)));
  }
  if (!contract::delete_tree() || !contract::create_subkeys_utf16("Plane", names)) {
    std::fprintf(stderr, "name_case_map: the keys could not be made\n");
    return 1;
  }
  const std::vector<std::u16string> opened = contract::names_opened_utf16("Plane", names);
  int status = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const unsigned unit = names[i][0];
    if (opened[i].size() != 1) {
      std::fprintf(stderr, "name_case_map: %04X opens no key of one unit\n", unit);
      status = 1;
    } else if (opened[i][0] != names[i][0]) {
      std::printf("%04X %04X\n", unit, static_cast<unsigned>(opened[i][0]));
    }
  }
  if (!contract::delete_tree()) {
    std::fprintf(stderr, "name_case_map: the keys could not be removed\n");
    status = 1;
  }
  return status;
}
