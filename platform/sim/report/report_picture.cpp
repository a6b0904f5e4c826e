// Drawing the run's picture with the simulated screen's own raster rules, on framebuffers of its
// own, and saving it with the screenshot writer. Each corner is drawn twice: where it lies on the
// screen, and magnified in a panel of its acceptance window in the middle of the picture, where
// markers a pixel or two apart can be told apart and the corner's figures are written.
#include "platform/sim/report/report_picture.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/canvas/box_layout.h"
#include "platform/sim/canvas/raster.h"
#include "platform/sim/report/placement.h"
#include "platform/sim/report/run_summary.h"
#include "platform/sim/report/run_verdict.h"

namespace sim {

namespace {

constexpr std::int32_t kAcceptance = 40;  // pixels either way, as the acceptance test allows
constexpr std::int32_t kCrossHalf = 16;
constexpr std::int32_t kWindowSide = 2 * kAcceptance + 1;
constexpr std::int32_t kPanelGap = 16;
// Clear of the corners' windows and their crosses at the left and right edges.
constexpr std::int32_t kCornerClear = 2 * kAcceptance + kCrossHalf;
constexpr Pixel kPanelFrame = 0x00000000u;

// Screen positions as drawn: (p - source) * scale.
struct View {
  std::int32_t source_x = 0;
  std::int32_t source_y = 0;
  std::int32_t scale = 1;

