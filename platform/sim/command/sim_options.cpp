// Reading the command line of touch-calibrate-sim. Each option may be given once; a value option
// takes the next argument or the text after its '='; an option of the other way of running is
// refused by name.
#include "platform/sim/command/sim_options.h"

#include <array>
#include <cstring>
#include <tuple>

namespace sim {

const char* const kSimHelp =
    "usage: touch-calibrate-sim [OPTION]...              in a window\n"
    "       touch-calibrate-sim --headless [OPTION]...   without one, from a script\n"
    "\n"
    "Runs the touch calibrator over a simulated tablet and prints what the run did.\n"
    "\n"
    "The window:\n"
    "  --screen WxH             the simulated screen's size, from 640x480 to\n"
    "                           8192x8192 (default 1024x600); it must fit the\n"
    "                           display\n"
    "  --fullscreen             the display's own size instead of --screen\n"
    "  --show-cursor            keep the mouse cursor visible\n"
    "  --registry FILE.reg      the tablet's registry, saved back when the run\n"
    "                           changes it (default: the user's own tablet file,\n"
    "                           $XDG_DATA_HOME/touch-calibrate-sim/tablet.reg)\n"
    "\n"
    "Headless:\n"
    "  --headless               run without a window\n"
    "  --screen WxH             the simulated screen's size, from 640x480 to\n"
    "                           8192x8192 (default 1024x600)\n"
    "  --registry IN.reg        the registry to start from, never written\n"
    "                           (default: a built-in tablet)\n"
    "  --save-registry OUT.reg  the registry after the run\n"
    "  --script PEN.txt | -     the pen script (-: standard input); without one\n"
    "                           the run stops at the first cross. Its events:\n"
    "                           down/move/up/right X Y, key esc, char N, close,\n"
    "                           expose, invalidate X Y W H MS, tick,\n"
    "                           end-session, lock, unlock, switch-user,\n"
    "                           disconnect, suspend, screen-saver, deactivate,\n"
    "                           display WxH, cancel-mode, gesture-query X Y,\n"
    "                           wait MS, settle, answer ok|cancel, tap X Y,\n"
    "                           tap-button ok|cancel (docs/simulator.md says\n"
    "                           what each does)\n"
    "  --summary                print the summary the window prints; the event\n"
    "                           log then goes only to --log\n"
    "  --screenshot-at-box N    take the --screenshot as the run's box N opens\n"
    "                           (1: the first) instead of at the end\n"
    "\n"
    "Either way:\n"
    "  --log EVENTS.txt         the event log (headless default: standard output)\n"
    "  --screenshot OUT.png     the simulated screen at the end of the run\n"
    "  --report OUT.png         a picture of the run: each corner's touches, and\n"
    "                           where the old and the new calibration put them\n"
    "  --driver-refuses         the control library refuses calibration mode\n"
    "  --read-only-machine-keys HKEY_LOCAL_MACHINE cannot be written\n"
    "  --limited-machine-keys   HKEY_LOCAL_MACHINE grants reading and setting\n"
    "                           values, not full control (as a device key may)\n"
    "  --swapped-buttons        the user swapped the mouse buttons: the pen makes\n"
    "                           the right button's messages\n"
    "  --codepage 949|1252      the ANSI code page the registry calls read and\n"
    "                           write names and strings in (default 949)\n"
    "  --reset                  test the touches against the default calibration,\n"
    "                           not the stored one (the tablet program's /reset)\n"
    "  -h, --help               this text\n"
    "\n"
    "An option's value may also follow it after '=', as in --screen=800x480.\n"
    "Every output file is created before the run starts. Exit status: the\n"
    "program's own exit code (0) when it ended; 2 for a usage, script or file\n"
    "error; 3 when the script ended before the program quit.\n";

namespace {

// A positive decimal side length up to kMaxScreenSide; `end` receives where it stopped.
bool parse_side(const char* text, std::int32_t* side, const char** end) {
  std::int32_t value = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > kMaxScreenSide) {
      return false;
    }
  }
  *end = p;
  *side = value;
  return p != text && value > 0;
}

// A box number from 1 to 1000: no run opens more boxes than that.
bool parse_box_number(const std::string& text, std::int32_t* number) {
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || (value = value * 10 + (c - '0')) > 1000) {
      return false;
    }
  }
  *number = value;
  return !text.empty() && value > 0;
}

bool parse_screen(const char* text, std::int32_t* width, std::int32_t* height) {
  const char* rest = nullptr;
  if (!parse_side(text, width, &rest) || (*rest != 'x' && *rest != 'X')) {
    return false;
  }
  return parse_side(rest + 1, height, &rest) && *rest == '\0';
}

// What the arguments say, as given: the options read straight into SimOptions, and the values
// that are checked and converted once every argument has been seen.
struct GivenValues {
  std::string screen;
  std::string box;
  std::string code_page;
};

// One option of the command line and where its value goes: a string for an option that takes a
// value, a switch for one that does not.
struct OptionEntry {
  const char* name;
  std::string* value;
  bool* flag;
};

