// The simulated window: class registration, creation, showing, invalidation, destruction, the
// paint bracket the canvas calls, and the default procedure for what the program leaves
// unhandled.
#include <algorithm>
#include <cstdint>

#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/screen/paint_hook.h"
#include "platform/sim/shell/shell_state.h"
#include "platform/sim/shell/sim_window.h"

namespace sim {

namespace {

constexpr std::uint32_t kStyleVisible = 0x10000000u;  // WS_VISIBLE
constexpr std::int32_t kShowHide = 0;                 // SW_HIDE
constexpr std::intptr_t kCreationRefused = -1;        // what a creation handler returns to refuse
constexpr std::intptr_t kSessionId = 1;           // the user's session, as session events name it
constexpr std::intptr_t kOtherThreadId = 0x0ACE;  // another program's thread
constexpr std::uintptr_t kBitsPerPixel = 32;      // the display's depth after a change

// What DefWindowProcA does with the messages the system relies on.
std::intptr_t default_procedure(platform::WindowHandle window, std::uint32_t message) {
  ShellState& s = shell_state();
  switch (message) {
    case platform::MSG_ERASEBKGND:
      // The class background is the white stock brush, over the whole update region being
      // painted: the erase of any one invalidation erases all that the paint takes in.
      screen().fill(s.paint_area.left, s.paint_area.top, s.paint_area.right, s.paint_area.bottom,
                    kWhite);
      return 1;  // erased
    case platform::MSG_CLOSE:
      destroy_window(window);
      return 0;
    case platform::MSG_QUERYENDSESSION:
      return 1;  // the session may end
    case platform::MSG_PAINT:
      // An unhandled paint is validated (and erased if asked), or it would come back forever.
      window_begin_paint(window);
      window_end_paint(window);
      return 0;
    default:
      return 0;
  }
}

// The client area, in client coordinates.
ScreenRect client_area() {
  const WindowRecord& record = shell_state().record;
  return {0, 0, record.width, record.height};
}

// InvalidateRect's part: the area, cut to the client area, joins the update region, whose
// bounding rectangle is kept; an area that leaves nothing of the client area changes nothing, and
// erase once asked stays asked until the paint.
void add_to_update_region(platform::WindowTag& window, const ScreenRect& area, bool erase) {
  const ScreenRect client = client_area();
  const ScreenRect cut{std::max(area.left, client.left), std::max(area.top, client.top),
                       std::min(area.right, client.right), std::min(area.bottom, client.bottom)};
  if (cut.left >= cut.right || cut.top >= cut.bottom) {
    return;
  }
  if (!window.invalid) {
    window.update = cut;
  } else {
    window.update = {std::min(window.update.left, cut.left), std::min(window.update.top, cut.top),
                     std::max(window.update.right, cut.right),
                     std::max(window.update.bottom, cut.bottom)};
  }
  window.invalid = true;
  window.erase_pending = window.erase_pending || erase;
}

// The same for the whole client area, which holds every area already in the update region and
// so becomes the region: no cutting and no bounding.
void invalidate_client_area(platform::WindowTag& window, bool erase) {
  const ScreenRect client = client_area();
  if (client.right <= 0 || client.bottom <= 0) {
    return;  // no client area
  }
  window.update = client;
  window.invalid = true;
  window.erase_pending = window.erase_pending || erase;
}

// The system's own invalidation (first show, uncovering): the whole client area, with erase.
void invalidate_by_system(platform::WindowTag& window) {
  invalidate_client_area(window, true);
}

}  // namespace

std::intptr_t send_message(platform::WindowHandle window, std::uint32_t message,
                           std::uintptr_t wparam, std::intptr_t lparam, platform::PenPosition pen,
                           platform::ScreenSize display) {
  ShellState& s = shell_state();
  if (window != &s.window || !s.window.alive) {
    return 0;  // no window, or one that is gone
  }
  const platform::WindowMessage delivered{message, wparam, lparam, pen, display};
  std::intptr_t result = 0;
  if (s.window_class.procedure != nullptr &&
      s.window_class.procedure(s.window_class.context, window, delivered, &result)) {
    return result;
  }
  return default_procedure(window, message);
}

void destroy_window(platform::WindowHandle window) {
  ShellState& s = shell_state();
  if (window == nullptr || window != live_window()) {
    return;
  }
  (void)send_message(window, platform::MSG_DESTROY, 0, 0);
  drop_timers();
  s.session_notifications = false;   // they go with the window
  s.window = platform::WindowTag{};  // not alive, not visible, nothing left to paint
  s.record.alive = false;
  s.record.visible = false;
}

ScreenRect window_begin_paint(platform::WindowHandle window) {
  ShellState& s = shell_state();
  if (window == nullptr || window != live_window()) {
    return kUnclipped;
  }
  ++s.paints_begun;
  const bool erase = s.window.erase_pending;
  // A paint with nothing invalid (one sent past the queue) is clipped to nothing.
  const ScreenRect update = s.window.invalid ? s.window.update : ScreenRect{0, 0, 0, 0};
  s.paint_area = {s.record.x + update.left, s.record.y + update.top, s.record.x + update.right,
                  s.record.y + update.bottom};
  s.window.invalid = false;
  s.window.erase_pending = false;
  if (erase) {
    (void)send_message(window, platform::MSG_ERASEBKGND, 0, 0);  // the result only says erased
  }
  return s.paint_area;
}

void window_end_paint(platform::WindowHandle window) {
  if (window != nullptr && window == live_window()) {
    ++shell_state().paints_ended;
  }
}

}  // namespace sim

