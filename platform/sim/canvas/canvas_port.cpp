// The canvas port over the simulated screen: each paint's device context lives in its
// PaintSession, starts from the platform's defaults and draws on sim::screen() by the rules
// in raster.h. Nothing here allocates.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/canvas.h"
#include "platform/sim/canvas/raster.h"
#include "platform/sim/canvas/sim_canvas.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/screen/paint_hook.h"

// The simulated device context: the state of one paint, kept in the paint's session storage.
struct platform::DeviceContextTag {
  sim::DeviceState state;
  // What BeginPaint clipped the paint to: the window's update region.
  sim::ScreenRect clip;
  // False when the clipping holds the whole screen, which the raster rules clip to already: the
  // paint's drawing calls then draw straight away. The screen keeps its size through a paint.
  bool clips;
  // Cleared by EndPaint: a released device context draws nothing, as GDI refuses it.
  bool open;
};

namespace sim {
namespace {

static_assert(sizeof(platform::DeviceContextTag) <= sizeof(platform::PaintSession::storage),
              "the device context must fit the paint session");
static_assert(alignof(platform::DeviceContextTag) <= 8, "the paint session is 8-aligned");

constexpr platform::Colour kBlack = platform::rgb(0, 0, 0);

PaintCounts g_counts{0, 0};
const platform::DeviceContextTag* g_open_paint = nullptr;

Pixel to_pixel(platform::Colour colour) {
  const Pixel r = colour & 0xFFu;
  const Pixel g = (colour >> 8) & 0xFFu;
  const Pixel b = (colour >> 16) & 0xFFu;
  return (r << 16) | (g << 8) | b;
}

// The device context when it may be drawn on, else null.
platform::DeviceContextTag* drawable(platform::DeviceContext dc) {
  return dc != nullptr && dc->open ? dc : nullptr;
}

Pixel pen_pixel(const DeviceState& state) {
  return to_pixel(state.dc_pen_selected ? state.dc_pen_colour : kBlack);
}

// The pixels a drawing call may write, left <= x < right, top <= y < bottom, in wide integers so
// that no 32-bit extent wraps.
struct Reach {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

Reach box_reach(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Runs one drawing call clipped to the paint's clipping. The raster rules clip to the screen
// only; where the call's reach leaves the clipping, the pixels it reaches are kept beforehand and
// those outside the clipping put back afterwards, which is the clipping of every destination
// pixel: a block transfer reads its source before it writes. A paint the program asked for
// covers the whole window and never takes this way. `draw` takes the screen.
template <typename Draw>
void clipped(const platform::DeviceContextTag& dc, const Reach& reach, Draw draw) {
  Framebuffer& framebuffer = screen();
  if (!dc.clips) {
    draw(framebuffer);
    return;
  }
  const std::int64_t left = std::max<std::int64_t>(reach.left, 0);
  const std::int64_t top = std::max<std::int64_t>(reach.top, 0);
  const std::int64_t right = std::min<std::int64_t>(reach.right, framebuffer.width());
  const std::int64_t bottom = std::min<std::int64_t>(reach.bottom, framebuffer.height());
  if (left >= right || top >= bottom ||
      (left >= dc.clip.left && top >= dc.clip.top && right <= dc.clip.right &&
       bottom <= dc.clip.bottom)) {
    draw(framebuffer);
    return;
  }
  static std::vector<Pixel> kept;  // grows to the largest reach once, then is reused
  const std::size_t width = static_cast<std::size_t>(right - left);
  kept.resize(width * static_cast<std::size_t>(bottom - top));
  for (std::int64_t y = top; y < bottom; ++y) {
    const Pixel* row = framebuffer.row(static_cast<std::int32_t>(y)) + left;
    std::copy(row, row + width, kept.begin() + static_cast<std::ptrdiff_t>((y - top) * width));
  }
  draw(framebuffer);
  for (std::int64_t y = top; y < bottom; ++y) {
    Pixel* row = framebuffer.row(static_cast<std::int32_t>(y));
    const Pixel* old = kept.data() + (y - top) * width;
    const bool row_inside = y >= dc.clip.top && y < dc.clip.bottom;
    for (std::int64_t x = left; x < right; ++x) {
      if (!row_inside || x < dc.clip.left || x >= dc.clip.right) {
        row[x] = old[x - left];
      }
    }
  }
}

}  // namespace

void draw_text_cells(Framebuffer& framebuffer, std::int32_t x, std::int32_t y, const char* text,
                     std::int32_t count, Pixel ink) {
  raster_text(framebuffer, x, y, text, count, ink);
}

PaintCounts paint_counts() {
  return g_counts;
}

const DeviceState* current_device_state() {
  return g_open_paint != nullptr ? &g_open_paint->state : nullptr;
}

}  // namespace sim

namespace platform {

void canvas_begin_paint(WindowHandle window, PaintSession* session) {
  const sim::ScreenRect clip = sim::window_paint_began(window);
  DeviceContextTag* dc = new (session->storage) DeviceContextTag{};
  dc->clip = clip;
  const sim::Framebuffer& framebuffer = sim::screen();
  dc->clips = clip.left > 0 || clip.top > 0 || clip.right < framebuffer.width() ||
              clip.bottom < framebuffer.height();
  dc->state.text_colour = sim::kBlack;
  dc->state.dc_pen_selected = false;
  dc->state.dc_pen_colour = sim::kBlack;
  dc->state.position_x = 0;
  dc->state.position_y = 0;
  dc->open = true;
  session->dc = dc;
  sim::g_open_paint = dc;
  ++sim::g_counts.begun;
}

void canvas_end_paint(WindowHandle window, PaintSession* session) {
  DeviceContextTag* dc = session->dc;
  if (dc != nullptr) {
    dc->open = false;
  }
  if (sim::g_open_paint == dc) {
    sim::g_open_paint = nullptr;
  }
  sim::window_paint_ended(window);
  ++sim::g_counts.ended;
}

void canvas_set_text_colour(DeviceContext dc, Colour colour) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    open->state.text_colour = colour;
  }
}

void canvas_select_dc_pen(DeviceContext dc) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    open->state.dc_pen_selected = true;
  }
}

