/* What the system or another program does to the calibration window, for the end-to-end runs
 * under Wine: uncover it (an invalidation with erase), post it a stray timer message, or end the
 * user's session; and where the box it owns shows a button. Finds the window by its class and
 * title, as a second instance does. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* How long a sent message may take before the program is called hung. */
#define SEND_TIMEOUT_MS 10000

static int usage(void) {
  fputs(
      "usage: desktop-event.exe expose | tick | end-session | button ok|cancel\n"
      "\n"
      "  expose       invalidates the calibration window with background erase, as the\n"
      "               system does when another window uncovers it\n"
      "  tick         posts it a timer message of identifier 0 outside its timer\n"
      "  end-session  ends the user's session: asks the window whether it may end, tells it\n"
      "               that it ends (a log-off), then ends its process at once, as the system\n"
      "               may once the message has returned\n"
      "  button       prints where the message box the window owns shows its OK or Cancel\n"
      "               button, on the screen: LEFT TOP RIGHT BOTTOM (right and bottom outside)\n"
      "\n"
      "Exit status: 0 when done, 1 when the window was not found or did not answer, 2 on a\n"
      "usage error.\n",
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

int main(int argc, char** argv) {
  HWND window;
  if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
    return usage();
  }
  if (argc != 2 && !(argc == 3 && strcmp(argv[1], "button") == 0)) {
    fputs("desktop-event: wants one event (see --help)\n", stderr);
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
  if (strcmp(argv[1], "tick") == 0) {
    return PostMessageA(window, WM_TIMER, 0, 0) ? 0 : 1;
  }
  if (strcmp(argv[1], "end-session") == 0) {
    return end_session(window);
  }
  if (strcmp(argv[1], "button") == 0) {
    return button_rect(window, argv[2]);
  }
  fprintf(stderr, "desktop-event: unknown event '%s' (see --help)\n", argv[1]);
  return 2;
}
