// The simulated screen on the desktop: a borderless SDL window of the screen's size (or the
// display's, full screen) that shows the framebuffer, hidden until the program shows its window.
#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>

#include "platform/sim/screen/framebuffer.h"

namespace sim {

class DesktopWindow {
 public:
  DesktopWindow() = default;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  // Opens the window for a screen of width x height, hidden. False with SDL's reason in *error.
  bool open(std::int32_t width, std::int32_t height, bool fullscreen, std::string* error);

  // Shows the window once the program has shown its own.
  void show();
  bool shown() const { return shown_; }
  // Copies the framebuffer to the window. Allocates nothing.
  void present(const Framebuffer& screen);
  // The mouse cursor over the window: shown or hidden.
  void show_cursor(bool show);
  // Says on the window what the run is doing, in describe_step's words, as its X property
  // _TC_CALIBRATION_STEP (UTF8_STRING): a program driving the window waits on that, since a
  // sliding cross looks like one at rest and a touch during a slide is ignored. Nothing under
  // another windowing system.
  void report_step(const std::string& step);

  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool shown_ = false;
  int cursor_shown_ = -1;  // unknown until the first call
};

// The display's size, for --fullscreen. False with SDL's reason in *error.
bool display_size(std::int32_t* width, std::int32_t* height, std::string* error);

}  // namespace sim
