// The walk over the instance keys of one identifier key that device discovery and the
// write-back share: which instances are visited, which are passed over, and when the walk ends.
#pragma once

#include <cstdint>

#include "platform/registry.h"

namespace core {

// What the walk does with a parameters key that holds values.
class InstanceVisitor {
 public:
  // `parameters_key` is open with the walk's access and closed by the walk afterwards. False
  // ends the walk.
  virtual bool visit(platform::RegKey parameters_key) = 0;

 protected:
  ~InstanceVisitor() = default;
};

enum WalkResult {
  WALK_UNREADABLE,    // the identifier key's information could not be read
  WALK_NO_INSTANCES,  // the identifier key has no subkeys
  WALK_COMPLETED,     // every instance was looked at
  WALK_ENDED,         // a parameters key's information could not be read, or the visitor ended it
};

struct WalkReport {
  WalkResult result;
  // Instances that exist but could not be looked at this time: a name that cannot be enumerated,
  // or a parameters key that is there but would not open.
  std::uint32_t passed_over;
  // Instances whose parameters key path is too long for its buffer: no walk ever reaches them,
  // so discovery never loaded one and the write-back owes them nothing.
  std::uint32_t never_reachable;
};

// Walks the instances under the open `id_key` (`id_path` below HKEY_LOCAL_MACHINE), opening each
// parameters key by its full path with `access` and visiting those that hold values.
WalkReport walk_instances(platform::RegKey id_key, const char* id_path, std::uint32_t access,
                          InstanceVisitor& visitor);

}  // namespace core
