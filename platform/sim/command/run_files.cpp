// The files a run leaves (see run_files.h): made before the run, saved and accounted for after it.
#include "platform/sim/command/run_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "platform/sim/command/command_failure.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/report_picture.h"
#include "platform/sim/report/run_summary.h"

namespace sim {

bool OutputFiles::create(const std::vector<std::string>& paths, std::string* error) {
  for (const std::string& path : paths) {
    if (path.empty()) {
      continue;
    }
    struct stat before {};
    // Asked before fopen, which makes the file itself: afterwards each path would seem to have
    // been there already, and discard_unsaved() would have nothing to remove.
    const bool existed = ::stat(path.c_str(), &before) == 0;
    // Append mode makes the file without emptying one that is there: with --registry and
    // --save-registry naming the same file, the registry has been read, but a refused later
    // output must not have cost the user its content.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr || std::fclose(file) != 0) {
      *error = path + ": cannot be written (" + std::strerror(errno) + ")";
      discard_unsaved();
      return false;
    }
    // A file that was there before is left out of the list, so a refused run cannot delete it. A
    // path named twice is listed once, since by its second turn the file exists.
    if (!existed) {
      made_.push_back(path);
    }
  }
  return true;
}

void OutputFiles::discard_unsaved() {
  for (const std::string& path : made_) {
    // Paths are compared as text, so saved() has to be given the same spelling that create() was.
    if (std::find(saved_.begin(), saved_.end(), path) == saved_.end()) {
      (void)std::remove(path.c_str());  // made by us a moment ago; nothing to lose
    }
  }
  made_.clear();
}

void OutputFiles::saved(bool ok, const std::string& what, const std::string& path,
                        const std::string& error) {
  if (ok) {
    // The two lists grow together: failure_line() pairs them by index.
    saved_.push_back(path);
    saved_what_.push_back(what);
  } else if (first_error_.empty()) {
    // Only the first failure's text is kept, and failed() tests whether it is empty, so a failure
    // has to come with a non-empty error.
    first_error_ = error;
  }
}

std::string OutputFiles::failure_line() const {
  std::string line = first_error_;
  for (std::size_t i = 0; i < saved_.size(); ++i) {
    line += (i == 0 ? "; saved all the same: " : ", ") + saved_what_[i] + " to " + saved_[i];
  }
  return line;
}

int fail(OutputFiles* files, const std::string& what) {
  files->discard_unsaved();
  return fail(what);
}

bool write_log_lines(const std::vector<std::string>& lines, const std::string& path,
                     std::string* error) {
  // Unlike the append mode in create(), "wb" empties the file, so the log replaces whatever an
  // earlier run left there.
  std::FILE* out = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  bool written = true;
  for (const std::string& line : lines) {
    // After one failed write the remaining lines are skipped.
    written = written && std::fprintf(out, "%s\n", line.c_str()) >= 0;
  }
  // The flush or close stands before `written` so that it runs even after a failed write; the
  // other way round, && would skip it and leave the file open. Buffered text may meet a full disk
  // only here. Standard output is flushed, not closed, because it is not this function's to end.
  written = (path.empty() ? std::fflush(out) : std::fclose(out)) == 0 && written;
  if (!written) {
    *error = (path.empty() ? std::string("standard output") : path) + ": cannot be written (" +
             std::strerror(errno) + ")";
  }
  return written;
}

void save_run_files(const SimOptions& options, const Session& session, const RunObserver& observer,
                    const Framebuffer& screenshot, const std::string& shows, OutputFiles* files,
                    std::string* lines) {
  const core::CalibrationState& state = session.app().state;
  // Shared by the three saves: saved() reads it only when ok is false.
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
  // fputs may only fill the buffer, so the flush is checked too. A failure recorded here makes
  // failed() true, which is why callers test it after the summary.
  if (std::fputs(summary.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    files->saved(false, "the summary", "standard output", "standard output: cannot be written");
  }
}

}  // namespace sim
