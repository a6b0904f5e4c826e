// The command line of touch-calibrate-sim: what it asks for, and how it is read.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// Largest screen side the simulator accepts: pen positions must fit the 16-bit halves of the
// position word, and the framebuffer must stay a sensible size.
constexpr std::int32_t kMaxScreenSide = 8192;

struct HeadlessOptions {
  bool headless = false;
  std::int32_t screen_width = 1024;
  std::int32_t screen_height = 600;
  std::string registry_in;   // empty: the built-in tablet
  std::string registry_out;  // empty: not saved
  std::string script;        // empty: no events; "-": standard input
  std::string log;           // empty: standard output
  std::string screenshot;    // empty: none
  bool driver_refuses = false;
  bool read_only_machine_keys = false;
};

// Reads argv[1..argc-1]. False with one line saying what is wrong in *error.
bool parse_headless_options(int argc, const char* const* argv, HeadlessOptions* options,
                            std::string* error);

// The usage line printed with a usage error.
extern const char* const kHeadlessUsage;

}  // namespace sim
