// The SDL window, renderer and streaming texture behind the desktop simulator's screen.
#include "platform/sim/desktop/desktop_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sim {

DesktopWindow::~DesktopWindow() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

bool DesktopWindow::open(std::int32_t width, std::int32_t height, bool fullscreen,
                         std::string* error) {
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN |
                       (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  window_ = SDL_CreateWindow("Calibration", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ != nullptr) {
    // Pen positions are screen pixels even where the window manager scales the window.
    if (SDL_RenderSetLogicalSize(renderer_, width, height) == 0) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
    }
  }
  if (texture_ == nullptr) {
    *error = std::string("the window cannot be opened: ") + SDL_GetError();
    return false;
  }
  return true;
}

void DesktopWindow::show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
}

void DesktopWindow::present(const Framebuffer& screen) {
  // 0x00RRGGBB pixels are SDL's RGB888 as 32-bit words. A failed frame is followed by the next
  // paint's, so a failure here is passed over.
  if (SDL_UpdateTexture(texture_, nullptr, screen.row(0),
                        screen.stride() * static_cast<int>(sizeof(Pixel))) == 0 &&
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0) {
    SDL_RenderPresent(renderer_);
  }
}

void DesktopWindow::show_cursor(bool show) {
  const int wanted = show ? SDL_ENABLE : SDL_DISABLE;
  if (cursor_shown_ != wanted) {
    cursor_shown_ = wanted;
    (void)SDL_ShowCursor(wanted);  // returns the new state; nothing can go wrong to act on
  }
}

void DesktopWindow::report_step(const std::string& step) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  Display* display = info.info.x11.display;
  const Atom property = XInternAtom(display, "_TC_CALIBRATION_STEP", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  (void)XChangeProperty(display, info.info.x11.window, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(step.data()),
                        static_cast<int>(step.size()));  // always 1; errors come as events
  (void)XFlush(display);                                 // the count of requests sent
}

bool display_size(std::int32_t* width, std::int32_t* height, std::string* error) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    *error = std::string("the display's size cannot be read: ") + SDL_GetError();
    return false;
  }
  *width = mode.w;
  *height = mode.h;
  return true;
}

}  // namespace sim
