// Building SDL's message box from a box's style: one OK button, or OK and Cancel with the
// default on the second when the style says so. Escape and closing the dialog mean Cancel where
// there is one, as on the tablet.
#include "platform/sim/desktop/desktop_dialog.h"

#include <cstdio>
#include <string>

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
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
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
