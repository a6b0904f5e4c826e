// Fuzz target: the .reg reader. Whatever the bytes, it never crashes; a refused file leaves the
// registry empty and says where and why; an accepted one exports to text that imports back to
// the same registry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sim/registry/sim_registry.h"
#include "tests/reliability/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sim::Registry first;
  static sim::Registry second;
  first.clear();
  second.clear();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!sim::import_reg_text(first, bytes, "fuzz.reg", &error)) {
    FUZZ_REQUIRE(error.compare(0, 9, "fuzz.reg:") == 0, "a refusal names the file");
    FUZZ_REQUIRE(error.size() > 9 && error.find('\n') == std::string::npos,
                 "a refusal says what is wrong on one line");
    FUZZ_REQUIRE(first.subkeys(platform::REG_ROOT_LOCAL_MACHINE, "").empty() &&
                     first.subkeys(platform::REG_ROOT_CURRENT_USER, "").empty(),
                 "a refused file loads nothing");
    return 0;
  }
  const std::string exported = sim::export_reg_text(first);
  std::string again_error;
  if (!sim::import_reg_text(second, exported, "exported.reg", &again_error)) {
    std::fprintf(stderr, "%s\n--- export:\n%s\n", again_error.c_str(), exported.c_str());
  }
  second.clear();
  FUZZ_REQUIRE(sim::import_reg_text(second, exported, "exported.reg", &again_error),
               "the export of an accepted file is accepted");
  FUZZ_REQUIRE(sim::export_reg_text(second) == exported, "export and import round-trip");
  return 0;
}
