// Drawing the run's picture with the simulated screen's own raster rules, on a framebuffer of
// its own, and saving it with the screenshot writer.
#include "platform/sim/desktop/report_picture.h"

#include <cstdlib>
#include <cstring>

#include "platform/sim/canvas/hex_font.h"
#include "platform/sim/canvas/raster.h"
#include "platform/sim/canvas/sim_canvas.h"
#include "platform/sim/desktop/run_summary.h"

namespace sim {

namespace {

constexpr std::int32_t kAcceptance = 40;  // pixels either way, as the acceptance test allows
constexpr std::int32_t kCrossHalf = 16;

void frame(Framebuffer& fb, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom, Pixel colour) {
  raster_line(fb, left, top, right, top, colour);
  raster_line(fb, right, top, right, bottom, colour);
  raster_line(fb, right, bottom, left, bottom, colour);
  raster_line(fb, left, bottom, left, top, colour);
}

void diagonal_cross(Framebuffer& fb, PenPoint at, std::int32_t half, Pixel colour) {
  raster_line(fb, at.x - half, at.y - half, at.x + half + 1, at.y + half + 1, colour);
  raster_line(fb, at.x + half, at.y - half, at.x - half - 1, at.y + half + 1, colour);
}

void upright_cross(Framebuffer& fb, PenPoint at, std::int32_t half, Pixel colour) {
  raster_fill_block(fb, at.x - half, at.y - 1, 2 * half + 1, 3, colour);
  raster_fill_block(fb, at.x - 1, at.y - half, 3, 2 * half + 1, colour);
}

// The legend's font: the simulated system font, when it can be read; otherwise blank cells.
const HexFont* legend_font() {
  static HexFont font;
  static bool tried = false;
  static bool loaded = false;
  if (!tried) {
    tried = true;
    const char* path = std::getenv("TC_SIM_FONT");
    loaded = load_hex_font(path != nullptr && *path != '\0' ? path : kDefaultFontPath, &font) ==
             FontLoad::kLoaded;
  }
  return loaded ? &font : nullptr;
}

void legend(Framebuffer& fb, std::int32_t x, std::int32_t y, const char* text, Pixel ink) {
  raster_text(fb, x, y, text, static_cast<std::int32_t>(std::strlen(text)), ink, legend_font());
}

}  // namespace

void draw_report(const RunObserver& observer, const CalibrationState& state, Framebuffer* picture) {
  Framebuffer& fb = *picture;
  fb.resize(state.screen_width, state.screen_height);

  for (std::int32_t k = 0; k < kCornerCount; ++k) {
    const CornerTrail& corner = observer.corner(k);
    if (!corner.reached) {
      continue;
    }
    const PenPoint c = corner.cross;
    frame(fb, c.x - kAcceptance, c.y - kAcceptance, c.x + kAcceptance, c.y + kAcceptance,
          kReportWindow);
    diagonal_cross(fb, c, kCrossHalf, kReportCross);
    if (!corner.taken) {
      continue;
    }
    for (std::int32_t i = 0; i < corner.kept; ++i) {
      raster_fill_block(fb, corner.points[i].x - 1, corner.points[i].y - 1, 3, 3, kReportSample);
    }
    const PenPoint mean = mean_position(corner);
    frame(fb, mean.x - 4, mean.y - 4, mean.x + 4, mean.y + 4, kReportAverage);
    if (observer.loaded()) {
      diagonal_cross(fb, placed_by(observer.loaded_calibration(), corner, state), 5, kReportOld);
    }
    if (state.step >= STEP_SOLVED) {
      upright_cross(fb, placed_by(calibration_of(state), corner, state), 6, kReportNew);
    }
  }

  const std::int32_t x = state.screen_width / 2 - 160;
  std::int32_t y = state.screen_height / 2 - 56;
  legend(fb, x, y, "blue cross: a corner's cross", kReportCross);
  legend(fb, x, y += 16, "grey frame: 40 pixels either way", kReportSample);
  legend(fb, x, y += 16, "grey dots: the touch's accepted samples", kReportSample);
  legend(fb, x, y += 16, "black square: their average", kReportAverage);
  legend(fb, x, y += 16, "red x: where the old calibration puts it", kReportOld);
  legend(fb, x, y += 16, "green +: where the new calibration puts it", kReportNew);
}

bool write_report_png(const RunObserver& observer, const CalibrationState& state,
                      const std::string& path, std::string* error) {
  Framebuffer picture;
  draw_report(observer, state, &picture);
  return write_png(picture, path, error);
}

}  // namespace sim
