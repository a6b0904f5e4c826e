/* What the system or another program does to the calibration window, for the end-to-end runs
 * under Wine: uncover it (an invalidation with erase), invalidate a small part of it, post it a
 * stray timer message, end, lock
 * or suspend the user's session, bring another program to the front, change the display, cancel
 * its modes, ask it which pen gestures it wants, tell where the box it owns shows a button; or
 * hold the program's instance name as an object of another kind, or one the program may not open.
 * Finds the window by its class and title, as a second instance does. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The tablet's gesture query and the answers that turn press-and-hold and flicks off. */
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#define TABLET_DISABLE_PRESSANDHOLD 0x00000001
#define TABLET_DISABLE_FLICKS 0x00010000
#ifndef WM_WTSSESSION_CHANGE
#define WM_WTSSESSION_CHANGE 0x02B1
#endif
#ifndef WTS_CONSOLE_DISCONNECT
#define WTS_CONSOLE_DISCONNECT 0x2
#define WTS_SESSION_LOCK 0x7
#endif

/* How long a sent message may take before the program is called hung. */
#define SEND_TIMEOUT_MS 10000

static int usage(void) {
  fputs(
      "usage: desktop-event.exe EVENT\n"
      "\n"
      "  expose         invalidates the calibration window with background erase, as the\n"
      "                 system does when another window uncovers it\n"
      "  invalidate X Y W H MS\n"
      "                 invalidates W x H pixels of it from (X, Y) with background erase, as\n"
      "                 when a small window over it closes, and again every millisecond for\n"
      "                 MS milliseconds (0: once)\n"
      "  tick           posts it a timer message of identifier 0 outside its timer\n"
      "  end-session    ends the user's session: asks the window whether it may end, tells\n"
      "                 it that it ends (a log-off), then ends its process at once, as the\n"
      "                 system may once the message has returned\n"
      "  lock           tells it the session was locked (WM_WTSSESSION_CHANGE)\n"
      "  switch-user    tells it the console was disconnected (another user switched in)\n"
      "  suspend        tells it the machine suspends (WM_POWERBROADCAST, PBT_APMSUSPEND)\n"
      "  deactivate     tells it another program's window comes to the front\n"
      "                 (WM_ACTIVATEAPP FALSE)\n"
      "  foreground     brings a window of this program to the front for half a second, as\n"
      "                 another program does, then closes it\n"
      "  display WxH    tells it the display changed to W x H (WM_DISPLAYCHANGE)\n"
      "  cancel-mode    sends it WM_CANCELMODE, as the system does for another thread's box\n"
      "  gesture-query X Y\n"
      "                 asks it, as a pen service does, which gestures it wants at (X, Y)\n"
      "                 (WM_TABLET_QUERYSYSTEMGESTURESTATUS); prints its answer\n"
      "  button ok|cancel\n"
      "                 prints where the message box the window owns shows its OK or Cancel\n"
      "                 button, on the screen: LEFT TOP RIGHT BOTTOM (right and bottom\n"
      "                 outside)\n"
      "  hold-name KIND SECONDS\n"
      "                 holds the program's instance name for SECONDS, no window needed:\n"
      "                 KIND event (an object of another kind: the program's claim fails\n"
      "                 with an invalid handle) or denied (a mutex nobody may open)\n"
      "\n"
      "Exit status: 0 when done, 1 when the window was not found or did not answer, 2 on a\n"
      "usage error, 3 when the window wants press-and-hold or flicks.\n",
      stdout);
  return 0;
}

static int end_session(HWND window) {
  DWORD_PTR may_end = 0;
  DWORD process_id = 0;
  HANDLE process;
  if (SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                          SEND_TIMEOUT_MS, &may_end) == 0 ||
      SendMessageTimeoutA(window, WM_ENDSESSION, may_end != 0 ? TRUE : FALSE, ENDSESSION_LOGOFF,
                          SMTO_NORMAL, SEND_TIMEOUT_MS, NULL) == 0) {
    fputs("desktop-event: the window did not answer the end of the session\n", stderr);
    return 1;
  }
  if (may_end == 0) {
    return 0; /* the program refused: the session goes on */
  }
  /* The program may have ended by itself already; then there is nothing left to end. */
  (void)GetWindowThreadProcessId(window, &process_id);
  process = OpenProcess(PROCESS_TERMINATE, FALSE, process_id);
  if (process != NULL) {
    (void)TerminateProcess(process, 0);
    (void)CloseHandle(process);
  }
  return 0;
}

