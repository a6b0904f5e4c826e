// touch-calibrate-sim: runs the calibrator over the simulated tablet without a display, driven
// by a pen script, and leaves the event log, a screenshot and the registry behind.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/sim/canvas/framebuffer.h"
#include "platform/sim/headless/headless_options.h"
#include "platform/sim/headless/sim_session.h"
#include "platform/sim/registry/sim_registry.h"

namespace {

constexpr int kExitUsage = 2;  // usage, script or file errors
constexpr const char* kProgram = "touch-calibrate-sim";

int fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  return kExitUsage;
}

bool write_log(const std::vector<std::string>& lines, const std::string& path, std::string* error) {
  std::FILE* out = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = path + ": cannot be written";
    return false;
  }
  bool written = true;
  for (const std::string& line : lines) {
    written = written && std::fprintf(out, "%s\n", line.c_str()) >= 0;
  }
  written = (path.empty() ? std::fflush(out) : std::fclose(out)) == 0 && written;
  if (!written) {
    *error = (path.empty() ? std::string("standard output") : path) + ": cannot be written";
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  sim::HeadlessOptions options;
  std::string error;
  if (!sim::parse_headless_options(argc, argv, &options, &error)) {
    return fail(error + "; " + sim::kHeadlessUsage);
  }
  if (!options.headless) {
    return fail("the desktop window is not built yet; use --headless for now");
  }

  sim::Registry& registry = sim::registry();
  registry.clear();
  if (options.registry_in.empty()) {
    sim::install_builtin_tablet(registry);
  } else if (!sim::import_reg_file(registry, options.registry_in, &error)) {
    return fail(error);
  }

  sim::SessionOptions session_options;
  session_options.screen_width = options.screen_width;
  session_options.screen_height = options.screen_height;
  session_options.driver_refuses = options.driver_refuses;
  session_options.read_only_machine_keys = options.read_only_machine_keys;
  sim::Session session(session_options);

  bool loaded = true;
  if (options.script == "-") {
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    loaded = session.load_script(text, "<stdin>", &error);
  } else if (!options.script.empty()) {
    loaded = session.load_script_file(options.script, &error);
  }
  if (!loaded) {
    return fail(error);
  }

  const int status = session.run();
  if (status == sim::kExitScriptError) {
    return fail(session.error());
  }
  // A run that starved still leaves what it did behind, for a look at where it stopped.
  if (!write_log(session.log(), options.log, &error)) {
    return fail(error);
  }
  if (!options.screenshot.empty() && !sim::write_png(sim::screen(), options.screenshot, &error)) {
    return fail(error);
  }
  if (!options.registry_out.empty() &&
      !sim::export_reg_file(registry, options.registry_out, &error)) {
    return fail(error);
  }
  return status;
}
