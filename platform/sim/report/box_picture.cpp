// Drawing a message box with the simulated screen's raster rules and the report's font where the
// simulated system lays it out (box_layout.h): a frame, the title over a rule, the text, and the
// buttons along the bottom.
#include "platform/sim/report/box_picture.h"

#include "platform/sim/canvas/box_layout.h"
#include "platform/sim/canvas/raster.h"
#include "platform/sim/report/report_picture.h"

namespace sim {

namespace {

constexpr Pixel kInk = 0x00000000u;

void outline(Framebuffer& fb, const BoxRect& rect, std::int32_t thickness) {
  const std::int32_t x = rect.x;
  const std::int32_t y = rect.y;
  const std::int32_t w = rect.width;
  const std::int32_t h = rect.height;
  for (std::int32_t t = 0; t < thickness; ++t) {
    raster_fill_block(fb, x + t, y + t, w - 2 * t, 1, kInk);
    raster_fill_block(fb, x + t, y + h - 1 - t, w - 2 * t, 1, kInk);
    raster_fill_block(fb, x + t, y + t, 1, h - 2 * t, kInk);
    raster_fill_block(fb, x + w - 1 - t, y + t, 1, h - 2 * t, kInk);
  }
}

void text_at(Framebuffer& fb, std::int32_t x, std::int32_t y, const std::string& text) {
  raster_text(fb, x, y, text.data(), static_cast<std::int32_t>(text.size()), kInk);
}

}  // namespace

void draw_box_over(Framebuffer* picture, const std::string& title, const std::string& text,
                   std::uint32_t style) {
  Framebuffer& fb = *picture;
  const BoxLayout box = box_layout(fb.width(), fb.height(), title, text, style);
  const BoxRect& frame = box.frame;

  raster_fill_block(fb, frame.x, frame.y, frame.width, frame.height, kWhite);
  outline(fb, frame, 2);
  text_at(fb, box.title_x, box.title_y, title);
  raster_fill_block(fb, frame.x, box.rule_y, frame.width, 1, kInk);
  std::int32_t line_y = box.first_line_y;
  for (const std::string& line : box.lines) {
    text_at(fb, box.text_x, line_y, line);
    line_y += kGlyphHeight;
  }
  for (std::int32_t b = 0; b < box.button_count; ++b) {
    const BoxButton& button = box.buttons[b];
    const std::string name = button.name;
    outline(fb, button.rect, button.is_default ? 2 : 1);
    text_at(fb,
            button.rect.x +
                (button.rect.width - static_cast<std::int32_t>(name.size()) * kGlyphWidth) / 2,
            button.rect.y + (button.rect.height - kGlyphHeight) / 2, name);
  }
}

}  // namespace sim
