// desktop_main as touch-calibrate-sim-window links it: the desktop run from start to end. The
// single-instance lock, the output files made, SDL, the screen fitted to the display, the
// registry file, the window, the session with live input and real dialogs, then the registry
// saved when changed, the requested files and the summary.
#include "platform/sim/command/desktop_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sim/command/command_failure.h"
#include "platform/sim/command/run_files.h"
#include "platform/sim/command/session_setup.h"
#include "platform/sim/desktop/desktop_dialog.h"
#include "platform/sim/desktop/desktop_window.h"
#include "platform/sim/desktop/instance_lock.h"
#include "platform/sim/desktop/live_input.h"
#include "platform/sim/desktop/tablet_file.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/report/run_observer.h"
#include "platform/sim/report/run_summary.h"
#include "platform/sim/report/run_verdict.h"
#include "platform/sim/session/sim_session.h"

namespace sim {

namespace {

const char* const kNoDisplay =
    "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
    "use --headless to run without one";

// Nothing waits for input when another instance is found: the program ends before its loop.
bool no_input(void*) {
  return false;
}

// The program itself finds the running one and ends at once with its exit code.
int run_second_instance() {
  SessionOptions second;
  second.another_instance_running = true;
  Session session(second);
  const int status = session.run(&no_input, nullptr);
  warn(
      "another simulated tablet is already running; this start ended at once, as the "
      "calibrator does when it is started a second time");
  return status;
}

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's own log lines (its warnings about the session's environment, say) are not the user's
// business; what matters comes back through SDL_GetError and is said in our own words.
void drop_sdl_log(void*, int, SDL_LogPriority, const char*) {}

// SDL for the length of the run.
struct SdlVideo {
  bool up = false;
  ~SdlVideo() {
    if (up) {
      SDL_Quit();
    }
  }
};

// SDL's video on a display the user can see; false with the reason when there is none.
bool start_video(SdlVideo* video, std::string* error) {
  // Nothing to ask SDL then: its fallbacks would only try the session's sockets and complain.
  if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER")) {
    *error = kNoDisplay;
    return false;
  }
  SDL_LogSetOutputFunction(&drop_sdl_log, nullptr);
  // A touchscreen's touches come as finger events only, not also as a mouse.
  (void)SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a hint; SDL may ignore it
  // A press is a touch even when it comes with the window's taking the focus: SDL drops a click
  // within 10 ms of a focus event, and without a window manager it gives the window the focus
  // itself when the program shows it, so a first touch right after a slow start could be lost.
  (void)SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // With an X display and no Wayland one, X is the only driver worth trying.
  if (is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY")) {
    (void)SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // SDL_VIDEODRIVER, when set, wins
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display to open the window on (") + SDL_GetError() +
             "); use --headless to run without one";
    return false;
  }
  video->up = true;
  // Without a display SDL falls back to drivers that draw nowhere; only a user who asked for one
  // by SDL_VIDEODRIVER gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!is_set("SDL_VIDEODRIVER") && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    *error = kNoDisplay;
    return false;
  }
  return true;
}

// The simulated screen's size on this display: the display's own with --fullscreen, else
// --screen, which must fit it.
bool fit_screen(const SimOptions& options, SessionOptions* session, std::string* error) {
  std::int32_t display_width = 0;
  std::int32_t display_height = 0;
  if (!display_size(&display_width, &display_height, error)) {
    return false;
  }
  const std::string display = std::to_string(display_width) + "x" + std::to_string(display_height);
  if (options.fullscreen) {
    if (!screen_size_allowed(display_width, display_height)) {
      *error = "the display (" + display + ") is not a screen the simulator takes (" +
               screen_rule() + "); use --screen";
      return false;
    }
    session->screen_width = display_width;
    session->screen_height = display_height;
  } else if (options.screen_width > display_width || options.screen_height > display_height) {
    // A window the display cannot show whole would hide crosses the run waits for.
    // The same words as tools/try-windows's refusal.
    *error = "--screen " + std::to_string(options.screen_width) + "x" +
             std::to_string(options.screen_height) + " is larger than the display (" + display +
             "); give a smaller --screen (see --help)";
    return false;
  }
  return true;
}

// The registry file the run reads and saves back: --registry, or the user's own tablet file,
// made the first time. Only a run that can show its window reads (or makes) it.
struct RegistryFile {
  std::string path;
  std::string before;  // its text as read, to tell whether the run changed it
};

