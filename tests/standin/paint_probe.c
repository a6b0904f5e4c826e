/* A window that stands where the calibration window would (its class and title) and reports how
 * the system paints it, for the check of the end-to-end runs' helper under Wine: once shown and
 * painted it says "ready", then counts the erases and paints that follow, and half a second after
 * the first of those paints prints what it saw and ends. */
#include <stdio.h>
#include <windows.h>

#define REPORT_TIMER 1
#define GIVE_UP_TIMER 2

static int g_ready;
static int g_erases;
static int g_paints;
static RECT g_first_paint;

static LRESULT CALLBACK probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  PAINTSTRUCT paint;
  switch (message) {
    case WM_ERASEBKGND:
      g_erases += g_ready;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_PAINT:
      (void)BeginPaint(window, &paint);
      (void)EndPaint(window, &paint);
      if (g_ready && g_paints++ == 0) {
        g_first_paint = paint.rcPaint;
        (void)SetTimer(window, REPORT_TIMER, 500, NULL);
      }
      return 0;
    case WM_TIMER:
      if (wparam == REPORT_TIMER) {
        printf("erases %d paints %d first %ld %ld %ld %ld\n", g_erases, g_paints,
               (long)g_first_paint.left, (long)g_first_paint.top, (long)g_first_paint.right,
               (long)g_first_paint.bottom);
        PostQuitMessage(0);
      } else {
        puts("no paint came");
        PostQuitMessage(1);
      }
      fflush(stdout);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

int main(void) {
  WNDCLASSEXA window_class;
  HWND window;
  MSG message;
  ZeroMemory(&window_class, sizeof window_class);
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = probe_procedure;
  window_class.hInstance = GetModuleHandleA(NULL);
  window_class.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  window_class.lpszClassName = "Touch";
  if (!RegisterClassExA(&window_class)) {
    return 2;
  }
  window = CreateWindowExA(0, "Touch", "Calibration", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, NULL,
                           NULL, window_class.hInstance, NULL);
  if (window == NULL) {
    return 2;
  }
  /* The first show's own erase and paint are done before the count starts. */
  UpdateWindow(window);
  while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&message);
  }
  g_ready = 1;
  (void)SetTimer(window, GIVE_UP_TIMER, 20000, NULL);
  puts("ready");
  fflush(stdout);
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  return (int)message.wParam;
}
