// The loading rule: which bytes of a stored value make its number, and which instance's set
// stands. The identifier keys are tried in their table's order, the first with a set winning.
#include "store/loading_rule.h"

bool loaded_value(const ParameterValue& value, const std::uint8_t* bytes, std::size_t length,
                  std::int32_t* number) {
  if (value.width == VALUE_16_BIT) {
    if (length < 2 || length > 4) {
      return false;
    }
    *number = static_cast<std::int32_t>(bytes[0] + 256u * bytes[1]);
    return true;
  }
  if (length != 4) {
    return false;
  }
  *number = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                      (static_cast<std::uint32_t>(bytes[3]) << 24));
  return true;
}

InstanceEffect instance_effect(std::size_t values_read) {
  if (values_read >= kCalibrationValueCount) {
    return INSTANCE_REPLACES_SET;
  }
  // Without an offset nothing of the instance was taken; once the offset was, a set broken
  // after it leaves no usable set at all.
  return values_read == 0 ? INSTANCE_ENDS_WALK : INSTANCE_VOIDS_SET;
}