namespace platform {

bool shell_register_class(const WindowClassSpec& spec) {
  sim::ShellState& s = sim::shell_state();
  if (s.registration_fails || spec.class_name == nullptr || spec.procedure == nullptr) {
    return false;
  }
  if (s.window_class.registered && sim::names_match(s.window_class.class_name, spec.class_name)) {
    return false;  // the class already exists
  }
  s.window_class.registered = true;
  s.window_class.class_name = spec.class_name;
  s.window_class.class_style = spec.class_style;
  s.window_class.procedure = spec.procedure;
  s.window_class.context = spec.context;
  return true;
}

WindowHandle shell_create_window(const WindowSpec& spec) {
  sim::ShellState& s = sim::shell_state();
  // The simulated desktop holds the program's one window.
  if (s.creation_fails || s.window.alive || !s.window_class.registered ||
      !sim::names_match(s.window_class.class_name, spec.class_name)) {
    return nullptr;
  }
  s.record.created = true;
  s.record.alive = true;
  s.record.visible = false;
  s.record.class_name = spec.class_name;
  s.record.title = spec.title != nullptr ? spec.title : "";
  s.record.style = spec.style;
  s.record.x = spec.x;
  s.record.y = spec.y;
  s.record.width = spec.width;
  s.record.height = spec.height;
  s.window = WindowTag{};
  s.window.alive = true;

  WindowHandle window = &s.window;
  // From here on the canvas brackets its paints with this window's BeginPaint and EndPaint.
  sim::set_window_paint_hook({sim::window_begin_paint, sim::window_end_paint});
  if (sim::send_message(window, MSG_CREATE, 0, 0) == sim::kCreationRefused) {
    sim::destroy_window(window);
    s.record.created = false;
    return nullptr;
  }
  if ((spec.style & sim::kStyleVisible) != 0 && s.window.alive) {
    s.window.visible = s.record.visible = true;
    sim::invalidate_by_system(s.window);
  }
  return s.window.alive ? window : nullptr;
}

void shell_show_window(WindowHandle window, std::int32_t show_command) {
  sim::ShellState& s = sim::shell_state();
  if (window == nullptr || window != sim::live_window()) {
    return;
  }
  s.record.show_command = show_command;
  if (show_command == sim::kShowHide) {
    s.window.visible = s.record.visible = false;
  } else if (!s.window.visible) {
    s.window.visible = s.record.visible = true;
    sim::invalidate_by_system(s.window);  // appearing on the screen is the system's invalidation
  }
}

void shell_update_window(WindowHandle window) {
  sim::ShellState& s = sim::shell_state();
  if (window != nullptr && window == sim::live_window() && s.window.visible && s.window.invalid) {
    (void)sim::send_message(window, MSG_PAINT, 0, 0);  // sent at once, past the queue
  }
}

bool shell_register_session_notification(WindowHandle window) {
  sim::ShellState& s = sim::shell_state();
  if (s.no_session_notifications || window == nullptr || window != sim::live_window()) {
    return false;
  }
  s.session_notifications = true;
  return true;
}

void shell_unregister_session_notification(WindowHandle window) {
  sim::ShellState& s = sim::shell_state();
  if (window != nullptr && window == sim::live_window()) {
    s.session_notifications = false;
  }
}

void shell_invalidate(WindowHandle window, bool erase) {
  sim::ShellState& s = sim::shell_state();
  if (window == nullptr || window != sim::live_window()) {
    return;
  }
  sim::invalidate_client_area(s.window, erase);
}

}  // namespace platform

