// The simulated system's message box layout: a padded frame sized to the widest of the title,
// the text lines and the button row, centred on the screen, the buttons centred along its bottom.
#include "platform/sim/canvas/box_layout.h"

#include <algorithm>

#include "platform/shell.h"
#include "platform/sim/canvas/system_font.h"

namespace sim {

namespace {

constexpr std::int32_t kPad = 12;
constexpr std::int32_t kButtonWidth = 80;
constexpr std::int32_t kButtonHeight = 24;
constexpr std::uint32_t kButtonMask = 0x0000000Fu;   // MB_TYPEMASK
constexpr std::uint32_t kDefaultMask = 0x00000F00u;  // MB_DEFMASK

}  // namespace

BoxLayout box_layout(std::int32_t screen_width, std::int32_t screen_height,
                     const std::string& title, const std::string& text, std::uint32_t style) {
  BoxLayout layout;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    layout.lines.push_back(text.substr(start, end - start));
  }
  layout.lines.push_back(text.substr(start));

  const bool two = (style & kButtonMask) == platform::BOX_OK_CANCEL;
  layout.button_count = two ? 2 : 1;
  std::size_t widest = title.size();
  for (const std::string& line : layout.lines) {
    widest = std::max(widest, line.size());
  }
  const std::int32_t row = two ? 2 * kButtonWidth + kPad : kButtonWidth;
  BoxRect& frame = layout.frame;
  frame.width = std::max(static_cast<std::int32_t>(widest) * kGlyphWidth, row) + 2 * kPad;
  frame.height = kGlyphHeight + 2 * kPad +
                 static_cast<std::int32_t>(layout.lines.size()) * kGlyphHeight + kButtonHeight +
                 2 * kPad;
  frame.x = (screen_width - frame.width) / 2;
  frame.y = (screen_height - frame.height) / 2;

  layout.title_x = frame.x + kPad;
  layout.title_y = frame.y + kPad / 2;
  layout.rule_y = frame.y + kGlyphHeight + kPad;
  layout.text_x = frame.x + kPad;
  layout.first_line_y = frame.y + kGlyphHeight + 2 * kPad;

  const bool second_default = two && (style & kDefaultMask) == platform::BOX_DEFAULT_BUTTON_2;
  const std::int32_t button_y =
      layout.first_line_y + static_cast<std::int32_t>(layout.lines.size()) * kGlyphHeight + kPad;
  const char* const names[2] = {"OK", "Cancel"};
  const std::int32_t answers[2] = {platform::ANSWER_OK, platform::ANSWER_CANCEL};
  for (std::int32_t b = 0; b < layout.button_count; ++b) {
    BoxButton& button = layout.buttons[b];
    button.rect = BoxRect{frame.x + (frame.width - row) / 2 + b * (kButtonWidth + kPad), button_y,
                          kButtonWidth, kButtonHeight};
    button.name = names[b];
    button.answer = answers[b];
    button.is_default = (b == 1) == second_default;
  }
  return layout;
}

std::int32_t box_button_at(const BoxLayout& layout, std::int32_t x, std::int32_t y) {
  for (std::int32_t b = 0; b < layout.button_count; ++b) {
    if (layout.buttons[b].rect.contains(x, y)) {
      return layout.buttons[b].answer;
    }
  }
  return 0;
}

const BoxButton* box_button(const BoxLayout& layout, std::int32_t answer) {
  for (std::int32_t b = 0; b < layout.button_count; ++b) {
    if (layout.buttons[b].answer == answer) {
      return &layout.buttons[b];
    }
  }
  return nullptr;
}

}  // namespace sim
