// touch-calibrate-sim: runs the calibrator over the simulated tablet, in a window on the desktop
// or, with --headless, without a display, driven by a pen script, leaving the event log, a
// screenshot, the picture of the run, the summary and the registry behind.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/sim/desktop_main.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/box_picture.h"
#include "platform/sim/report/output_files.h"
#include "platform/sim/report/report_picture.h"
#include "platform/sim/report/run_files.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/report/run_step.h"
#include "platform/sim/report/run_summary.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"
#include "platform/sim/sim_options.h"

namespace {

constexpr int kExitUsage = 2;  // usage, script or file errors
constexpr const char* kProgram = "touch-calibrate-sim";

int fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  return kExitUsage;
}

// The files of a headless run, each saved even when one before it failed. With --summary the
// summary names each one.
void save_outputs(const sim::SimOptions& options, const sim::Session& session,
                  const sim::RunObserver& observer, const sim::Framebuffer& shot,
                  sim::OutputFiles* files, std::string* summary) {
  const CalibrationState& state = session.app().state;
  std::string error;
  // Without --log the event log goes to standard output, unless the summary has it.
  if (!options.log.empty() || !options.summary) {
    const bool ok = sim::write_log_lines(session.log(), options.log, &error);
    files->saved(ok, "the event log", options.log.empty() ? "standard output" : options.log, error);
    if (ok && !options.log.empty()) {
      *summary += "event log: " + options.log + "\n";
    }
  }
  if (!options.screenshot.empty()) {
    const bool ok = sim::write_png(shot, options.screenshot, &error);
    files->saved(ok, "the screenshot", options.screenshot, error);
    if (ok) {
      *summary += "screenshot: " + options.screenshot + "\n";
    }
  }
  if (!options.report.empty()) {
    const bool ok = sim::write_report_png(observer, state, session.log(), options.report, &error);
    files->saved(ok, "the picture of the run", options.report, error);
    if (ok) {
      *summary += "picture of the run: " + options.report + "\n";
    }
  }
  if (!options.registry_out.empty()) {
    const bool ok = sim::export_reg_file(sim::registry(), options.registry_out, &error);
    files->saved(ok, "the registry", options.registry_out, error);
    if (ok) {
      *summary += "registry saved to " + options.registry_out + "\n";
    }
  }
}

int headless_main(const sim::SimOptions& options) {
  std::string error;
  sim::Registry& registry = sim::registry();
  registry.clear();
  registry.set_code_page(options.code_page);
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
  session_options.limited_machine_keys = options.limited_machine_keys;
  session_options.program_arguments = options.reset ? "/reset" : "";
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

  sim::OutputFiles files;
  if (!files.create({options.log, options.screenshot, options.report, options.registry_out},
                    &error)) {
    return fail(error);
  }

  // Made before the run: watching it allocates nothing.
  auto observer = std::make_unique<sim::RunObserver>();
  auto box_shot = std::make_unique<sim::Framebuffer>();
  const CalibrationState& state = session.app().state;
  session.set_idle_hook([&] { observer->observe(state, sim::pen_presses()); });
  std::int32_t boxes_opened = 0;
  if (options.screenshot_at_box > 0) {
    box_shot->resize(options.screen_width, options.screen_height);
    // The screen as the user sees it while the box is up: the box drawn over it.
    session.set_box_hook([&](const sim::BoxRecord& box) {
      if (++boxes_opened == options.screenshot_at_box) {
        *box_shot = sim::screen();  // the same size: no allocation
        sim::draw_box_over(box_shot.get(), box.title, box.text, box.style);
      }
    });
  }
  const int status = session.run();
  observer->observe(state, sim::pen_presses());
  if (status == sim::kExitScriptError) {
    files.discard_unsaved();
    return fail(session.error());
  }
  // Without the box asked for, the screenshot is the screen at the end, as without the option.
  const sim::Framebuffer& shot =
      boxes_opened >= options.screenshot_at_box && options.screenshot_at_box > 0 ? *box_shot
                                                                                 : sim::screen();

  // A run that starved still leaves what it did behind, for a look at where it stopped.
  std::string saved;
  save_outputs(options, session, *observer, shot, &files, &saved);
  if (options.summary) {
    const std::string summary = sim::run_summary(*observer, state, session.log(), registry) + saved;
    if (std::fputs(summary.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      files.saved(false, "the summary", "standard output", "standard output: cannot be written");
    }
  }
  if (files.failed()) {
    return fail(files.failure_line());
  }
  if (status == sim::kExitStarved) {
    std::fprintf(stderr, "%s: the script ended before the program quit; the run %s\n", kProgram,
                 sim::describe_step(state).c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions options;
  std::string error;
  if (!sim::parse_sim_options(argc, argv, &options, &error)) {
    return fail(error + " (see --help)");
  }
  if (options.help) {
    return std::fputs(sim::kSimHelp, stdout) < 0 || std::fflush(stdout) != 0
               ? fail("standard output: cannot be written")
               : 0;
  }
  return options.headless ? headless_main(options) : sim::desktop_main(argv, options);
}
