// Building SDL's message box from a box's style: one OK button, or OK and Cancel with the
// default on the second when the style says so. Escape and closing the dialog mean Cancel where
// there is one, as on the tablet.
#include "platform/sim/desktop/desktop_dialog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/shell.h"

namespace sim {

namespace {

constexpr std::uint32_t kButtonMask = 0x0000000Fu;   // the style's button set
constexpr std::uint32_t kDefaultMask = 0x00000F00u;  // the style's default button

// Colours of the tablet's dialogs: light face, dark text.
const SDL_MessageBoxColorScheme kColours = {{
    {240, 240, 240},  // background
    {0, 0, 0},        // text
    {173, 173, 173},  // button border
    {225, 225, 225},  // button background
    {204, 228, 247},  // button under the mouse
}};

// The platform places a message box centred over its owner. SDL's own X11 box counts the
// owner's position twice and stands a third of the way down (on a bare X server it lands outside
// the window), so on X11 a thread with a connection of its own waits for the box to be mapped,
// a window that names the owner as the one it is transient for, and moves it to the middle of
// the owner. Under a window manager the box is reparented into a frame and the manager places
// it; nothing is found to move then.
class BoxCentring {
 public:
  explicit BoxCentring(SDL_Window* parent) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (parent == nullptr || SDL_GetWindowWMInfo(parent, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
      return;
    }
    display_ = XOpenDisplay(DisplayString(info.info.x11.display));
    if (display_ == nullptr) {
      return;  // the box stays where SDL put it
    }
    owner_ = info.info.x11.window;
    thread_ = std::thread([this] { centre_when_mapped(); });
  }
  BoxCentring(const BoxCentring&) = delete;
  BoxCentring& operator=(const BoxCentring&) = delete;
  // The box has closed: a box never found is given up.
  ~BoxCentring() {
    done_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
    if (display_ != nullptr) {
      (void)XCloseDisplay(display_);  // our own connection; nothing of SDL's goes with it
    }
  }

 private:
  // The mapped top-level window transient for the owner, or None.
  Window mapped_box() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
      return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
      Window owner = None;
      XWindowAttributes attributes;
      if (XGetTransientForHint(display_, children[i], &owner) != 0 && owner == owner_ &&
          XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
    }
    if (children != nullptr) {
      (void)XFree(children);  // always 1
    }
    return found;
  }

  void centre_when_mapped() {
    for (int tries = 0; tries < 400 && !done_; ++tries) {
      const Window box = mapped_box();
      XWindowAttributes owner;
      XWindowAttributes attributes;
      int owner_x = 0;
      int owner_y = 0;
      Window child = None;
      if (box != None && XGetWindowAttributes(display_, owner_, &owner) != 0 &&
          XGetWindowAttributes(display_, box, &attributes) != 0 &&
          XTranslateCoordinates(display_, owner_, DefaultRootWindow(display_), 0, 0, &owner_x,
                                &owner_y, &child) != 0) {
        (void)XMoveWindow(display_, box, owner_x + (owner.width - attributes.width) / 2,
                          owner_y + (owner.height - attributes.height) / 2);
        (void)XFlush(display_);  // the count of requests sent
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  Display* display_ = nullptr;
  Window owner_ = None;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace

void ask_on_desktop(const BoxRecord& box, CodePage code_page, SDL_Window* parent) {
  // The same table as the registry's single-byte calls, so that a text comes out one way only.
  const std::string title = utf16_to_utf8(ansi_to_utf16(code_page, box.title));
  const std::string text = utf16_to_utf8(ansi_to_utf16(code_page, box.text));
  const bool ok_cancel = (box.style & kButtonMask) == platform::BOX_OK_CANCEL;
  const bool second_default = (box.style & kDefaultMask) == platform::BOX_DEFAULT_BUTTON_2;

  SDL_MessageBoxButtonData buttons[2] = {};
  int count = 1;
  buttons[0] = {0, platform::ANSWER_OK, "OK"};
  if (ok_cancel) {
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, platform::ANSWER_CANCEL, "Cancel"};
    buttons[second_default ? 1 : 0].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    count = 2;
  } else {
    buttons[0].flags =
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  }

  const SDL_MessageBoxData data = {SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                   parent,
                                   title.c_str(),
                                   text.c_str(),
                                   count,
                                   buttons,
                                   &kColours};
  int chosen = -1;
  int shown = 0;
  {
    const BoxCentring centring(parent);
    shown = SDL_ShowMessageBox(&data, &chosen);
  }
  if (shown != 0) {
    std::fprintf(stderr,
                 "touch-calibrate-sim: the dialog \"%s\" cannot be shown (%s); it answers "
                 "with its default button\n",
                 title.c_str(), SDL_GetError());
    return;
  }
  // Closing the dialog is Escape; a box with one button answers OK to it.
  if (chosen < 0) {
    chosen = ok_cancel ? platform::ANSWER_CANCEL : platform::ANSWER_OK;
  }
  queue_answer(chosen);
}

}  // namespace sim
