// The command line of touch-calibrate-sim: what it asks for, and how it is read. Without
// --headless it opens the desktop window; a few options belong to one of the two ways only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sim/registry/code_page.h"

namespace sim {

// The screens the simulator takes, and tools/try-windows with it. The smallest is the smallest
// tablet screen on which the crosses, the text lines and the report's panels all fit whole; the
// largest keeps pen positions inside the 16-bit halves of the position word and the framebuffer
// a sensible size.
constexpr std::int32_t kMinScreenWidth = 640;
constexpr std::int32_t kMinScreenHeight = 480;
constexpr std::int32_t kMaxScreenSide = 8192;

// The rule in words, as every refusal of a screen says it.
std::string screen_rule();

// Whether a width and height keep the rule.
bool screen_size_allowed(std::int32_t width, std::int32_t height);

struct SimOptions {
  bool headless = false;
  std::int32_t screen_width = 1024;
  std::int32_t screen_height = 600;
  bool fullscreen = false;   // the window: the display's own size instead of --screen
  bool show_cursor = false;  // the window: the mouse cursor stays visible
  // Headless: read only, empty for the built-in tablet. The window: read and saved back, empty
  // for the user's own tablet file.
  std::string registry_in;
  std::string registry_out;            // headless: empty, not saved
  std::string script;                  // empty: no events; "-": standard input
  std::string log;                     // empty: standard output
  std::string screenshot;              // empty: none
  std::int32_t screenshot_at_box = 0;  // headless: the screenshot as box N opens; 0: at the end
  std::string report;                  // empty: no picture of the run
  bool driver_refuses = false;
  bool read_only_machine_keys = false;
  // HKEY_LOCAL_MACHINE grants reading and setting values, not full control.
  bool limited_machine_keys = false;
  bool swapped_buttons = false;
  // The process's ANSI code page, through which the registry calls see names and strings: 949,
  // the tablet's, or 1252.
  CodePage code_page = CodePage::KOREAN;
  bool reset = false;    // the Windows program's /reset: touches tested against the default
  bool summary = false;  // headless: the summary on standard output, the log only to --log
  bool help = false;     // print kSimHelp and do nothing else
};

// Reads argv[1..argc-1]. False with one line saying what is wrong in *error. --help or -h
// ends the reading: the rest is not looked at.
bool parse_sim_options(int argc, const char* const* argv, SimOptions* options, std::string* error);

// What --help prints: the usage, the options by the way of running they belong to, and the exit
// statuses; every line shorter than 80 columns.
extern const char* const kSimHelp;

}  // namespace sim