  PenPoint at(PenPoint p) const {
    return PenPoint{(p.x - source_x) * scale + scale / 2, (p.y - source_y) * scale + scale / 2};
  }
};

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

// One corner's cross, acceptance window, samples, average and placements, through `view`.
void draw_corner(Framebuffer& fb, const View& view, const RunObserver& observer,
                 const CornerTrail& corner, const core::CalibrationState& state) {
  const std::int32_t s = view.scale;
  const PenPoint c = view.at(corner.cross);
  frame(fb, c.x - kAcceptance * s, c.y - kAcceptance * s, c.x + kAcceptance * s,
        c.y + kAcceptance * s, kReportWindow);
  diagonal_cross(fb, c, kCrossHalf * s, kReportCross);
  if (!corner.taken) {
    return;
  }
  // Two pixels thick, so that each marker stands out from the one-pixel cross and frames.
  const PenPoint mean = view.at(mean_position(corner));
  frame(fb, mean.x - 5, mean.y - 5, mean.x + 5, mean.y + 5, kReportAverage);
  frame(fb, mean.x - 4, mean.y - 4, mean.x + 4, mean.y + 4, kReportAverage);
  if (observer.loaded()) {
    const PenPoint old_place =
        view.at(placed_by(tested_calibration(observer, state), corner, state));
    diagonal_cross(fb, old_place, 6, kReportOld);
    diagonal_cross(fb, PenPoint{old_place.x + 1, old_place.y}, 6, kReportOld);
  }
  if (state.step >= core::STEP_SOLVED) {
    upright_cross(fb, view.at(placed_by(state.calibration, corner, state)), 7, kReportNew);
  }
  // The samples last, each the size of a magnified pixel and at least 3: they lie under the
  // average's square and the placements, and would be lost among their lines otherwise.
  const std::int32_t dot = std::max<std::int32_t>(3, s);
  for (std::int32_t i = 0; i < corner.kept; ++i) {
    const PenPoint p = view.at(corner.points[i]);
    raster_fill_block(fb, p.x - dot / 2, p.y - dot / 2, dot, dot, kReportSample);
  }
}

// `text` cut to `cells` characters, its end marked "..." when cut.
std::string fitted(const std::string& text, std::int32_t cells) {
  if (static_cast<std::int32_t>(text.size()) <= cells) {
    return text;
  }
  return cells <= 3 ? std::string() : text.substr(0, static_cast<std::size_t>(cells - 3)) + "...";
}

// `text` in lines of at most `cells` characters, broken at spaces where it can be.
std::vector<std::string> wrapped(const std::string& text, std::int32_t cells) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (cells > 0 && static_cast<std::int32_t>(rest.size()) > cells) {
    std::size_t cut = rest.rfind(' ', static_cast<std::size_t>(cells));
    if (cut == std::string::npos || cut == 0) {
      cut = static_cast<std::size_t>(cells);
    }
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(rest);
  return lines;
}

// Where the picture being drawn notes each text it writes, for a caller that checks the layout.
std::vector<ReportText>* drawn_texts = nullptr;

// One line of text from (x, y), cut where it would run off the picture's right edge (the layout
// gives every text room, so a cut is a fault the noted texts show).
void legend(Framebuffer& fb, std::int32_t x, std::int32_t y, const std::string& text, Pixel ink) {
  const std::string shown = fitted(text, (fb.width() - x) / kGlyphWidth);
  raster_text(fb, x, y, shown.data(), static_cast<std::int32_t>(shown.size()), ink);
  if (drawn_texts != nullptr && !text.empty()) {
    drawn_texts->push_back(ReportText{x, y, static_cast<std::int32_t>(shown.size()) * kGlyphWidth,
                                      text, shown == text});
  }
}

// Tenths of a pixel as "9.4 px".
std::string pixels_text(std::int32_t tenths) {
  char text[32];
  (void)std::snprintf(text, sizeof text, "%" PRId32 ".%" PRId32 " px", tenths / 10, tenths % 10);
  return text;
}

// A corner's figures in two lines, each of items joined by ", ": the mean touch and the
// refusals; how far from the cross the old (or the default the touches were tested against) and
// the new calibration place the touch ("old 9.4 px, new 5.4 px off").
struct CornerFigures {
  std::vector<std::string> first;
  std::vector<std::string> second;
};

CornerFigures corner_figure_items(const RunObserver& observer, const CornerTrail& corner,
                                  const core::CalibrationState& state) {
  CornerFigures figures;
  const std::string refused = std::to_string(corner.refused) + " refused";
  if (!corner.taken) {
    figures.first = {"no touch taken", refused};
    return figures;
  }
  const PenPoint mean = mean_position(corner);
  figures.first = {"mean (" + std::to_string(mean.x) + ", " + std::to_string(mean.y) + ")",
                   refused};
  if (observer.loaded()) {
    figures.second.push_back(
        std::string(tested_calibration_name(state)) + " " +
        pixels_text(tenths_apart(placed_by(tested_calibration(observer, state), corner, state),
                                 corner.cross)));
  }
  if (state.step >= core::STEP_SOLVED) {
    figures.second.push_back(
        "new " +
        pixels_text(tenths_apart(placed_by(state.calibration, corner, state), corner.cross)));
  }
  if (!figures.second.empty()) {
    figures.second.back() += " off";
  }
  return figures;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    text += (text.empty() ? "" : ", ") + item;
  }
  return text;
}

void corner_figures(const RunObserver& observer, const CornerTrail& corner,
                    const core::CalibrationState& state, std::string* first, std::string* second) {
  const CornerFigures figures = corner_figure_items(observer, corner, state);
  *first = joined(figures.first);
  *second = joined(figures.second);
}

// The verdict's lines on a picture `width` pixels wide, and the band's bottom edge under them.
// The band stands between the top corners' marks, so a long verdict goes on in further lines.
std::vector<std::string> verdict_lines(const RunVerdict& verdict, std::int32_t width) {
  return wrapped("verdict: " + verdict.drawn, (width - 2 * kCornerClear - 16) / kGlyphWidth);
}

std::int32_t verdict_bottom(const RunVerdict& verdict, std::int32_t width) {
  return 2 + static_cast<std::int32_t>(verdict_lines(verdict, width).size()) * kGlyphHeight + 4;
}

// The verdict at the top of the picture, on a band of its colour.
void verdict_band(Framebuffer& fb, const RunVerdict& verdict) {
  Pixel band = 0x00D0D0D0u;  // cancelled or taken away, nothing wrong: grey
  if (verdict.verdict == Verdict::STORED) {
    band = 0x00A0E0A0u;
  } else if (verdict.verdict != Verdict::CANCELLED && verdict.verdict != Verdict::TAKEN_AWAY) {
    band = 0x00F0A0A0u;
  }
  // A box text quoted in the verdict is drawn as its bytes, as the screen draws it: the glyphs
  // have each printable character, and a box for every other byte. A verdict wider than the
  // picture goes on in further lines.
  const std::vector<std::string> lines = verdict_lines(verdict, fb.width());
  std::size_t widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, line.size());
  }
  const std::int32_t width = static_cast<std::int32_t>(widest) * kGlyphWidth + 16;
  const std::int32_t x = (fb.width() - width) / 2;
  raster_fill_block(fb, x, 2, width, static_cast<std::int32_t>(lines.size()) * kGlyphHeight + 4,
                    band);
  // The text paints its cells white; the band shows around it as a frame of the verdict's colour.
  std::int32_t y = 4;
  for (const std::string& line : lines) {
    legend(fb, x + 8, y, line, kPanelFrame);
    y += kGlyphHeight;
  }
}

