// One desktop simulator at a time: a lock file in the user's runtime folder, held with flock for
// the life of the process and removed as it ends, so that a second start sees the first as the
// tablet sees a running calibrator.
#pragma once

#include <string>

namespace sim {

// $XDG_RUNTIME_DIR/touch-calibrate-sim.lock, else touch-calibrate-sim-<uid>.lock in $TMPDIR, or
// in /tmp when TMPDIR is not set (either folder taken only when it is an absolute path).
std::string instance_lock_path();

enum class LockResult {
  ACQUIRED,
  HELD,    // another process holds it
  FAILED,  // the lock file cannot be opened (see the error)
};

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Removes the lock file and releases the lock by closing it.
  ~InstanceLock();

  LockResult acquire(const std::string& path, std::string* error);

 private:
  int fd_ = -1;
  std::string path_;  // the file held, removed on release
};

}  // namespace sim
