// What a run of the command leaves after it, the same for the headless run and the window: the
// event log, the screenshot and the picture of the run saved, each with its line for the summary,
// and the summary printed with the run's outcome last.
#pragma once

#include <string>

#include "platform/sim/command/sim_options.h"
#include "platform/sim/report/output_files.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"

namespace sim {

// Saves --log to its file, --screenshot (`screenshot`, which shows what `shows` says: "the
// screen at the end of the run") and --report, each even when one before it failed; every file
// saved adds its line to *lines ("screenshot: PATH (the screen at the end of the run)").
void save_run_files(const SimOptions& options, const Session& session, const RunObserver& observer,
                    const Framebuffer& screenshot, const std::string& shows, OutputFiles* files,
                    std::string* lines);

// Prints the summary on standard output: what the run did, the saved files' lines, then the
// outcome line. A summary that cannot be written counts as a file that failed.
void print_summary(const Session& session, const RunObserver& observer,
                   const std::string& file_lines, const std::string& outcome, OutputFiles* files);

}  // namespace sim
