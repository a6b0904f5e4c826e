// What the user must read, byte for byte, written out here by the tests themselves so that a
// changed character in the program's own texts fails them instead of moving along with them.
#pragma once

namespace expected {

// The drawn lines.
inline constexpr char kPrompt[] = "Touch the pen at the cross point";
// Eight spaces either side of the sixteen characters.
inline constexpr char kPositionError[] = "        Position error !        ";

// Every error box's title.
inline constexpr char kErrorTitle[] = "Error";

// Run start. The rotated-screen text is Korean in code page 949, one byte at a time.
inline constexpr char kRotatedScreen[] =
    "\xc8\xad\xb8\xe9\x20\xc8\xb8\xc0\xfc\xbb\xf3\xc5\xc2\xbf\xa1\xbc\xad\xb4\xc2\x20\xbd\xc7"
    "\xc7\xe0\x20\xc7\xd2\x20\xbc\xf6\x20\xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9";
inline constexpr char kRegistryNotFound[] = "Registry not found \n   Quit program";
inline constexpr char kDriverNotInstalled[] = "Touch driver not installed\n   Quit program";

// The question and its title.
inline constexpr char kQuestion[] = "  Update Calibration Data ?";
inline constexpr char kQuestionTitle[] = "Calib. done";

// The end of a run without a stored calibration.
inline constexpr char kTouchesUnusable[] =
    "Touches do not fit the crosses\n   Nothing saved, quit program";
inline constexpr char kRangeUnusable[] =
    "Screen edges could not be derived\n   Nothing saved, quit program";
// The driver has the new calibration, the registry does not.
inline constexpr char kNotSaved[] = "Calibration could not be saved";
// The screen changed its size while the question was up, and the user answered OK.
inline constexpr char kScreenChanged[] =
    "The screen changed during the calibration\n   Nothing saved, quit program";

// The program's arguments: the usage box asked for with a help switch.
inline constexpr char kUsageTitle[] = "Touch Calibrate";
inline constexpr char kUsage[] =
    "touch-calibrate [/reset]\n\n"
    "/reset: test the touches against the\n"
    "default calibration, not the stored one:\n"
    "for a stored calibration so far off that\n"
    "the crosses cannot be met.\n\n"
    "/?: show this text.";

}  // namespace expected