/* A whole number from `low` to 65535 in *out; false for anything else. */
static int read_number(const char* text, long low, long* out) {
  char* end = NULL;
  long value = strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > 65535) {
    return 0;
  }
  *out = value;
  return 1;
}

/* The rectangle joins the window's update region each time; the program paints it when its
 * queue is idle, so between two invalidations it may paint once or not at all. */
static int invalidate(HWND window, char** words) {
  long x, y, width, height, ms, i;
  RECT area;
  if (!read_number(words[0], -32768, &x) || !read_number(words[1], -32768, &y) ||
      !read_number(words[2], 1, &width) || !read_number(words[3], 1, &height) ||
      !read_number(words[4], 0, &ms)) {
    fputs("desktop-event: invalidate wants X Y W H MS (see --help)\n", stderr);
    return 2;
  }
  SetRect(&area, x, y, x + width, y + height);
  for (i = 0; i <= ms; ++i) {
    if (!InvalidateRect(window, &area, TRUE)) {
      fputs("desktop-event: the window could not be invalidated\n", stderr);
      return 1;
    }
    if (i < ms) {
      Sleep(1);
    }
  }
  return 0;
}

/* The dialog box owned by the calibration window, or NULL. */
static HWND owned_box(HWND window) {
  HWND box = NULL;
  while ((box = FindWindowExA(NULL, box, "#32770", NULL)) != NULL) {
    if (GetWindow(box, GW_OWNER) == window && IsWindowVisible(box)) {
      return box;
    }
  }
  return NULL;
}

static int button_rect(HWND window, const char* name) {
  const int id = strcmp(name, "ok") == 0 ? IDOK : strcmp(name, "cancel") == 0 ? IDCANCEL : 0;
  HWND box;
  HWND button;
  RECT rect;
  if (id == 0) {
    fprintf(stderr, "desktop-event: unknown button '%s' (see --help)\n", name);
    return 2;
  }
  box = owned_box(window);
  button = box != NULL ? GetDlgItem(box, id) : NULL;
  if (button == NULL || !GetWindowRect(button, &rect)) {
    fprintf(stderr, "desktop-event: no box with a %s button\n", name);
    return 1;
  }
  printf("%ld %ld %ld %ld\n", (long)rect.left, (long)rect.top, (long)rect.right, (long)rect.bottom);
  return 0;
}

/* Sends a message and waits for its answer; 1 (with a line) when the window did not answer. */
static int send_to(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR* answer) {
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL, SEND_TIMEOUT_MS,
                          answer != NULL ? answer : &ignored) == 0) {
    fprintf(stderr, "desktop-event: the window did not answer message 0x%04x\n", message);
    return 1;
  }
  return 0;
}

static LRESULT CALLBACK front_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

/* Another program's window comes to the front, stays half a second and goes. */
static int foreground(void) {
  WNDCLASSA window_class;
  HWND front;
  DWORD until;
  MSG message;
  memset(&window_class, 0, sizeof window_class);
  window_class.lpfnWndProc = front_proc;
  window_class.hInstance = GetModuleHandleA(NULL);
  window_class.lpszClassName = "DesktopEventFront";
  if (RegisterClassA(&window_class) == 0) {
    return 1;
  }
  front =
      CreateWindowExA(WS_EX_TOPMOST, "DesktopEventFront", "Another program", WS_POPUP | WS_VISIBLE,
                      0, 0, 200, 100, NULL, NULL, window_class.hInstance, NULL);
  if (front == NULL) {
    return 1;
  }
  (void)SetForegroundWindow(front);
  until = GetTickCount() + 500;
  while ((LONG)(until - GetTickCount()) > 0) {
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
  (void)DestroyWindow(front);
  return 0;
}

static int hold_name(const char* kind, const char* seconds_text) {
  const char* name = "Global\\TouchCalibrate.touch-calibrate";
  const int seconds = atoi(seconds_text);
  HANDLE object = NULL;
  if (seconds <= 0) {
    fputs("desktop-event: hold-name wants SECONDS from 1 (see --help)\n", stderr);
    return 2;
  }
  if (strcmp(kind, "event") == 0) {
    object = CreateEventA(NULL, TRUE, FALSE, name);
  } else if (strcmp(kind, "denied") == 0) {
    /* An empty access list grants no one anything: every open of the name is refused. */
    SECURITY_DESCRIPTOR descriptor;
    ACL acl;
    SECURITY_ATTRIBUTES attributes;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !InitializeAcl(&acl, sizeof acl, ACL_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, &acl, FALSE)) {
      return 1;
    }
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = &descriptor;
    attributes.bInheritHandle = FALSE;
    object = CreateMutexA(&attributes, FALSE, name);
  } else {
    fprintf(stderr, "desktop-event: hold-name takes event or denied, not '%s' (see --help)\n",
            kind);
    return 2;
  }
  if (object == NULL) {
    fprintf(stderr, "desktop-event: the name could not be held (error %lu)\n", GetLastError());
    return 1;
  }
  fputs("holding\n", stdout);
  fflush(stdout);
  Sleep((DWORD)seconds * 1000);
  CloseHandle(object);
  return 0;
}