// Every option but --help, each readable once.
auto option_table(SimOptions* options, GivenValues* given) {
  return std::array{
      OptionEntry{"--screen", &given->screen, nullptr},
      OptionEntry{"--codepage", &given->code_page, nullptr},
      OptionEntry{"--registry", &options->registry_in, nullptr},
      OptionEntry{"--save-registry", &options->registry_out, nullptr},
      OptionEntry{"--script", &options->script, nullptr},
      OptionEntry{"--log", &options->log, nullptr},
      OptionEntry{"--screenshot", &options->screenshot, nullptr},
      OptionEntry{"--report", &options->report, nullptr},
      OptionEntry{"--screenshot-at-box", &given->box, nullptr},
      OptionEntry{"--headless", nullptr, &options->headless},
      OptionEntry{"--driver-refuses", nullptr, &options->driver_refuses},
      OptionEntry{"--read-only-machine-keys", nullptr, &options->read_only_machine_keys},
      OptionEntry{"--limited-machine-keys", nullptr, &options->limited_machine_keys},
      OptionEntry{"--swapped-buttons", nullptr, &options->swapped_buttons},
      OptionEntry{"--reset", nullptr, &options->reset},
      OptionEntry{"--fullscreen", nullptr, &options->fullscreen},
      OptionEntry{"--show-cursor", nullptr, &options->show_cursor},
      OptionEntry{"--summary", nullptr, &options->summary},
  };
}

// Reads every argument into its option, each at most once; stops at --help.
bool read_arguments(int argc, const char* const* argv, SimOptions* options, GivenValues* given,
                    std::string* error) {
  const auto table = option_table(options, given);
  constexpr std::size_t kOptionCount = std::tuple_size<decltype(table)>::value;
  bool seen[kOptionCount] = {};
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      options->help = true;
      return true;
    }
    // --name=value, as GNU tools take it, or --name and the value as the next argument.
    const char* equals =
        std::strncmp(argument, "--", 2) == 0 ? std::strchr(argument, '=') : nullptr;
    const std::string name = equals == nullptr ? argument : std::string(argument, equals);
    std::size_t k = 0;
    while (k < kOptionCount && name != table[k].name) {
      ++k;
    }
    if (k == kOptionCount) {
      *error = "unknown argument \"" + std::string(argument) + "\"";
      return false;
    }
    if (seen[k]) {
      *error = name + " is given twice";
      return false;
    }
    seen[k] = true;
    if (table[k].flag != nullptr) {
      if (equals != nullptr) {
        *error = name + " takes no value";
        return false;
      }
      *table[k].flag = true;
      continue;
    }
    const char* value = equals != nullptr ? equals + 1 : i + 1 < argc ? argv[++i] : "";
    if (*value == '\0') {
      *error = name + " needs a value";
      return false;
    }
    *table[k].value = value;
  }
  return true;
}

// The window saves the registry it read, and its user is the pen script; a headless run has no
// window to size or show a cursor in.
bool refuse_other_way(const SimOptions& options, const GivenValues& given, std::string* error) {
  if (options.headless && (options.fullscreen || options.show_cursor)) {
    *error = std::string(options.fullscreen ? "--fullscreen" : "--show-cursor") +
             " is for the window; leave out --headless";
    return false;
  }
  if (!options.headless && !options.script.empty()) {
    *error = "--script plays a pen script without a window; use --headless";
    return false;
  }
  if (!options.headless && !options.registry_out.empty()) {
    *error = "--save-registry is for --headless runs; the window saves to its --registry file";
    return false;
  }
  if (!given.box.empty() && !options.headless) {
    *error = "--screenshot-at-box is for --headless runs; the window has real boxes";
    return false;
  }
  if (options.summary && !options.headless) {
    *error = "--summary is for --headless runs; the window always prints its summary";
    return false;
  }
  return true;
}

bool read_box(const std::string& box, SimOptions* options, std::string* error) {
  if (box.empty()) {
    return true;
  }
  if (!parse_box_number(box, &options->screenshot_at_box)) {
    *error = "--screenshot-at-box wants a box number from 1 to 1000, not \"" + box + "\"";
    return false;
  }
  if (options->screenshot.empty()) {
    *error = "--screenshot-at-box says when to take the --screenshot; give --screenshot too";
    return false;
  }
  return true;
}

bool read_code_page(const std::string& code_page, SimOptions* options, std::string* error) {
  if (code_page.empty()) {
    return true;
  }
  const bool digits =
      code_page.size() <= 5 && code_page.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || !code_page_from_number(std::stoul(code_page), &options->code_page)) {
    *error = "--codepage takes 949 or 1252, not \"" + code_page + "\"";
    return false;
  }
  return true;
}

bool read_screen(const std::string& screen, SimOptions* options, std::string* error) {
  if (screen.empty()) {
    return true;
  }
  if (options->fullscreen) {
    *error = "--fullscreen takes the display's size; leave out --screen";
    return false;
  }
  if (!parse_screen(screen.c_str(), &options->screen_width, &options->screen_height) ||
      !screen_size_allowed(options->screen_width, options->screen_height)) {
    *error = "--screen wants WIDTHxHEIGHT " + screen_rule() + ", not \"" + screen + "\"";
    return false;
  }
  return true;
}

}  // namespace

std::string screen_rule() {
  return "from " + std::to_string(kMinScreenWidth) + "x" + std::to_string(kMinScreenHeight) +
         " to " + std::to_string(kMaxScreenSide) + "x" + std::to_string(kMaxScreenSide);
}

bool screen_size_allowed(std::int32_t width, std::int32_t height) {
  return width >= kMinScreenWidth && height >= kMinScreenHeight && width <= kMaxScreenSide &&
         height <= kMaxScreenSide;
}

bool parse_sim_options(int argc, const char* const* argv, SimOptions* options, std::string* error) {
  GivenValues given;
  if (!read_arguments(argc, argv, options, &given, error)) {
    return false;
  }
  if (options->help) {
    return true;
  }
  return refuse_other_way(*options, given, error) && read_box(given.box, options, error) &&
         read_code_page(given.code_page, options, error) &&
         read_screen(given.screen, options, error);
}

}  // namespace sim
