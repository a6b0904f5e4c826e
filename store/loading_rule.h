// How a calibration is taken from what the device keys hold, over bytes and counts only: the
// number one value's bytes carry, and what each instance does to the set taken so far. The
// loader applies it to what the port calls give; the simulated driver to its own reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/registry_layout.h"

// The number `value`'s stored bytes carry as loaded. A 16-bit value: bytes 0 and 1 of the 2 to 4
// bytes held (a shorter value carries no such number, a longer one is not the layout's). A
// 32-bit value: the whole pattern of its 4 bytes. False, with `*number` untouched, for any other
// length.
bool loaded_value(const ParameterValue& value, const std::uint8_t* bytes, std::size_t length,
                  std::int32_t* number);

// What an instance whose parameters key holds values does to the set taken so far, by how many
// of the six calibration values it gave, in order, before the first that could not be read.
enum InstanceEffect {
  INSTANCE_REPLACES_SET,  // all six: its set replaces an earlier one, and the walk goes on
  INSTANCE_ENDS_WALK,     // not even the offset: the walk ends and an earlier set stands
  INSTANCE_VOIDS_SET,     // the offset and not all the rest: the walk ends without a set
};
InstanceEffect instance_effect(std::size_t values_read);
