// The headless run in its steps: the registry to start from, the session and its pen script, the
// output files made, the run watched, then the files saved and the summary printed.
#include "platform/sim/command/headless_run.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/sim/command/command_failure.h"
#include "platform/sim/command/run_files.h"
#include "platform/sim/command/session_setup.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/report_picture.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/report/run_summary.h"
#include "platform/sim/report/run_verdict.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"
#include "platform/sim/shell/sim_shell.h"

namespace sim {

namespace {

// The registry the run starts from: the --registry file, or the built-in tablet.
bool load_registry(const SimOptions& options, std::string* error) {
  Registry& registry = sim::registry();
  registry.clear();
  registry.set_code_page(options.code_page);
  if (options.registry_in.empty()) {
    install_builtin_tablet(registry);
    return true;
  }
  return import_reg_file(registry, options.registry_in, error);
}

// The pen script from its file, from standard input for "-", or none.
bool load_script(const SimOptions& options, Session* session, std::string* error) {
  if (options.script == "-") {
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    return session->load_script(text, "<stdin>", error);
  }
  return options.script.empty() || session->load_script_file(options.script, error);
}

// What watches the run: the observer, and the screen as box N opened for --screenshot-at-box.
// Made before the run, so that watching it allocates nothing.
class RunWatch {
 public:
  RunWatch(const SimOptions& options, Session* session)
      : session_(*session),
        observer_(std::make_unique<RunObserver>()),
        box_shot_(std::make_unique<Framebuffer>()),
        state_(session->app().state),
        box_wanted_(options.screenshot_at_box) {
    session->set_idle_hook([this] { observe(); });
    if (box_wanted_ > 0) {
      box_shot_->resize(options.screen_width, options.screen_height);
      // The screen as the user sees it while the box is up: the box drawn over it.
      session->set_box_hook([this](const BoxRecord& box) {
        if (++boxes_opened_ == box_wanted_) {
          *box_shot_ = sim::screen();  // the same size: no allocation
          draw_box_over(box_shot_.get(), box.title, box.text, box.style);
        }
      });
    }
  }

  void observe() { observer_->observe(state_, pen_presses()); }
  const RunObserver& observer() const { return *observer_; }
  // Without the box asked for, the screenshot is the screen at the end, as without the option.
  bool at_box() const { return box_wanted_ > 0 && boxes_opened_ >= box_wanted_; }
  const Framebuffer& screenshot() const { return at_box() ? *box_shot_ : sim::screen(); }
  // What the screenshot shows, for the summary: the box it was taken at, or the end.
  std::string screenshot_shows() const {
    return at_box() ? "the screen as box " + std::to_string(box_wanted_) + ", \"" +
                          logged_boxes(session_.log_entries())[box_wanted_ - 1].title + "\", opened"
                    : "the screen at the end of the run";
  }

 private:
  const Session& session_;
  std::unique_ptr<RunObserver> observer_;
  std::unique_ptr<Framebuffer> box_shot_;
  const core::CalibrationState& state_;
  std::int32_t box_wanted_;
  std::int32_t boxes_opened_ = 0;
};

// The files of a headless run, each saved even when one before it failed: the event log on
// standard output unless --log or --summary has it, the files both ways of running leave, and the
// registry. With --summary the summary names each one.
void save_outputs(const SimOptions& options, const Session& session, const RunWatch& watch,
                  OutputFiles* files, std::string* lines) {
  std::string error;
  if (options.log.empty() && !options.summary) {
    files->saved(write_log_lines(session.log(), "", &error), "the event log", "standard output",
                 error);
  }
  save_run_files(options, session, watch.observer(), watch.screenshot(), watch.screenshot_shows(),
                 files, lines);
  if (!options.registry_out.empty()) {
    const bool ok = export_reg_file(registry(), options.registry_out, &error);
    files->saved(ok, "the registry", options.registry_out, error);
    if (ok) {
      *lines += "registry saved to " + options.registry_out + "\n";
    }
  }
}

}  // namespace

int headless_main(const SimOptions& options) {
  std::string error;
  if (!load_registry(options, &error)) {
    return fail(error);
  }
  Session session(session_options_for(options));
  if (!load_script(options, &session, &error)) {
    return fail(error);
  }
  OutputFiles files;
  if (!files.create({options.log, options.screenshot, options.report, options.registry_out},
                    &error)) {
    return fail(error);
  }

  RunWatch watch(options, &session);
  const int status = session.run();
  watch.observe();
  if (status == kExitScriptError) {
    return fail(&files, session.error());
  }

  // A run that starved still leaves what it did behind, for a look at where it stopped.
  std::string saved;
  save_outputs(options, session, watch, &files, &saved);
  const std::string step = status == kExitStarved ? describe_step(session.app().state) : "";
  if (options.summary) {
    print_summary(session, watch.observer(), saved,
                  run_outcome_line(session.app().state, session.log_entries(), step), &files);
  }
  if (files.failed()) {
    return fail(files.failure_line());
  }
  if (status == kExitStarved) {
    warn("the script ended before the program quit; the run " + step);
  }
  return status;
}

}  // namespace sim
