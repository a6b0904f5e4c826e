/* A stand-in for the touch control library, for tests only: every call is appended to the event
 * log named by VARA_CONTROL_LOG, and entering calibration mode answers the integer in
 * VARA_CONTROL_BEGIN_RESULT. Win32 calls only, so the DLL needs no runtime DLL of its own. */
#include <windows.h>

#define TOUCH_CTL_BEGIN 163

/* Room for the longest line: "param" and six signed 32-bit numbers. */
#define LINE_CAPACITY 96

typedef struct {
  char text[LINE_CAPACITY];
  int length;
} Line;

static void line_add_text(Line* line, const char* text) {
  while (*text != '\0' && line->length < LINE_CAPACITY) {
    line->text[line->length++] = *text++;
  }
}

static void line_add_number(Line* line, int value) {
  char digits[12];
  int count = 0;
  /* Counting in unsigned keeps the most negative value exact. */
  unsigned int magnitude = value < 0 ? 0u - (unsigned int)value : (unsigned int)value;
  do {
    digits[count++] = (char)('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0u);
  if (value < 0 && line->length < LINE_CAPACITY) {
    line->text[line->length++] = '-';
  }
  while (count > 0 && line->length < LINE_CAPACITY) {
    line->text[line->length++] = digits[--count];
  }
}

/* Opened, appended and closed for every call, so a log survives a killed program. Without the
 * variable, or when the file cannot be written, the call still answers: the log is the tests'
 * business, not the program's. */
static void append_to_log(const Line* line) {
  char path[MAX_PATH];
  DWORD path_length = GetEnvironmentVariableA("VARA_CONTROL_LOG", path, sizeof(path));
  HANDLE file;
  DWORD written = 0;
  if (path_length == 0 || path_length >= sizeof(path)) {
    return;
  }
  file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  /* A short write leaves a torn line that the tests' comparison shows; nothing else can be done. */
  (void)WriteFile(file, line->text, (DWORD)line->length, &written, NULL);
  (void)CloseHandle(file);
}

/* The answer to TOUCH_CTL_BEGIN: the variable's signed decimal integer, or 0 when it is unset,
 * empty, has anything besides an optional sign and digits, or lies outside 32 bits. */
static int begin_result(void) {
  char text[32];
  DWORD length = GetEnvironmentVariableA("VARA_CONTROL_BEGIN_RESULT", text, sizeof(text));
  const char* cursor = text;
  int negative = 0;
  unsigned int magnitude = 0;
  unsigned int limit;
  if (length == 0 || length >= sizeof(text)) {
    return 0;
  }
  if (*cursor == '-' || *cursor == '+') {
    negative = *cursor == '-';
    ++cursor;
  }
  if (*cursor == '\0') {
    return 0;
  }
  limit = negative ? 2147483648u : 2147483647u;
  for (; *cursor != '\0'; ++cursor) {
    unsigned int digit;
    if (*cursor < '0' || *cursor > '9') {
      return 0;
    }
    digit = (unsigned int)(*cursor - '0');
    if (magnitude > (limit - digit) / 10u) {
      return 0;
    }
    magnitude = magnitude * 10u + digit;
  }
  return negative ? (int)(0u - magnitude) : (int)magnitude;
}

int __cdecl VARA_Touch_Control(int code) {
  Line line;
  int result = code == TOUCH_CTL_BEGIN ? begin_result() : 0;
  line.length = 0;
  line_add_text(&line, "control ");
  line_add_number(&line, code);
  line_add_text(&line, " -> ");
  line_add_number(&line, result);
  line_add_text(&line, "\n");
  append_to_log(&line);
  return result;
}

int __cdecl VARA_Touch_Param(int x_max, int x_min, int x_offset, int y_max, int y_min,
                             int y_offset) {
  const int values[6] = {x_max, x_min, x_offset, y_max, y_min, y_offset};
  Line line;
  int i;
  line.length = 0;
  line_add_text(&line, "param");
  for (i = 0; i < 6; ++i) {
    line_add_text(&line, " ");
    line_add_number(&line, values[i]);
  }
  line_add_text(&line, "\n");
  append_to_log(&line);
  return 0;
}

/* No runtime to start: the DLL's entry point only says yes. */
BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
