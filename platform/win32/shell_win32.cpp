// The shell port over USER: each function is the one USER call it names. The native window
// procedure turns every message into the neutral form, a mouse message's position and a display
// change's size decoded, and
// hands it to the core's procedure; what the core leaves unhandled goes to DefWindowProcA with the
// same four arguments.
#include <windows.h>

#include "platform/shell.h"
#include "platform/win32/native_handles.h"

namespace platform {

namespace {

// The one class of the process and its core procedure, kept from registration on. Until then, and
// for a class that failed to register, messages take the default handling.
WindowProcedure g_procedure = nullptr;
void* g_context = nullptr;

// A mouse message's client position: x in the low 16 bits of its lParam, y in the high 16 bits,
// each taken as unsigned.
PenPosition pen_position(UINT message, LPARAM lparam) {
  if (!gives_pen_position(message)) {
    return PenPosition{0, 0};
  }
  const auto word = static_cast<DWORD>(lparam);
  return PenPosition{static_cast<std::int32_t>(LOWORD(word)),
                     static_cast<std::int32_t>(HIWORD(word))};
}

// The display-change message's new size: the width in the low 16 bits of its lParam, the height
// in the high 16 bits.
ScreenSize display_size(UINT message, LPARAM lparam) {
  if (message != MSG_DISPLAYCHANGE) {
    return ScreenSize{0, 0};
  }
  const auto word = static_cast<DWORD>(lparam);
  return ScreenSize{static_cast<std::int32_t>(LOWORD(word)),
                    static_cast<std::int32_t>(HIWORD(word))};
}

LRESULT CALLBACK native_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_procedure != nullptr) {
    const WindowMessage neutral{message, wparam, lparam, pen_position(message, lparam),
                                display_size(message, lparam)};
    std::intptr_t result = 0;
    if (g_procedure(g_context, port_window(hwnd), neutral, &result)) {
      return result;
    }
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The instance of the program's own module, the same handle WinMain is given.
HINSTANCE process_instance() {
  return GetModuleHandleA(nullptr);
}

}  // namespace

// What the runtime's start-up code hands WinMain, by its own rule: GetCommandLineA past the
// program's name, which runs to the first blank outside quotes (so "C:\x\a.exe"/reset is all
// name), and past every character up to the space after it. The runtime compares signed bytes,
// so a byte from 0x80 up ends an unquoted name as a blank would; the same here.
const char* shell_command_line() {
  const char* p = GetCommandLineA();
  if (p == nullptr) {
    return "";
  }
  bool quoted = false;
  for (; static_cast<signed char>(*p) > ' ' || (*p != '\0' && quoted); ++p) {
    if (*p == '"') {
      quoted = !quoted;
    }
  }
  while (*p != '\0' && static_cast<signed char>(*p) <= ' ') {
    ++p;
  }
  return p;
}

bool shell_claim_instance(const char* name) {
  // The handle is never closed: the claim lasts as long as the process.
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  const DWORD error = GetLastError();
  if (mutex == nullptr) {
    return error != ERROR_ACCESS_DENIED;
  }
  return error != ERROR_ALREADY_EXISTS;
}

bool shell_instance_held(const char* name) {
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
  if (mutex == nullptr) {
    return GetLastError() == ERROR_ACCESS_DENIED;
  }
  (void)CloseHandle(mutex);  // only looked at: the copy that made it keeps it
  return true;
}

namespace {

MSG to_native(const QueuedMessage& message) {
  MSG native{};
  native.hwnd = native_window(message.window);
  native.message = message.message;
  native.wParam = message.wparam;
  native.lParam = message.lparam;
  native.time = message.time;
  native.pt.x = message.point_x;
  native.pt.y = message.point_y;
  return native;
}

}  // namespace

namespace {

// The session notifications live in the terminal services' library, which older systems lack:
// it is looked up at run time, so that the program starts without it.
constexpr DWORD kNotifyForThisSession = 0;  // NOTIFY_FOR_THIS_SESSION
using RegisterSessionNotification = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSessionNotification = BOOL(WINAPI*)(HWND);

// Loaded on first use and kept for the process: the registration lasts as long as the window.
// The program's one thread loads it, so it needs no guarded static, whose guard would link the
// C++ runtime's exception support into the program (three times its size).
HMODULE g_session_library = nullptr;
bool g_session_library_loaded = false;

// The entry as the plain function pointer the compiler converts to any other without a warning.
using AnyFunction = void (*)();
AnyFunction session_library_entry(const char* name) {
  if (!g_session_library_loaded) {
    g_session_library_loaded = true;
    g_session_library = LoadLibraryA("wtsapi32.dll");
  }
  return g_session_library != nullptr
             ? reinterpret_cast<AnyFunction>(GetProcAddress(g_session_library, name))
             : nullptr;
}

}  // namespace

bool shell_register_session_notification(WindowHandle window) {
  const auto registration = reinterpret_cast<RegisterSessionNotification>(
      session_library_entry("WTSRegisterSessionNotification"));
  return registration != nullptr &&
         registration(native_window(window), kNotifyForThisSession) != FALSE;
}

void shell_unregister_session_notification(WindowHandle window) {
  const auto unregistration = reinterpret_cast<UnregisterSessionNotification>(
      session_library_entry("WTSUnRegisterSessionNotification"));
  if (unregistration != nullptr) {
    // A window that was never registered is refused, and nothing rests on it.
    (void)unregistration(native_window(window));
  }
}

bool shell_window_exists(const char* class_name, const char* title) {
  return FindWindowA(class_name, title) != nullptr;
}

bool shell_register_class(const WindowClassSpec& spec) {
  if (g_procedure != nullptr) {
    return false;  // one class per process: a second would take over the first one's windows
  }
  WNDCLASSEXA native{};
  native.cbSize = sizeof(native);
  native.style = spec.class_style;
  native.lpfnWndProc = native_window_proc;
  native.cbClsExtra = 0;
  native.cbWndExtra = 0;
  native.hInstance = process_instance();
  native.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  native.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  native.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  native.lpszMenuName = nullptr;
  native.lpszClassName = spec.class_name;
  native.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);

