// Starts programs under exact command lines, as a launcher or the shell does: one command line a
// line of FILE, each started COPIES times at once (all made suspended, then resumed together, so
// that no copy is ahead of another by a process start). Waits for every copy and prints a line
// for each as it ends: the line's number, the copy, its exit status and how long it ran after
// the resume.
//
//   launcher [--app PROGRAM] [--copies N] FILE
//
// Without --app the system finds the program in the command line itself (an unquoted path with
// a blank is tried piece by piece); with it the command line's first word may name anything.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxCopies = 32;

int usage() {
  std::fprintf(stderr, "usage: launcher [--app PROGRAM] [--copies N] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* app = nullptr;
  int copies = 1;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
    if (std::strcmp(argv[i], "--app") == 0) {
      app = argv[i + 1];
    } else if (std::strcmp(argv[i], "--copies") == 0) {
      copies = std::atoi(argv[i + 1]);
    } else {
      return usage();
    }
  }
  if (i + 1 != argc || copies < 1 || copies > kMaxCopies) {
    return usage();
  }
  std::FILE* file = std::fopen(argv[i], "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "launcher: %s cannot be read\n", argv[i]);
    return 2;
  }
  char line[2048];
  int number = 0;
  int failures = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    ++number;
    line[std::strcspn(line, "\r\n")] = '\0';
    PROCESS_INFORMATION started[kMaxCopies] = {};
    int count = 0;
    for (; count < copies; ++count) {
      char command_line[sizeof line];
      std::memcpy(command_line, line, sizeof line);  // CreateProcessA may write to it
      STARTUPINFOA startup{};
      startup.cb = sizeof startup;
      if (!CreateProcessA(app, command_line, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                          nullptr, &startup, &started[count])) {
        std::printf("%d %d start-failed %lu\n", number, count + 1,
                    static_cast<unsigned long>(GetLastError()));
        ++failures;
        break;
      }
    }
    const DWORD resumed = GetTickCount();
    for (int c = 0; c < count; ++c) {
      ResumeThread(started[c].hThread);
    }
    // Reported in the order they end, so that the copies that end at once are seen while one
    // still runs.
    HANDLE waiting[kMaxCopies];
    int copy_of[kMaxCopies];
    for (int c = 0; c < count; ++c) {
      waiting[c] = started[c].hProcess;
      copy_of[c] = c;
    }
    for (int left = count; left > 0; --left) {
      const DWORD which =
          WaitForMultipleObjects(static_cast<DWORD>(left), waiting, FALSE, INFINITE);
      if (which >= WAIT_OBJECT_0 + static_cast<DWORD>(left)) {
        std::printf("%d wait-failed %lu\n", number, static_cast<unsigned long>(GetLastError()));
        return 1;
      }
      const int slot = static_cast<int>(which - WAIT_OBJECT_0);
      const int c = copy_of[slot];
      DWORD status = 0;
      GetExitCodeProcess(started[c].hProcess, &status);
      std::printf("%d %d %lu %lu\n", number, c + 1, static_cast<unsigned long>(status),
                  static_cast<unsigned long>(GetTickCount() - resumed));
      std::fflush(stdout);
      CloseHandle(started[c].hThread);
      CloseHandle(started[c].hProcess);
      waiting[slot] = waiting[left - 1];
      copy_of[slot] = copy_of[left - 1];
    }
  }
  std::fclose(file);
  return failures == 0 ? 0 : 1;
}
