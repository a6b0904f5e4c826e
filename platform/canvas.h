// The canvas port: the drawing calls of one paint. platform/win32 maps them onto GDI within the
// paint's device context; platform/sim onto the framebuffer. Every paint starts from the device
// context's defaults: system font, opaque white text background, white brush, black pen.
#pragma once

#include <cstdint>

#include "platform/shell.h"

namespace platform {

struct DeviceContextTag;
using DeviceContext = DeviceContextTag*;

// A colour as the platform stores it: 0x00BBGGRR.
using Colour = std::uint32_t;
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// One paint from BeginPaint to EndPaint. The adapter keeps the platform's paint record in
// `storage`, so beginning a paint allocates nothing.
struct PaintSession {
  DeviceContext dc;
  alignas(8) unsigned char storage[96];
};

// BeginPaint(window, &session.storage): the device context is in session->dc.
void canvas_begin_paint(WindowHandle window, PaintSession* session);
// EndPaint(window, &session.storage).
void canvas_end_paint(WindowHandle window, PaintSession* session);
// SetTextColor(dc, colour).
void canvas_set_text_colour(DeviceContext dc, Colour colour);
// SelectObject(dc, GetStockObject(DC_PEN)).
void canvas_select_dc_pen(DeviceContext dc);
// SetDCPenColor(dc, colour).
void canvas_set_dc_pen_colour(DeviceContext dc, Colour colour);
// TextOutA(dc, x, y, text, count): `count` single-byte characters.
void canvas_text_out(DeviceContext dc, std::int32_t x, std::int32_t y, const char* text,
                     std::int32_t count);
// MoveToEx(dc, x, y, NULL).
void canvas_move_to(DeviceContext dc, std::int32_t x, std::int32_t y);
// LineTo(dc, x, y): the end point is not drawn.
void canvas_line_to(DeviceContext dc, std::int32_t x, std::int32_t y);
// Ellipse(dc, left, top, right, bottom): outlined with the pen, filled with the brush.
void canvas_ellipse(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom);
// FillRect(dc, rect, GetStockObject(WHITE_BRUSH)): right and bottom edges excluded.
void canvas_fill_white(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);
// BitBlt(dc, dst_x, dst_y, width, height, dc, src_x, src_y, SRCCOPY): within one surface.
void canvas_copy_block(DeviceContext dc, std::int32_t dst_x, std::int32_t dst_y, std::int32_t width,
                       std::int32_t height, std::int32_t src_x, std::int32_t src_y);
// BitBlt(dc, x, y, width, height, dc, x, y, WHITENESS): the source is not read.
void canvas_whiten(DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height);

}  // namespace platform