void canvas_set_dc_pen_colour(DeviceContext dc, Colour colour) {
  // The colour is kept whichever pen is selected; it shows once the DC pen is.
  if (DeviceContextTag* open = sim::drawable(dc)) {
    open->state.dc_pen_colour = colour;
  }
}

void canvas_text_out(DeviceContext dc, std::int32_t x, std::int32_t y, const char* text,
                     std::int32_t count) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    const std::int64_t cells = std::max<std::int64_t>(count, 0);
    sim::clipped(*open, {x, y, x + cells * sim::kGlyphWidth, std::int64_t{y} + sim::kGlyphHeight},
                 [&](sim::Framebuffer& framebuffer) {
                   // The same drawing a test renders its expected line with.
                   sim::draw_text_cells(framebuffer, x, y, text, count,
                                        sim::to_pixel(open->state.text_colour));
                 });
  }
}

void canvas_move_to(DeviceContext dc, std::int32_t x, std::int32_t y) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    open->state.position_x = x;
    open->state.position_y = y;
  }
}

void canvas_line_to(DeviceContext dc, std::int32_t x, std::int32_t y) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    const std::int32_t x0 = open->state.position_x;
    const std::int32_t y0 = open->state.position_y;
    sim::Reach reach = sim::box_reach(x0, y0, x, y);
    ++reach.right;  // both ends' columns and rows may be drawn on
    ++reach.bottom;
    sim::clipped(*open, reach, [&](sim::Framebuffer& framebuffer) {
      sim::raster_line(framebuffer, x0, y0, x, y, sim::pen_pixel(open->state));
    });
    open->state.position_x = x;
    open->state.position_y = y;
  }
}

void canvas_ellipse(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom) {
  // No paint selects a brush, so the inside always takes the default white one.
  if (DeviceContextTag* open = sim::drawable(dc)) {
    sim::clipped(*open, sim::box_reach(left, top, right, bottom),
                 [&](sim::Framebuffer& framebuffer) {
                   sim::raster_ellipse(framebuffer, left, top, right, bottom,
                                       sim::pen_pixel(open->state), sim::kWhite);
                 });
  }
}

void canvas_fill_white(DeviceContext dc, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    sim::clipped(*open, {left, top, right, bottom}, [&](sim::Framebuffer& framebuffer) {
      framebuffer.fill(left, top, right, bottom, sim::kWhite);
    });
  }
}

void canvas_copy_block(DeviceContext dc, std::int32_t dst_x, std::int32_t dst_y, std::int32_t width,
                       std::int32_t height, std::int32_t src_x, std::int32_t src_y) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    sim::clipped(*open, {dst_x, dst_y, std::int64_t{dst_x} + width, std::int64_t{dst_y} + height},
                 [&](sim::Framebuffer& framebuffer) {
                   sim::raster_copy_block(framebuffer, dst_x, dst_y, width, height, src_x, src_y);
                 });
  }
}

void canvas_whiten(DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) {
  if (DeviceContextTag* open = sim::drawable(dc)) {
    sim::clipped(*open, {x, y, std::int64_t{x} + width, std::int64_t{y} + height},
                 [&](sim::Framebuffer& framebuffer) {
                   sim::raster_fill_block(framebuffer, x, y, width, height, sim::kWhite);
                 });
  }
}

}  // namespace platform