  // Stored first: no window of the class exists before the call returns, and a window created
  // afterwards must find its procedure from its very first message.
  g_procedure = spec.procedure;
  g_context = spec.context;
  if (RegisterClassExA(&native) == 0) {
    g_procedure = nullptr;
    g_context = nullptr;
    return false;
  }
  return true;
}

std::int32_t shell_show_cursor(bool show) {
  return ShowCursor(show ? TRUE : FALSE);
}

std::int32_t shell_system_metric(std::int32_t metric) {
  return GetSystemMetrics(metric);
}

WindowHandle shell_create_window(const WindowSpec& spec) {
  const HWND window =
      CreateWindowExA(0, spec.class_name, spec.title, spec.style, spec.x, spec.y, spec.width,
                      spec.height, nullptr, nullptr, process_instance(), nullptr);
  return port_window(window);
}

void shell_show_window(WindowHandle window, std::int32_t show_command) {
  // The result is the window's former visibility, which the system has no use for.
  (void)ShowWindow(native_window(window), show_command);
}

void shell_update_window(WindowHandle window) {
  // A paint that cannot be delivered now comes later from the queue; nothing to act on.
  (void)UpdateWindow(native_window(window));
}

bool shell_get_message(QueuedMessage* message) {
  MSG native{};
  const BOOL got = GetMessageA(&native, nullptr, 0, 0);
  if (got == -1) {
    // The queue itself failed. Asking again would fail again and spin, so the loop ends here as
    // if the quit message had come, with the system's one exit code.
    *message = QueuedMessage{nullptr, MSG_QUIT, 0, 0, 0, 0, 0};
    return false;
  }
  *message = QueuedMessage{port_window(native.hwnd),
                           native.message,
                           native.wParam,
                           native.lParam,
                           static_cast<std::uint32_t>(native.time),
                           native.pt.x,
                           native.pt.y};
  return got != 0;
}

void shell_translate_message(const QueuedMessage& message) {
  const MSG native = to_native(message);
  // Whether a character message was made is of no interest: the loop dispatches either way.
  (void)TranslateMessage(&native);
}

void shell_dispatch_message(const QueuedMessage& message) {
  const MSG native = to_native(message);
  // The window procedure's result goes back to no one for a queued message.
  (void)DispatchMessageA(&native);
}

void shell_post_quit(std::int32_t exit_code) {
  PostQuitMessage(exit_code);
}

void shell_invalidate(WindowHandle window, bool erase) {
  // Fails only for a window that is gone, and then there is nothing to paint.
  (void)InvalidateRect(native_window(window), nullptr, erase ? TRUE : FALSE);
}

std::uintptr_t shell_set_timer(WindowHandle window, std::uintptr_t id, std::uint32_t period_ms) {
  return SetTimer(native_window(window), id, period_ms, nullptr);
}

bool shell_kill_timer(WindowHandle window, std::uintptr_t id) {
  return KillTimer(native_window(window), id) != FALSE;
}

std::int32_t shell_message_box(WindowHandle owner, const char* text, const char* title,
                               std::uint32_t style) {
  return MessageBoxA(native_window(owner), text, title, style);
}

}  // namespace platform
