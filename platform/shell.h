// The shell port: the window, its message queue, the timer, message boxes and the quit request.
// The core sees only these plain types; platform/win32 maps each call onto the one USER call of
// the same name, platform/sim onto the simulated tablet. Numeric values that cross the platform
// boundary (messages, styles, answers, metrics) carry the Win32 values.
#pragma once

#include <cstdint>

namespace platform {

// An opaque window handle; the adapter alone knows what it points at.
struct WindowTag;
using WindowHandle = WindowTag*;

// Message identifiers the system handles or relies on, with their Win32 values.
enum MessageId : std::uint32_t {
  MSG_CREATE = 0x0001,
  MSG_DESTROY = 0x0002,
  MSG_PAINT = 0x000F,
  MSG_CLOSE = 0x0010,
  MSG_QUERYENDSESSION = 0x0011,
  MSG_QUIT = 0x0012,
  MSG_ERASEBKGND = 0x0014,
  MSG_ENDSESSION = 0x0016,
  MSG_ACTIVATEAPP = 0x001C,
  MSG_CANCELMODE = 0x001F,
  MSG_DISPLAYCHANGE = 0x007E,
  MSG_KEYDOWN = 0x0100,
  MSG_KEYUP = 0x0101,
  MSG_CHAR = 0x0102,
  MSG_SYSCOMMAND = 0x0112,
  MSG_TIMER = 0x0113,
  MSG_MOUSEMOVE = 0x0200,
  MSG_LBUTTONDOWN = 0x0201,
  MSG_LBUTTONUP = 0x0202,
  MSG_LBUTTONDBLCLK = 0x0203,
  MSG_RBUTTONDOWN = 0x0204,
  MSG_RBUTTONUP = 0x0205,
  MSG_CAPTURECHANGED = 0x0215,
  MSG_POWERBROADCAST = 0x0218,
  MSG_WTSSESSION_CHANGE = 0x02B1,
  MSG_TABLET_QUERYSYSTEMGESTURESTATUS = 0x02CC,
};

// The session-change message's events (wParam) that take the session from the user: the
// console disconnected (another user switched in), a remote terminal disconnected, a log-off, a
// lock (WTS_CONSOLE_DISCONNECT, WTS_REMOTE_DISCONNECT, WTS_SESSION_LOGOFF, WTS_SESSION_LOCK).
constexpr std::uintptr_t SESSION_CONSOLE_DISCONNECT = 0x2;
constexpr std::uintptr_t SESSION_REMOTE_DISCONNECT = 0x4;
constexpr std::uintptr_t SESSION_LOGOFF = 0x6;
constexpr std::uintptr_t SESSION_LOCK = 0x7;
constexpr std::uintptr_t SESSION_UNLOCK = 0x8;

// The power message's event (wParam) for a suspend (PBT_APMSUSPEND), and what a window that
// handles a power event answers (TRUE).
constexpr std::uintptr_t POWER_SUSPEND = 0x4;
constexpr std::intptr_t POWER_HANDLED = 1;

// The system command in a system-command message's wParam (its four low bits are the system's),
// and the commands that start the screen saver and switch the monitor off.
constexpr std::uintptr_t SYSCOMMAND_MASK = 0xFFF0;
constexpr std::uintptr_t SYSCOMMAND_SCREENSAVE = 0xF140;
constexpr std::uintptr_t SYSCOMMAND_MONITORPOWER = 0xF170;

// The answer to the tablet's gesture query that turns off the gestures a pen service would make
// of a calibration touch: press-and-hold (a right click), the tap and barrel feedback, flicks and
// their keys (TABLET_DISABLE_PRESSANDHOLD, _PENTAPFEEDBACK, _PENBARRELFEEDBACK, _FLICKS,
// _SMOOTHSCROLLING, _FLICKFALLBACKKEYS).
constexpr std::intptr_t GESTURES_DISABLED =
    0x00000001 | 0x00000008 | 0x00000010 | 0x00010000 | 0x00080000 | 0x00100000;

// Virtual-key code of the Escape key, and the character TranslateMessage makes of it.
constexpr std::uint32_t VKEY_ESCAPE = 0x1B;
constexpr std::uint32_t CHAR_ESCAPE = 27;

// The end-session messages' lParam bit for a user logging off (ENDSESSION_LOGOFF); 0 means the
// system shuts down or restarts.
constexpr std::intptr_t END_SESSION_LOGOFF = static_cast<std::intptr_t>(0x80000000u);

// Where the pen is in the window's client area, as a mouse message gives it: the platform
// carries each coordinate in 16 bits, handed out unsigned, from 0 to 65535 (a position left of or
// above the window arrives as a large one).
struct PenPosition {
  std::int32_t x;
  std::int32_t y;
};

// The messages that give the pen's position: the mouse's moves and its buttons' presses,
// releases and double clicks (WM_MOUSEMOVE to WM_MBUTTONDBLCLK).
constexpr bool gives_pen_position(std::uint32_t message) {
  return message >= MSG_MOUSEMOVE && message <= 0x0209;
}

// The screen's new size in pixels as the display-change message gives it: the platform carries
// each side in 16 bits, unsigned.
struct ScreenSize {
  std::int32_t width;
  std::int32_t height;
};

// One message as the window procedure receives it, neutral of the platform. The adapter decodes
// a mouse message's position into `pen` (0, 0 for any other message) and the display-change
// message's size into `display` (0, 0 for any other); the core never reads a position or a size
// from `lparam`.
struct WindowMessage {
  std::uint32_t message;
  std::uintptr_t wparam;
  std::intptr_t lparam;
  PenPosition pen;
  ScreenSize display;
};

// One message as the message loop retrieves it (the fields of the platform's queued message).
struct QueuedMessage {
  WindowHandle window;
  std::uint32_t message;
  std::uintptr_t wparam;
  std::intptr_t lparam;
  std::uint32_t time;
  std::int32_t point_x;
  std::int32_t point_y;
};

// The core's window procedure. Returns true when it handled the message (its result is then
// *result); false sends the message to the platform's default procedure.
using WindowProcedure = bool (*)(void* context, WindowHandle window, const WindowMessage& message,
                                 std::intptr_t* result);

// Class styles, window styles, show commands and system metrics, with their Win32 values.
constexpr std::uint32_t CLASS_STYLE_VREDRAW = 0x0001;
constexpr std::uint32_t CLASS_STYLE_HREDRAW = 0x0002;
constexpr std::uint32_t WINDOW_STYLE_POPUP = 0x80000000u;
constexpr std::uint32_t WINDOW_STYLE_MAXIMIZE = 0x01000000u;
constexpr std::int32_t SHOW_MAXIMIZED = 3;
constexpr std::int32_t SHOW_DEFAULT = 10;
constexpr std::int32_t METRIC_SCREEN_WIDTH = 0;   // SM_CXSCREEN
constexpr std::int32_t METRIC_SCREEN_HEIGHT = 1;  // SM_CYSCREEN
constexpr std::int32_t METRIC_SWAP_BUTTON = 23;   // SM_SWAPBUTTON: nonzero when swapped

// Message box styles and answers.
constexpr std::uint32_t BOX_OK = 0x0000;
constexpr std::uint32_t BOX_OK_CANCEL = 0x0001;
constexpr std::uint32_t BOX_DEFAULT_BUTTON_2 = 0x0100;
constexpr std::int32_t ANSWER_OK = 1;
constexpr std::int32_t ANSWER_CANCEL = 2;

// The window class. The adapter registers its own native procedure, which turns each native
// message into a WindowMessage and calls `procedure` with `context`. Icon, small icon and cursor
// are the system's stock application icon and arrow; the background is the white stock brush.
struct WindowClassSpec {
  const char* class_name;
  std::uint32_t class_style;
  WindowProcedure procedure;
  void* context;
};

struct WindowSpec {
  const char* class_name;
  const char* title;
  std::uint32_t style;
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
};

// The program's arguments as one line, without the program's own name and the blanks after it
// (what the runtime hands WinMain as its command line); never null, empty without arguments.
const char* shell_command_line();
// CreateMutexA(NULL, FALSE, name), the mutex kept until the process ends: true when this process
// made it, false when it existed already (ERROR_ALREADY_EXISTS) or belongs to a copy of another
// user that this one may not open (ERROR_ACCESS_DENIED). Any other failure answers true: nothing
// then says another copy runs, and the window test after it still holds.
bool shell_claim_instance(const char* name);
// OpenMutexA(SYNCHRONIZE, FALSE, name), closed at once: true when another copy holds the named
// object (it opened, or belongs to a copy of another user that this one may not open), without
// claiming it.
bool shell_instance_held(const char* name);
// WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION), looked up in the system's
// library at run time: false where the platform has no session notifications (the program then
// goes on without them) or refuses the window.
bool shell_register_session_notification(WindowHandle window);
// WTSUnRegisterSessionNotification(window), for a window registered above.
void shell_unregister_session_notification(WindowHandle window);
// FindWindowA(class_name, title) != NULL.
bool shell_window_exists(const char* class_name, const char* title);
// RegisterClassExA; false when the class could not be registered.
bool shell_register_class(const WindowClassSpec& spec);
// ShowCursor(show); returns the new display count.
std::int32_t shell_show_cursor(bool show);
// GetSystemMetrics(metric).
std::int32_t shell_system_metric(std::int32_t metric);
// CreateWindowExA with no extended style, parent, menu or creation parameter. The creation
// message reaches the class's procedure inside this call. Null when no window was created.
WindowHandle shell_create_window(const WindowSpec& spec);
// ShowWindow(window, show_command).
void shell_show_window(WindowHandle window, std::int32_t show_command);
// UpdateWindow: a pending paint is delivered at once.
void shell_update_window(WindowHandle window);
// GetMessageA(message, NULL, 0, 0) != 0: false once the quit message is retrieved, whose
// wparam then holds the exit code. A failed retrieval (-1) also ends the loop, as a quit with
// exit code 0, so the loop never spins on a message that was not filled.
bool shell_get_message(QueuedMessage* message);
// TranslateMessage: a key press becomes a character message.
void shell_translate_message(const QueuedMessage& message);
// DispatchMessageA.
void shell_dispatch_message(const QueuedMessage& message);
// PostQuitMessage(exit_code).
void shell_post_quit(std::int32_t exit_code);
// InvalidateRect(window, NULL, erase): the whole client area.
void shell_invalidate(WindowHandle window, bool erase);
// SetTimer(window, id, period_ms, NULL) and KillTimer(window, id); results as the platform's.
std::uintptr_t shell_set_timer(WindowHandle window, std::uintptr_t id, std::uint32_t period_ms);
bool shell_kill_timer(WindowHandle window, std::uintptr_t id);
// MessageBoxA(owner, text, title, style): modal; returns the answer.
std::int32_t shell_message_box(WindowHandle owner, const char* text, const char* title,
                               std::uint32_t style);

}  // namespace platform
