// The canvas port over GDI, within the device context of one paint. The paint record lives in the
// caller's PaintSession, so a paint allocates nothing. No brush or background mode is ever
// selected here: every paint draws with the device context's defaults besides the pen colour, and
// the text with the default font at 96 DPI and with that font's 96-DPI size at any other scale.
#include <windows.h>

#include <new>

#include "platform/canvas.h"
#include "platform/win32/native_handles.h"

namespace platform {

static_assert(sizeof(PAINTSTRUCT) <= sizeof(PaintSession::storage),
              "the paint record must fit the session's storage");
static_assert(alignof(PAINTSTRUCT) <= 8, "the session's storage is aligned to 8 bytes");

// The results of the drawing calls are not looked at: a call that fails leaves a pixel or two
// wrong, the run goes on, and the next paint draws over the same places again.

namespace {

PAINTSTRUCT* paint_record(PaintSession* session) {
  return std::launder(reinterpret_cast<PAINTSTRUCT*>(session->storage));
}

// The screen's scale the drawn lines are laid out for: every line's place and its blanking assume
// the system font's cell there.
constexpr int kLayoutDpi = 96;

// The font of the drawn lines. On a scaled desktop the system gives a DPI-aware program a larger
// system font, which would spill the prompt into the error line and be cut by its blanking: the
// lines are drawn instead with the system font shrunk back to its 96-DPI cell, chosen once for the
// process at its first line. Null at 96 DPI (the default font is used, as always) and when no
// font could be made.
HFONT g_text_font = nullptr;
bool g_text_font_chosen = false;

HFONT text_font(HDC dc) {
  if (!g_text_font_chosen) {
    g_text_font_chosen = true;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    LOGFONTA system_font{};
    if (dpi > 0 && dpi != kLayoutDpi &&
        GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system_font, &system_font) ==
            sizeof system_font) {
      // The cell's height follows the scale (16 pixels at 96 DPI, 24 at 144, in the Latin and
      // the Korean code page alike); the width the system font reports does not, so it is the
      // 96-DPI one already (7 in code page 1252, 8 in 949). Face, weight and character set stay.
      system_font.lfHeight = MulDiv(system_font.lfHeight, kLayoutDpi, dpi);
      g_text_font = CreateFontIndirectA(&system_font);  // kept for the life of the process
    }
  }
  return g_text_font;
}

}  // namespace

void canvas_begin_paint(WindowHandle window, PaintSession* session) {
  PAINTSTRUCT* record = ::new (static_cast<void*>(session->storage)) PAINTSTRUCT{};
  // A null device context makes every drawing call of this paint fail harmlessly.
  session->dc = port_dc(BeginPaint(native_window(window), record));
}

void canvas_end_paint(WindowHandle window, PaintSession* session) {
  // EndPaint always succeeds.
  (void)EndPaint(native_window(window), paint_record(session));
}

void canvas_set_text_colour(DeviceContext dc, Colour colour) {
  (void)SetTextColor(native_dc(dc), colour);
}

void canvas_select_dc_pen(DeviceContext dc) {
  // The previous pen is not kept: EndPaint releases the device context with its defaults.
  (void)SelectObject(native_dc(dc), GetStockObject(DC_PEN));
}

void canvas_set_dc_pen_colour(DeviceContext dc, Colour colour) {
  (void)SetDCPenColor(native_dc(dc), colour);
}

void canvas_text_out(DeviceContext dc, std::int32_t x, std::int32_t y, const char* text,
                     std::int32_t count) {
  const HDC native = native_dc(dc);
  const HFONT font = text_font(native);
  // The font is selected for the line only; the rest of the paint keeps the defaults.
  const HGDIOBJ previous = font != nullptr ? SelectObject(native, font) : nullptr;
  (void)TextOutA(native, x, y, text, count);
  if (previous != nullptr) {
    (void)SelectObject(native, previous);
  }
}

void canvas_move_to(DeviceContext dc, std::int32_t x, std::int32_t y) {
  (void)MoveToEx(native_dc(dc), x, y, nullptr);
}

void canvas_line_to(DeviceContext dc, std::int32_t x, std::int32_t y) {
  (void)LineTo(native_dc(dc), x, y);
}

void canvas_ellipse(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom) {
  (void)Ellipse(native_dc(dc), left, top, right, bottom);
}

void canvas_fill_white(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  const RECT area{left, top, right, bottom};
  (void)FillRect(native_dc(dc), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void canvas_copy_block(DeviceContext dc, std::int32_t dst_x, std::int32_t dst_y, std::int32_t width,
                       std::int32_t height, std::int32_t src_x, std::int32_t src_y) {
  const HDC native = native_dc(dc);
  (void)BitBlt(native, dst_x, dst_y, width, height, native, src_x, src_y, SRCCOPY);
}

void canvas_whiten(DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) {
  const HDC native = native_dc(dc);
  (void)BitBlt(native, x, y, width, height, native, x, y, WHITENESS);
}

}  // namespace platform
