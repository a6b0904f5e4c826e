// A window program of the same runtime as touch-calibrate.exe that writes down, for the command
// line it was started with, what the runtime handed WinMain, what the shell port makes of
// GetCommandLineA, and how the program reads the arguments. Appends one line to the file named
// by TC_PROBE_LOG: the two texts in brackets and the kind, tab-separated.
#include <windows.h>

#include <cstring>

#include "app/program_arguments.h"
#include "platform/shell.h"

namespace {

const char* kind_name(core::ArgumentsKind kind) {
  switch (kind) {
    case core::ARGUMENTS_NONE:
      return "none";
    case core::ARGUMENTS_RESET:
      return "reset";
    case core::ARGUMENTS_USAGE:
      return "usage";
  }
  return "?";
}

void append(char* line, std::size_t capacity, const char* part) {
  const std::size_t length = std::strlen(line);
  std::strncat(line, part, capacity - length - 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  char path[MAX_PATH];
  if (GetEnvironmentVariableA("TC_PROBE_LOG", path, sizeof path) == 0) {
    return 2;
  }
  const char* port_line = platform::shell_command_line();
  const core::ProgramArguments arguments = core::parse_program_arguments(port_line);
  char line[2048] = "";
  append(line, sizeof line, "[");
  append(line, sizeof line, command_line);
  append(line, sizeof line, "]\t[");
  append(line, sizeof line, port_line);
  append(line, sizeof line, "]\t");
  append(line, sizeof line, kind_name(arguments.kind));
  append(line, sizeof line, "\n");
  const HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return 3;
  }
  DWORD written = 0;
  const BOOL ok = WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  CloseHandle(file);
  return ok ? 0 : 4;
}
