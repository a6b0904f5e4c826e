// The run as a picture of the screen: the crosses and their acceptance windows, each corner's
// samples and average, where the old and the new calibration place it, the touches refused and
// the verdict; and a message box drawn over a screenshot taken as the box opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/event_log/event_log.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/screen/framebuffer.h"
#include "record/calibration_state.h"

namespace sim {

// Marker colours, also named in the legend.
constexpr Pixel kReportCross = 0x000000FFu;
constexpr Pixel kReportWindow = 0x00909090u;
constexpr Pixel kReportSample = 0x00F08000u;  // orange: apart from the black average
constexpr Pixel kReportAverage = 0x00000000u;
constexpr Pixel kReportOld = 0x00E00000u;
constexpr Pixel kReportNew = 0x0000A000u;

// How far `p` lies from `cross`, in tenths of a pixel, rounded.
std::int32_t tenths_apart(PenPoint p, PenPoint cross);

// A line of text as the picture drew it: from (x, y), `width` pixels wide and one glyph high;
// `whole` when nothing of it was cut.
struct ReportText {
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::string text;
  bool whole;
};

// Draws the picture into `picture`, resized to the screen of `state`; `log` is the run's event
// log, for the verdict. Every line of text drawn is noted in `texts` when it is not null.
void draw_report(const RunObserver& observer, const core::CalibrationState& state,
                 const std::vector<LogEntry>& log, Framebuffer* picture,
                 std::vector<ReportText>* texts = nullptr);

// draw_report, written as a PNG. False with a message in *error.
bool write_report_png(const RunObserver& observer, const core::CalibrationState& state,
                      const std::vector<LogEntry>& log, const std::string& path,
                      std::string* error);

// Draws the box in the middle of `picture`: its title, its text line by line, and its buttons
// as the box style's low bits name them (0 OK, 1 OK and Cancel), the default one framed twice.
void draw_box_over(Framebuffer* picture, const std::string& title, const std::string& text,
                   std::uint32_t style);

}  // namespace sim
