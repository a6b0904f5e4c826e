// The files a run of the command leaves, the same for the headless run and the window, all in one
// place: the outputs asked for, made before the run so that a path that cannot be written is
// refused while nothing has happened yet and removed again when the run is refused; the event
// log, the screenshot and the picture of the run saved after it, each with its line for the
// summary; the summary printed with the run's outcome last; and a failure after the run (a full
// disk) said with what was saved all the same.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/command/sim_options.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/session/sim_session.h"

namespace sim {

class OutputFiles {
 public:
  // Makes the file of each non-empty path, keeping any content an existing one has. False with
  // "PATH: cannot be written (REASON)" in *error at the first that cannot be made; the files
  // made before it are removed again. The headless run calls it once its registry and script
  // are read, so that a refusal of either leaves nothing and a registry saved back to the file
  // it came from is read as the user left it; the window run before it makes the user's own
  // tablet file, and removes what it made with fail(files, ...) when refused after it.
  bool create(const std::vector<std::string>& paths, std::string* error);
  // Removes the files create() made that nothing was saved to: a run that ended in an error
  // leaves no empty files behind.
  void discard_unsaved();

  // Records the outcome of saving one file; `what` names it ("the event log"). Every file is
  // saved even when one before it failed.
  void saved(bool ok, const std::string& what, const std::string& path, const std::string& error);
  bool failed() const { return !first_error_.empty(); }
  // The first failure and what was saved all the same, as one line:
  // "PATH: cannot be written; saved all the same: the event log to P, the registry to Q".
  std::string failure_line() const;

 private:
  std::vector<std::string> made_;   // made by create(), not there before
  std::vector<std::string> saved_;  // paths saved since
  std::vector<std::string> saved_what_;
  std::string first_error_;
};

// Ends a run refused after its outputs were made: removes the ones nothing was saved to, then
// fails as fail() does (command_failure.h).
int fail(OutputFiles* files, const std::string& what);

// The event log, one line an entry, to `path`, or to standard output when `path` is empty.
bool write_log_lines(const std::vector<std::string>& lines, const std::string& path,
                     std::string* error);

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