// The largest magnification at which the four panels fit between the corners, with room for
// the legend beside them and, above and below them, for their names and the verdict's band: 3,
// 2, or 0 when the screen is too small for panels.
std::int32_t panel_scale(std::int32_t width, std::int32_t height, std::int32_t verdict_bottom) {
  constexpr std::int32_t kName = 18;  // a panel's name, above the top ones and below the others
  for (std::int32_t scale = 3; scale >= 2; --scale) {
    const std::int32_t grid = 2 * kWindowSide * scale + kPanelGap;
    if (grid + 2 * 200 <= width && grid + 2 * (verdict_bottom + 2 + kName) <= height) {
      return scale;
    }
  }
  return 0;
}

// Where the four magnified panels stand: their magnification (0: no room), their side and the
// top-left of their grid.
struct PanelGrid {
  std::int32_t scale;
  std::int32_t side;
  std::int32_t x;
  std::int32_t y;
};

PanelGrid panel_grid(const core::CalibrationState& state, const RunVerdict& verdict) {
  const std::int32_t scale = panel_scale(state.screen_width, state.screen_height,
                                         verdict_bottom(verdict, state.screen_width));
  const std::int32_t side = kWindowSide * scale;
  const std::int32_t grid = 2 * side + kPanelGap;
  return PanelGrid{scale, side, (state.screen_width - grid) / 2, (state.screen_height - grid) / 2};
}

constexpr std::int32_t kLegendLines = 6;

// Each reached corner's figures, each line named by its corner: "top-left: mean (27, 25), 1
// refused", "old 8.6 px, new 5.4 px off".
std::vector<std::string> named_figures(const RunObserver& observer,
                                       const core::CalibrationState& state) {
  std::vector<std::string> lines;
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    if (!observer.corner(k).reached) {
      continue;
    }
    std::string first;
    std::string second;
    corner_figures(observer, observer.corner(k), state, &first, &second);
    lines.push_back(std::string(kCornerNames[k]) + ": " + first);
    if (!second.empty()) {
      lines.push_back(second);
    }
  }
  return lines;
}

// Each reached corner's name and then each of its figures on a line of its own, for a narrow
// column: "top-left:", "mean (27, 25)", "1 refused", "old 8.6 px", "new 5.4 px off".
std::vector<std::string> figure_items(const RunObserver& observer,
                                      const core::CalibrationState& state) {
  std::vector<std::string> lines;
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    if (!observer.corner(k).reached) {
      continue;
    }
    const CornerFigures figures = corner_figure_items(observer, observer.corner(k), state);
    lines.push_back(std::string(kCornerNames[k]) + ":");
    lines.insert(lines.end(), figures.first.begin(), figures.first.end());
    lines.insert(lines.end(), figures.second.begin(), figures.second.end());
  }
  return lines;
}

// Whether every corner's figures fit inside its panel's width.
bool figures_fit_panels(const PanelGrid& grid, const RunObserver& observer,
                        const core::CalibrationState& state) {
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    std::string first;
    std::string second;
    corner_figures(observer, observer.corner(k), state, &first, &second);
    const std::size_t cells = static_cast<std::size_t>((grid.side - 6) / kGlyphWidth);
    if (observer.corner(k).reached && (first.size() > cells || second.size() > cells)) {
      return false;
    }
  }
  return true;
}

