// The desktop simulator's single-instance lock over flock: released by the kernel when the
// process ends, however it ends, so a crashed simulator never blocks the next one.
#include "platform/sim/desktop/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sim {

std::string instance_lock_path() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    return std::string(runtime) + "/touch-calibrate-sim.lock";
  }
  // Without a runtime folder, the user's temporary folder: a session (or a test) that set
  // TMPDIR keeps its lock to itself.
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder + "/touch-calibrate-sim-" + std::to_string(::getuid()) + ".lock";
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    (void)::close(fd_);  // closing drops the lock; nothing is written to the file
  }
}

LockResult InstanceLock::acquire(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = path + ": the lock file cannot be opened (" + std::strerror(errno) + ")";
    return LockResult::FAILED;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    (void)::close(fd);  // ours only; the holder keeps its lock
    if (why == EWOULDBLOCK) {
      return LockResult::HELD;
    }
    *error = path + ": the lock cannot be taken (" + std::strerror(why) + ")";
    return LockResult::FAILED;
  }
  fd_ = fd;
  return LockResult::ACQUIRED;
}

}  // namespace sim
