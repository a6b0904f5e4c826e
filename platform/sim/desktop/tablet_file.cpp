// Finding, loading and saving the desktop simulator's registry file.
#include "platform/sim/desktop/tablet_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

std::string system_error(const std::string& path, const char* what) {
  return path + ": " + what + " (" + std::strerror(errno) + ")";
}

// Makes every missing folder of `folder`.
bool make_folders(const std::string& folder, std::string* error) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') {
      continue;
    }
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      *error = system_error(part, "cannot be made");
      return false;
    }
  }
  return true;
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string default_tablet_file(std::string* error) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  std::string folder;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (data_home != nullptr && data_home[0] == '/') {
    folder = data_home;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      *error =
          "neither XDG_DATA_HOME nor HOME names a folder for the registry file; "
          "give one with --registry";
      return std::string();
    }
    folder = std::string(home) + "/.local/share";
  }
  return folder + "/" + kDataFolderName + "/tablet.reg";
}

bool load_tablet_file(Registry& registry, const std::string& path, bool create, std::string* text,
                      std::string* error) {
  registry.clear();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    if (!create) {
      *error = system_error(path, "cannot be read");
      return false;
    }
    install_builtin_tablet(registry);
    *text = export_reg_text(registry);
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !make_folders(path.substr(0, slash), error)) {
      return false;
    }
    return replace_file(path, *text, error);
  }
  RegFileFormat format = RegFileFormat::VERSION5_UTF16;
  if (!import_reg_file(registry, path, error, &format)) {
    return false;
  }
  // Kept in the format it was read in; save_tablet_file reads the format back from this text.
  *text = export_reg_text(registry, format);
  return true;
}

bool save_tablet_file(const Registry& registry, const std::string& path, const std::string& before,
                      bool* saved, std::string* error) {
  const std::string after = export_reg_text(registry, reg_text_format(before));
  *saved = false;
  if (after == before) {
    return true;
  }
  if (!replace_file(path, after, error)) {
    return false;
  }
  *saved = true;
  return true;
}

bool replace_file(const std::string& path, const std::string& text, std::string* error) {
  // Through a symbolic link to the file it names, and with the file's own mode: the file is the
  // user's, only its content is ours to change.
  std::string target = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  struct stat info {};
  const mode_t mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  const std::string temporary = target + ".new-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = system_error(temporary, "cannot be written");
    return false;
  }
  const bool written = ::fchmod(fd, mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    *error = system_error(path, "cannot be written");
    (void)::unlink(temporary.c_str());  // best effort: the old file is still whole either way
    return false;
  }
  return true;
}

}  // namespace sim
