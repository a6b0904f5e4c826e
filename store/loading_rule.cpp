// The loading rule: which instance's set stands. The identifier keys are tried in their table's
// order, the first with a set winning.
#include "store/loading_rule.h"

#include "store/registry_layout.h"

namespace core {

InstanceEffect instance_effect(std::size_t values_read) {
  if (values_read >= kCalibrationValueCount) {
    return INSTANCE_REPLACES_SET;
  }
  // Without an offset nothing of the instance was taken; once the offset was, a set broken
  // after it leaves no usable set at all.
  return values_read == 0 ? INSTANCE_ENDS_WALK : INSTANCE_VOIDS_SET;
}

}  // namespace core
