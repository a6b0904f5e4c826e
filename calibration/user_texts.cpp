// The error box every refusal and every failed commit shows: one line of text under the title
// "Error", with OK only.
#include "calibration/user_texts.h"

namespace core {

void show_error(platform::WindowHandle window, const char* text) {
  // A box with one button has only one answer.
  (void)platform::shell_message_box(window, text, texts::kErrorTitle, platform::BOX_OK);
}

}  // namespace core
