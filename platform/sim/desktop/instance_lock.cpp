// The desktop simulator's single-instance lock over flock: released by the kernel when the
// process ends, however it ends, so a crashed simulator never blocks the next one. The holder
// removes the file as it lets go, so that a run leaves nothing behind.
#include "platform/sim/desktop/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

namespace {

// Whether the open file is still the one at `path`: a holder that let go removed it, and a lock
// on the removed file would lock out nobody.
bool still_at(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    // Removed while still held, so that no one takes the lock on a file about to go; a start
    // that opened it meanwhile finds it gone and opens the next. Nothing is written to it.
    (void)::unlink(path_.c_str());  // already gone is as good
    (void)::close(fd_);
  }
}

LockResult InstanceLock::acquire(const std::string& path, std::string* error) {
  // A few tries: each lost race is a holder that let go just now, and its file with it.
  for (int attempt = 0; attempt < 8; ++attempt) {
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
    if (still_at(fd, path)) {
      fd_ = fd;
      path_ = path;
      return LockResult::ACQUIRED;
    }
    (void)::close(fd);
  }
  *error = path + ": the lock cannot be taken (its file keeps being removed)";
  return LockResult::FAILED;
}

}  // namespace sim
