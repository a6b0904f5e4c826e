// Saving a run's files and printing its summary (see run_outputs.h).
#include "platform/sim/command/run_outputs.h"

#include <cstdio>

#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/report_picture.h"
#include "platform/sim/report/run_files.h"
#include "platform/sim/report/run_summary.h"

namespace sim {

void save_run_files(const SimOptions& options, const Session& session, const RunObserver& observer,
                    const Framebuffer& screenshot, const std::string& shows, OutputFiles* files,
                    std::string* lines) {
  const CalibrationState& state = session.app().state;
  std::string error;
  if (!options.log.empty()) {
    const bool ok = write_log_lines(session.log(), options.log, &error);
    files->saved(ok, "the event log", options.log, error);
    if (ok) {
      *lines += "event log: " + options.log + "\n";
    }
  }
  if (!options.screenshot.empty()) {
    const bool ok = write_png(screenshot, options.screenshot, &error);
    files->saved(ok, "the screenshot", options.screenshot, error);
    if (ok) {
      *lines += "screenshot: " + options.screenshot + " (" + shows + ")\n";
    }
  }
  if (!options.report.empty()) {
    const bool ok =
        write_report_png(observer, state, session.log_entries(), options.report, &error);
    files->saved(ok, "the picture of the run", options.report, error);
    if (ok) {
      *lines += "picture of the run: " + options.report + "\n";
    }
  }
}

void print_summary(const Session& session, const RunObserver& observer,
                   const std::string& file_lines, const std::string& outcome, OutputFiles* files) {
  const std::string summary =
      run_summary(observer, session.app().state, session.log_entries(), registry()) + file_lines +
      outcome;
  if (std::fputs(summary.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    files->saved(false, "the summary", "standard output", "standard output: cannot be written");
  }
}

}  // namespace sim