bool load_registry_file(const SimOptions& options, RegistryFile* file, std::string* error) {
  const bool own_file = options.registry_in.empty();
  file->path = own_file ? default_tablet_file(error) : options.registry_in;
  if (file->path.empty()) {
    return false;
  }
  registry().set_code_page(options.code_page);
  return load_tablet_file(registry(), file->path, own_file, &file->before, error);
}

// The run itself: live input from the window, each box asked on the desktop. The window goes
// away with the program, before anything is saved.
int play(const SimOptions& options, Session* session, std::unique_ptr<DesktopWindow> window,
         RunObserver* observer) {
  const core::CalibrationState& state = session->app().state;
  LiveInput input(*window, options.show_cursor);
  // The step told on the window whenever the words for it change; the words are made only then.
  std::int32_t told_step = -1;
  bool told_pen_down = false;
  bool told_placed = false;
  const auto tell_step = [&] {
    const bool pen_down = state.tracking != 0;
    const bool placed = state.target_x != 0;
    if (state.step != told_step || pen_down != told_pen_down || placed != told_placed) {
      told_step = state.step;
      told_pen_down = pen_down;
      told_placed = placed;
      window->report_step(describe_step(state));
    }
  };
  session->set_idle_hook([&] {
    observer->observe(state, pen_presses());
    tell_step();
  });
  session->set_box_hook([&](const BoxRecord& box) {
    observer->observe(state, pen_presses());
    tell_step();
    // A quit request already waiting closes the box before the user could see it.
    if (quit_pending()) {
      return;
    }
    input.refresh();
    ask_on_desktop(box, options.code_page, window->shown() ? window->window() : nullptr);
    input.drop_pending_input();
  });
  const int status = session->run(&LiveInput::deliver, &input);
  observer->observe(state, pen_presses());
  // The hooks see this run's input and window, which end here.
  session->set_idle_hook(nullptr);
  session->set_box_hook(nullptr);
  return status;
}

// Each file is saved even when one before it failed; the line about a failure says what was
// saved all the same. The summary names every file, the registry file last, then the outcome.
void save_outputs(const SimOptions& options, const Session& session, const RunObserver& observer,
                  const RegistryFile& file, OutputFiles* files) {
  std::string lines;
  save_run_files(options, session, observer, screen(), "the screen at the end of the run", files,
                 &lines);
  std::string error;
  bool saved = false;
  if (!save_tablet_file(registry(), file.path, file.before, &saved, &error)) {
    files->saved(false, "the registry", file.path, error);
  } else if (saved) {
    files->saved(true, "the registry", file.path, error);
  }
  lines += (saved ? "registry saved to " : "registry unchanged: ") + file.path + "\n";
  print_summary(session, observer, lines,
                run_outcome_line(session.app().state, session.log_entries(), ""), files);
}

}  // namespace

int desktop_main(char** /*argv*/, const SimOptions& options) {
  std::string error;
  InstanceLock lock;
  switch (lock.acquire(instance_lock_path(), &error)) {
    case LockResult::ACQUIRED:
      break;
    case LockResult::HELD:
      return run_second_instance();
    case LockResult::FAILED:
      return fail(error);
  }
  // Before anything happens: a file that cannot be made refuses the run, the registry untouched.
  OutputFiles files;
  if (!files.create({options.log, options.screenshot, options.report}, &error)) {
    return fail(error);
  }

  SdlVideo video;
  SessionOptions session_options = session_options_for(options);
  RegistryFile registry_file;
  auto window = std::make_unique<DesktopWindow>();
  if (!start_video(&video, &error) || !fit_screen(options, &session_options, &error) ||
      !load_registry_file(options, &registry_file, &error) ||
      !window->open(session_options.screen_width, session_options.screen_height, options.fullscreen,
                    &error)) {
    return fail(&files, error);
  }
  // Said once everything the run needs is there, so that no refusal follows it.
  std::printf("touch the four crosses in the window (Escape, the right button or closing quits)\n");
  std::fflush(stdout);

  Session session(session_options);
  auto observer = std::make_unique<RunObserver>();  // large; made before the run, never during it
  const int status = play(options, &session, std::move(window), observer.get());
  save_outputs(options, session, *observer, registry_file, &files);
  if (files.failed()) {
    return fail(files.failure_line());
  }
  return status;
}

}  // namespace sim
