// Every text the calibration run shows the user: the drawn lines and the message boxes, and the
// error box that shows one. The drawn lines are constant arrays, so a paint never builds a
// string.
#pragma once

#include <cstdint>

#include "platform/shell.h"

namespace core {

namespace texts {

// Drawn lines, written with the character counts below.
inline constexpr char kPrompt[] = "Touch the pen at the cross point";
inline constexpr char kPositionError[] = "        Position error !        ";
inline constexpr char kMessageLineBlank[] = "                                ";
inline constexpr char kPromptLineBlank[] = "                                                      ";

inline constexpr std::int32_t kPromptCount = 32;
inline constexpr std::int32_t kMessageLineCount = 32;
inline constexpr std::int32_t kPromptLineBlankCount = 54;
static_assert(sizeof(kPrompt) - 1 == kPromptCount);
static_assert(sizeof(kPositionError) - 1 == kMessageLineCount);
static_assert(sizeof(kMessageLineBlank) - 1 == kMessageLineCount);
static_assert(sizeof(kPromptLineBlank) - 1 == kPromptLineBlankCount);

// Title of every error box.
inline constexpr char kErrorTitle[] = "Error";

// Korean, code page 949: "The program cannot run while the screen is rotated."
inline constexpr char kRotatedScreen[] =
    "\xc8\xad\xb8\xe9 \xc8\xb8\xc0\xfc\xbb\xf3\xc5\xc2\xbf\xa1\xbc\xad\xb4\xc2 \xbd\xc7\xc7\xe0 "
    "\xc7\xd2 \xbc\xf6 \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";
static_assert(sizeof(kRotatedScreen) - 1 == 39);

inline constexpr char kRegistryNotFound[] = "Registry not found \n   Quit program";
inline constexpr char kDriverNotInstalled[] = "Touch driver not installed\n   Quit program";

// The question that ends a run.
inline constexpr char kConfirmText[] = "  Update Calibration Data ?";
inline constexpr char kConfirmTitle[] = "Calib. done";

// The four touches describe no calibration (a column or row not inside the other): nothing is
// stored or handed to the driver.
inline constexpr char kTouchesUnusable[] =
    "Touches do not fit the crosses\n   Nothing saved, quit program";
// The edge range extrapolated from the last touches is not a range: nothing is stored or handed
// to the driver.
inline constexpr char kRangeUnusable[] =
    "Screen edges could not be derived\n   Nothing saved, quit program";
// The screen changed its size (rotated, another resolution, another display) while the question
// was up: the touches were taken on the old screen, so nothing is stored or handed to the driver.
inline constexpr char kScreenChanged[] =
    "The screen changed during the calibration\n   Nothing saved, quit program";
// The registry did not take the whole calibration. The driver was handed only the offsets and
// the range, so nothing more can be said of what is in force.
inline constexpr char kNotSaved[] = "Calibration could not be saved";

// The usage box, asked for with a help switch. Its title is not the calibration window's, so that
// the two are told apart.
inline constexpr char kUsageTitle[] = "Touch Calibrate";
inline constexpr char kUsageText[] =
    "touch-calibrate [/reset]\n\n"
    "/reset: test the touches against the\n"
    "default calibration, not the stored one:\n"
    "for a stored calibration so far off that\n"
    "the crosses cannot be met.\n\n"
    "/?: show this text.";

}  // namespace texts

// The error box of a run: `text` under the title "Error", with OK only.
void show_error(platform::WindowHandle window, const char* text);

}  // namespace core
