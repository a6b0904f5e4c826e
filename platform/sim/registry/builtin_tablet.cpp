// The tablet the simulator starts from when no registry file is given: one touch device instance
// holding an identity calibration, and the current user's double-click area.
#include "platform/sim/registry/sim_registry.h"

namespace sim {

const char* const kBuiltinTabletParametersPath =
    "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13\\4&1a2b3c4d&0\\Device Parameters";

void install_builtin_tablet(Registry& registry) {
  const platform::RegKey machine = platform::REG_ROOT_LOCAL_MACHINE;
  // Gain 0 over divisor 100 with offset 1024 maps every normalised sample onto its own pixel.
  // The set-up calls below cannot fail on these well-formed paths; their results carry nothing.
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_X_offset", 1024);
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_X_gain", 0);
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_X_gain_div", 100);
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_Y_offset", 1024);
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_Y_gain", 0);
  (void)registry.set_dword(machine, kBuiltinTabletParametersPath, "VARA_Y_gain_div", 100);
  // The run sets both to "30"; starting from the platform's default shows that it did.
  const platform::RegKey user = platform::REG_ROOT_CURRENT_USER;
  (void)registry.set_string(user, "Control Panel\\Mouse", "DoubleClickHeight", "4");
  (void)registry.set_string(user, "Control Panel\\Mouse", "DoubleClickWidth", "4");
}

}  // namespace sim