// Each reached corner magnified in its panel, in the corners' own arrangement (top-left,
// bottom-left, bottom-right, top-right), named, with its figures inside the top edge when they
// fit its width (else the figure column beside the panels has them).
void draw_panels(Framebuffer& fb, const PanelGrid& grid, const RunObserver& observer,
                 const core::CalibrationState& state, bool figures_inside) {
  const std::int32_t column[core::kCornerCount] = {0, 0, 1, 1};
  const std::int32_t row[core::kCornerCount] = {0, 1, 1, 0};
  const std::int32_t side = grid.side;
  Framebuffer panel;
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    const CornerTrail& corner = observer.corner(k);
    if (!corner.reached) {
      continue;
    }
    panel.resize(side, side);
    panel.fill(0, 0, side, side, kWhite);
    const View view{corner.cross.x - kAcceptance, corner.cross.y - kAcceptance, grid.scale};
    draw_corner(panel, view, observer, corner, state);
    const std::int32_t x = grid.x + column[k] * (side + kPanelGap);
    const std::int32_t y = grid.y + row[k] * (side + kPanelGap);
    for (std::int32_t py = 0; py < side; ++py) {
      for (std::int32_t px = 0; px < side; ++px) {
        fb.row(y + py)[x + px] = panel.pixel(px, py);
      }
    }
    frame(fb, x - 1, y - 1, x + side, y + side, kPanelFrame);
    legend(fb, x, row[k] == 0 ? y - 18 : y + side + 2, kCornerNames[k], kPanelFrame);
    if (!figures_inside) {
      continue;
    }
    // The figures inside the panel's top edge, clear of the cross's arms.
    std::string first;
    std::string second;
    corner_figures(observer, corner, state, &first, &second);
    legend(fb, x + 3, y + 3, first, kPanelFrame);
    legend(fb, x + 3, y + 3 + kGlyphHeight, second, kPanelFrame);
  }
}

// Lines of text in a column from (x, top), each wrapped to what is left of the picture's width
// short of the right-hand corners' windows.
struct TextColumn {
  std::int32_t x = 0;
  std::int32_t top = 0;
  std::vector<std::string> lines;
};

TextColumn wrapped_column(std::int32_t x, std::int32_t top, const std::vector<std::string>& lines,
                          std::int32_t right) {
  TextColumn column{x, top, {}};
  for (const std::string& line : lines) {
    for (const std::string& part : wrapped(line, (right - x) / kGlyphWidth)) {
      column.lines.push_back(part);
    }
  }
  return column;
}

std::int32_t widest_cells(const std::vector<std::string>& lines) {
  std::size_t widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, line.size());
  }
  return static_cast<std::int32_t>(widest);
}

// The line of what bounds the placements, in lines across the bottom between the corners'
// windows, as drawn when there are no panels.
std::vector<std::string> bottom_accuracy_lines(const core::CalibrationState& state) {
  return wrapped(accuracy_line(state.screen_width, state.screen_height),
                 (state.screen_width - 2 * kCornerClear) / kGlyphWidth);
}

// The legend's six lines.
void draw_keys(Framebuffer& fb, std::int32_t x, std::int32_t y,
               const core::CalibrationState& state) {
  legend(fb, x, y, "blue: the cross", kReportCross);
  legend(fb, x, y += 16, "grey: 40 px around it", kReportWindow);
  legend(fb, x, y += 16, "dots: samples taken", kReportSample);
  legend(fb, x, y += 16, "square: their average", kReportAverage);
  legend(fb, x, y += 16, std::string("red x: ") + tested_calibration_name(state) + " calibration",
         kReportOld);
  legend(fb, x, y += 16, "green +: new one", kReportNew);
}

void draw_column(Framebuffer& fb, const TextColumn& column) {
  std::int32_t y = column.top;
  for (const std::string& line : column.lines) {
    legend(fb, column.x, y, line, kPanelFrame);
    y += kGlyphHeight;
  }
}