/* How many words follow the event's name. */
static int words_of(const char* event) {
  if (strcmp(event, "invalidate") == 0) {
    return 5;
  }
  if (strcmp(event, "gesture-query") == 0) {
    return 2;
  }
  if (strcmp(event, "display") == 0 || strcmp(event, "button") == 0) {
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  HWND window;
  if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
    return usage();
  }
  if (argc == 4 && strcmp(argv[1], "hold-name") == 0) {
    return hold_name(argv[2], argv[3]);
  }
  if (argc == 2 && strcmp(argv[1], "foreground") == 0) {
    return foreground();
  }
  if (argc < 2) {
    fputs("desktop-event: wants one event (see --help)\n", stderr);
    return 2;
  }
  if (argc != words_of(argv[1]) + 2) {
    fprintf(stderr, "desktop-event: wrong number of words for '%s' (see --help)\n", argv[1]);
    return 2;
  }
  window = FindWindowA("Touch", "Calibration");
  if (window == NULL) {
    fputs("desktop-event: no calibration window\n", stderr);
    return 1;
  }
  if (strcmp(argv[1], "expose") == 0) {
    return InvalidateRect(window, NULL, TRUE) ? 0 : 1;
  }
  if (strcmp(argv[1], "invalidate") == 0) {
    return invalidate(window, argv + 2);
  }
  if (strcmp(argv[1], "tick") == 0) {
    return PostMessageA(window, WM_TIMER, 0, 0) ? 0 : 1;
  }
  if (strcmp(argv[1], "end-session") == 0) {
    return end_session(window);
  }
  if (strcmp(argv[1], "button") == 0 && argc == 3) {
    return button_rect(window, argv[2]);
  }
  if (strcmp(argv[1], "lock") == 0) {
    return send_to(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1, NULL);
  }
  if (strcmp(argv[1], "switch-user") == 0) {
    return send_to(window, WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, 1, NULL);
  }
  if (strcmp(argv[1], "suspend") == 0) {
    return send_to(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0, NULL);
  }
  if (strcmp(argv[1], "deactivate") == 0) {
    return send_to(window, WM_ACTIVATEAPP, FALSE, (LPARAM)GetCurrentThreadId(), NULL);
  }
  if (strcmp(argv[1], "cancel-mode") == 0) {
    return send_to(window, WM_CANCELMODE, 0, 0, NULL);
  }
  if (strcmp(argv[1], "gesture-query") == 0 && argc == 4) {
    DWORD_PTR answer = 0;
    if (send_to(window, WM_TABLET_QUERYSYSTEMGESTURESTATUS, 0,
                MAKELPARAM(atoi(argv[2]), atoi(argv[3])), &answer) != 0) {
      return 1;
    }
    printf("gesture answer 0x%08lx\n", (unsigned long)answer);
    return (answer & (TABLET_DISABLE_PRESSANDHOLD | TABLET_DISABLE_FLICKS)) ==
                   (TABLET_DISABLE_PRESSANDHOLD | TABLET_DISABLE_FLICKS)
               ? 0
               : 3;
  }
  if (strcmp(argv[1], "display") == 0) {
    unsigned width = 0;
    unsigned height = 0;
    char rest = 0;
    if (sscanf(argv[2], "%ux%u%c", &width, &height, &rest) != 2 || width == 0 || height == 0 ||
        width > 0xFFFF || height > 0xFFFF) {
      fprintf(stderr, "desktop-event: display wants WxH, not '%s' (see --help)\n", argv[2]);
      return 2;
    }
    return send_to(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(width, height), NULL);
  }
  fprintf(stderr, "desktop-event: unknown event '%s' (see --help)\n", argv[1]);
  return 2;
}