namespace sim {

void inject_expose_window() {
  ShellState& s = shell_state();
  if (s.window.alive && s.window.visible) {
    invalidate_by_system(s.window);
  }
}

void inject_invalidate(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       bool erase) {
  ShellState& s = shell_state();
  if (s.window.alive && width > 0 && height > 0) {
    // The far edges are computed wide, so that a rectangle reaching past the last coordinate
    // is cut to the client area rather than wrapped.
    const auto far_edge = [](std::int32_t from, std::int32_t extent) {
      return static_cast<std::int32_t>(
          std::min<std::int64_t>(std::int64_t{from} + extent, INT32_MAX));
    };
    add_to_update_region(s.window, {x, y, far_edge(x, width), far_edge(y, height)}, erase);
  }
}

void inject_end_session() {
  const platform::WindowHandle window = live_window();
  if (window == nullptr) {
    return;
  }
  // The question first; the answer goes back to the window as the second message's wParam. The
  // platform may end the process any time after that returns; the simulated one lets the program
  // run on, so that a run shows what it leaves for its message loop as well.
  const std::intptr_t may_end =
      send_message(window, platform::MSG_QUERYENDSESSION, 0, platform::END_SESSION_LOGOFF);
  (void)send_message(window, platform::MSG_ENDSESSION, may_end != 0 ? 1 : 0,
                     platform::END_SESSION_LOGOFF);
}

void inject_session_change(std::uintptr_t event) {
  const platform::WindowHandle window = live_window();
  if (window != nullptr && shell_state().session_notifications) {
    (void)send_message(window, platform::MSG_WTSSESSION_CHANGE, event, kSessionId);
  }
}

std::intptr_t inject_suspend() {
  const platform::WindowHandle window = live_window();
  return window != nullptr
             ? send_message(window, platform::MSG_POWERBROADCAST, platform::POWER_SUSPEND, 0)
             : 0;
}

void inject_deactivate() {
  if (live_window() != nullptr) {
    // lParam names the thread of the window coming to the front: another program's.
    (void)send_message(live_window(), platform::MSG_ACTIVATEAPP, 0, kOtherThreadId);
  }
}

void inject_display_change(std::int32_t width, std::int32_t height) {
  if (live_window() != nullptr) {
    // Each side in the 16 bits the platform carries it in, unsigned.
    const platform::ScreenSize size{static_cast<std::int32_t>(width & 0xFFFF),
                                    static_cast<std::int32_t>(height & 0xFFFF)};
    (void)send_message(live_window(), platform::MSG_DISPLAYCHANGE, kBitsPerPixel, 0,
                       platform::PenPosition{0, 0}, size);
  }
}

void inject_cancel_mode() {
  if (live_window() != nullptr) {
    (void)send_message(live_window(), platform::MSG_CANCELMODE, 0, 0);
  }
}

std::intptr_t inject_gesture_query(std::int32_t x, std::int32_t y) {
  if (live_window() == nullptr) {
    return 0;
  }
  const auto point = static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                                ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
  return send_message(live_window(), platform::MSG_TABLET_QUERYSYSTEMGESTURESTATUS, 0, point);
}

bool inject_system_command(std::uintptr_t command) {
  ShellState& s = shell_state();
  const platform::WindowHandle window = live_window();
  if (window == nullptr || s.window_class.procedure == nullptr) {
    return false;
  }
  const platform::WindowMessage delivered{platform::MSG_SYSCOMMAND, command, 0, {0, 0}, {0, 0}};
  std::intptr_t result = 0;
  return s.window_class.procedure(s.window_class.context, window, delivered, &result);
}

void inject_screen_saver() {
  if (!inject_system_command(platform::SYSCOMMAND_SCREENSAVE)) {
    // The default procedure starts the screen saver; it asks for the password, so it locks.
    inject_session_change(platform::SESSION_LOCK);
  }
}

void inject_close_window() {
  if (live_window() != nullptr) {
    (void)send_message(live_window(), platform::MSG_CLOSE, 0, 0);
  }
}

}  // namespace sim
