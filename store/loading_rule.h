// Which instance's calibration a device's keys yield, over counts only: what each instance does
// to the set taken so far (each value read from its stored form, store/stored_form.h). The
// loader applies it to what the port calls give; the simulated driver to its own reading.
#pragma once

#include <cstddef>

namespace core {

// What an instance whose parameters key holds values does to the set taken so far, by how many
// of the six calibration values it gave, in order, before the first that could not be read.
enum InstanceEffect {
  INSTANCE_REPLACES_SET,  // all six: its set replaces an earlier one, and the walk goes on
  INSTANCE_ENDS_WALK,     // not even the offset: the walk ends and an earlier set stands
  INSTANCE_VOIDS_SET,     // the offset and not all the rest: the walk ends without a set
};
InstanceEffect instance_effect(std::size_t values_read);

}  // namespace core
