// The simulated window and message queue behind the shell port, seen from the test side: set-up
// (another instance, failing creation), the events a pen script delivers, the
// virtual clock, and what the shell recorded (class, window, cursor count, message boxes).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/sim/event_log/box_record.h"

namespace sim {

// What the program registered as its window class.
struct ClassRecord {
  bool registered = false;
  std::string class_name;
  std::uint32_t class_style = 0;
  platform::WindowProcedure procedure = nullptr;
  void* context = nullptr;
};

// The program's window as it was created, and what became of it.
struct WindowRecord {
  bool created = false;  // shell_create_window returned it
  bool alive = false;    // not destroyed yet
  bool visible = false;
  std::string class_name;
  std::string title;
  std::uint32_t style = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t show_command = -1;  // the last ShowWindow command, -1 before the first
};

// Why the message loop was ended by the simulator rather than by a quit request.
enum class Halt {
  NONE,
  STARVED,       // the script was used up while the queue was idle
  SCRIPT_ERROR,  // an event could not be carried out (see halt_message())
};

// The virtual time `settle` waits for the timers to stop before it calls the script wrong.
constexpr std::uint64_t kSettleLimitMs = 60000;

// --- Set-up --------------------------------------------------------------------------------
// Forgets everything: no class, no window, empty queues, clock at 0, no timers, cursor count 0,
// no boxes, no queued answers, no hooks, an empty open event log. Keeps reserved capacity.
void shell_reset();
// Another program's window of this class and title exists (a running instance).
void set_foreign_window(const std::string& class_name, const std::string& title);
// Another copy holds the named object `name` (a copy that claimed it and may not have a window
// yet): shell_claim_instance of that name answers false.
void set_foreign_claim(const std::string& name);
// shell_create_window returns null without sending the creation message.
void set_window_creation_fails(bool fails);
// The program's arguments, as shell_command_line hands them to it ("/reset", say).
void set_command_line(const std::string& arguments);
// shell_register_class refuses the class.
void set_class_registration_fails(bool fails);
// The user swapped the mouse buttons: the system metric says so, and the pen (the physical
// primary button) makes the right button's messages, the other button the left one's.
void set_buttons_swapped(bool swapped);
// The platform offers no session notifications: registering for them fails.
void set_no_session_notifications(bool none);

// Called when a message box opens, before it dispatches a pending paint; e.g. to uncover the
// window while the box is up.
void set_box_hook(std::function<void(const BoxRecord&)> hook);

// A touch the user makes while a box is up: on the panel at (x, y), or where the box shows the
// button of `button` (ANSWER_OK or ANSWER_CANCEL) when that is nonzero.
struct BoxTouch {
  std::int32_t button = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Asked what a queued touch answers when a box takes it: the answer of the button it lands on,
// or 0 when it lands on neither and so does nothing. Without a hook a touch does nothing.
void set_box_touch_hook(std::function<std::int32_t(const BoxRecord&, const BoxTouch&)> hook);

// Asked for the next script event whenever the queue is idle. Returns false when nothing is
// left; the run has then starved. The source delivers an event through the calls below.
using EventSource = bool (*)(void* context);
void set_event_source(EventSource source, void* context);

// --- Script events -------------------------------------------------------------------------
// Left button: press (MK_LBUTTON), move with the button held (MK_LBUTTON), lift. A press is a
// double click (MSG_LBUTTONDBLCLK) when the window's class asks for them (CS_DBLCLKS) and it
// comes within 500 ms of the press before and within 2 pixels of it on each axis.
void inject_pen_down(std::int32_t x, std::int32_t y);
void inject_pen_move(std::int32_t x, std::int32_t y);
void inject_pen_up(std::int32_t x, std::int32_t y);
// The other button (the right one, or the left one when the buttons are swapped): press and
// release.
void inject_right_click(std::int32_t x, std::int32_t y);
// Escape pressed and released; TranslateMessage makes the character 27 of the press.
void inject_key_escape();
// A character message with this code.
void inject_character(std::uint32_t code);
// The window's close request: MSG_CLOSE sent to its procedure at once.
void inject_close_window();
// The system uncovers the window: the whole client area is invalid and asks for erase.
void inject_expose_window();
// The system or another program invalidates width x height of the client area from (x, y)
// (InvalidateRect with that rectangle): it joins the update region, cut to the client area, and
// with `erase` the paint erases all of that region first. A visible or hidden live window alike.
void inject_invalidate(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       bool erase);
// A timer message posted to the window with identifier 0 (a tick left in the queue by a killed
// timer, or one another program posted), whether or not a timer runs.
void inject_timer_tick();
// The user's session ends: the window is asked whether it may end (the default procedure says
// yes) and then told it ends, both as a user logging off. The program goes on running afterwards.
void inject_end_session();
// The session changes (a lock, a disconnect, ...: the event's code, as the platform's): sent to
// the window only when it registered for session notifications, as the platform does.
void inject_session_change(std::uintptr_t event);
// The machine suspends: the power event sent to the window; returns the window's answer.
std::intptr_t inject_suspend();
// Another program's window comes to the front: the application deactivation sent to the window.
void inject_deactivate();
// The display changes to width x height (32 bits a pixel): sent to the window. The simulated
// screen keeps its size; the program reads the screen's size only at start.
void inject_display_change(std::int32_t width, std::int32_t height);
// The system cancels the window's modes (a box of another thread, a disabled window): sent to the
// window, then to the default procedure when the window leaves it.
void inject_cancel_mode();
// A pen service asks which gestures the window wants at (x, y); returns the window's answer.
std::intptr_t inject_gesture_query(std::int32_t x, std::int32_t y);
// A system command (SC_SCREENSAVE, say) sent to the window; true when the window handled it
// (refused it), false when it went to the default procedure, which carries it out.
bool inject_system_command(std::uintptr_t command);
// The screen saver's time comes while the window is in front: the system asks the window with
// SC_SCREENSAVE; left to the default procedure, the screen saver starts, and as it asks for the
// password on return, the session is locked.
void inject_screen_saver();
// Answer for the next message box (ANSWER_OK or ANSWER_CANCEL).
void queue_answer(std::int32_t answer);
// A touch for the next message box. A box takes queued touches until one lands on a button, or
// a named answer comes, or the queue is empty (then Enter: the default button).
void queue_box_touch(const BoxTouch& touch);
// Something the system or another program does while the next box is up, before the user can
// answer it (the session locked, the display changed): the box's nested loop hands it to the
// window, and a quit it brings closes the box unanswered.
void queue_box_event(std::function<void()> event);
// The clock advances by `ms`, stepping from tick to tick so that every tick and the paints it
// raises are delivered on the way.
void begin_wait(std::uint32_t ms);
// The clock advances from tick to tick until no timer runs; a timer still running after
// kSettleLimitMs ends the run with a script error.
void begin_settle();

// Moves the clock at once, delivering nothing: due timers each hold one pending tick.
void advance_clock(std::uint32_t ms);

// --- What the shell recorded ---------------------------------------------------------------
const ClassRecord& registered_class();
// The window registered for session notifications and has not unregistered.
bool session_notifications_registered();
// The names shell_claim_instance made, in order.
const std::vector<std::string>& instance_claims();
const WindowRecord& window_record();
platform::WindowHandle current_window();  // null before creation and after destruction
std::int32_t cursor_count();              // the ShowCursor display count, 0 at start
const std::vector<BoxRecord>& boxes();
std::uint64_t clock_ms();
bool window_invalid();
bool erase_pending();
bool quit_pending();
std::uint32_t running_timer_count();
std::uint32_t paints_begun();  // window_begin_paint calls on the live window
std::uint32_t paints_ended();
std::uint32_t pen_presses();  // inject_pen_down calls
Halt halt();
const std::string& halt_message();

}  // namespace sim