// Panels: the legend and what bounds the placements on their left, ending above the bottom-left
// corner's window; the figures inside the panels, or in a column on their right when the panels
// are too narrow for them.
void draw_beside_panels(Framebuffer& fb, const PanelGrid& grid, const RunObserver& observer,
                        const core::CalibrationState& state) {
  const std::int32_t width = state.screen_width;
  const std::int32_t height = state.screen_height;
  const std::int32_t x = 12;
  const TextColumn accuracy = wrapped_column(x, 0, {accuracy_line(width, height)}, grid.x - x);
  const std::int32_t block =
      (kLegendLines + 2 + static_cast<std::int32_t>(accuracy.lines.size())) * kGlyphHeight;
  const std::int32_t top = std::min(height / 2 - 56, height - 2 * kAcceptance - 4 - block);
  draw_keys(fb, x, top, state);
  draw_column(fb, TextColumn{x, top + (kLegendLines + 2) * kGlyphHeight, accuracy.lines});
  const bool inside = figures_fit_panels(grid, observer, state);
  draw_panels(fb, grid, observer, state, inside);
  if (!inside) {
    const std::int32_t right_of_grid = grid.x + 2 * grid.side + kPanelGap + 12;
    draw_column(fb,
                wrapped_column(right_of_grid, grid.y, figure_items(observer, state), width - 8));
  }
}

// No room for panels: the legend and the figures in a column in the middle, ending above what
// bounds the placements across the bottom between the corners' windows.
void draw_without_panels(Framebuffer& fb, const RunObserver& observer,
                         const core::CalibrationState& state) {
  const std::int32_t width = state.screen_width;
  const std::int32_t height = state.screen_height;
  const std::vector<std::string> figures = named_figures(observer, state);
  const std::int32_t x = std::max(
      kCornerClear,
      std::min(width / 2 - 90, width - kCornerClear - widest_cells(figures) * kGlyphWidth));
  const std::vector<std::string> accuracy = bottom_accuracy_lines(state);
  const std::int32_t accuracy_top =
      height - 4 - static_cast<std::int32_t>(accuracy.size()) * kGlyphHeight;
  TextColumn column = wrapped_column(x, 0, figures, width - kCornerClear);
  column.top = std::min<std::int32_t>(
      height / 2 + 48,
      accuracy_top - 8 - static_cast<std::int32_t>(column.lines.size()) * kGlyphHeight);
  draw_keys(fb, x, std::min(height / 2 - 56, column.top - 8 - kLegendLines * kGlyphHeight), state);
  draw_column(fb, column);
  draw_column(fb, TextColumn{kCornerClear, accuracy_top, accuracy});
}

}  // namespace

std::int32_t tenths_apart(PenPoint p, PenPoint cross) {
  const double dx = p.x - cross.x;
  const double dy = p.y - cross.y;
  return static_cast<std::int32_t>(std::lround(std::sqrt(dx * dx + dy * dy) * 10.0));
}

void draw_report(const RunObserver& observer, const core::CalibrationState& state,
                 const std::vector<LogEntry>& log, Framebuffer* picture,
                 std::vector<ReportText>* texts) {
  drawn_texts = texts;
  Framebuffer& fb = *picture;
  fb.resize(state.screen_width, state.screen_height);
  fb.fill(0, 0, fb.width(), fb.height(), kWhite);
  for (std::int32_t k = 0; k < core::kCornerCount; ++k) {
    if (observer.corner(k).reached) {
      draw_corner(fb, View{}, observer, observer.corner(k), state);
    }
  }
  const RunVerdict verdict = run_verdict(log, state.run_taken_away != 0);
  const PanelGrid grid = panel_grid(state, verdict);
  if (grid.scale > 0) {
    draw_beside_panels(fb, grid, observer, state);
  } else {
    draw_without_panels(fb, observer, state);
  }
  verdict_band(fb, verdict);
  drawn_texts = nullptr;
}

bool write_report_png(const RunObserver& observer, const core::CalibrationState& state,
                      const std::vector<LogEntry>& log, const std::string& path,
                      std::string* error) {
  Framebuffer picture;
  draw_report(observer, state, log, &picture);
  return write_png(picture, path, error);
}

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
