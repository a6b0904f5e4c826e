// Where the simulated system puts a message box on the screen: its frame, title, text lines and
// buttons, in the glyphs of its font. The picture of a box is drawn from it and a touch on a box
// is taken by it, so a touch lands on a button exactly where the button is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct BoxRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  // Right and bottom edges excluded, as the screen's rectangles are.
  bool contains(std::int32_t px, std::int32_t py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

struct BoxButton {
  BoxRect rect;
  const char* name = "";    // its label
  std::int32_t answer = 0;  // platform::ANSWER_OK or ANSWER_CANCEL
  bool is_default = false;  // framed twice
};

struct BoxLayout {
  BoxRect frame;
  std::int32_t title_x = 0;
  std::int32_t title_y = 0;
  std::int32_t rule_y = 0;  // the line under the title
  std::vector<std::string> lines;
  std::int32_t text_x = 0;
  std::int32_t first_line_y = 0;
  BoxButton buttons[2];
  std::int32_t button_count = 0;  // 1 (OK) or 2 (OK and Cancel), as the style's low bits name them
};

// The box of `title`, `text` (lines parted by '\n') and `style`, centred on a screen of this size.
BoxLayout box_layout(std::int32_t screen_width, std::int32_t screen_height,
                     const std::string& title, const std::string& text, std::uint32_t style);

// The answer of the button at (x, y), or 0 when the point lies on neither.
std::int32_t box_button_at(const BoxLayout& layout, std::int32_t x, std::int32_t y);

// The button of `answer`, or null when the box has none.
const BoxButton* box_button(const BoxLayout& layout, std::int32_t answer);

}  // namespace sim
