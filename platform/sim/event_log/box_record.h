// One message box as the program opened it and the simulated shell answered it: what the shell
// keeps of its boxes and the event log writes a line of.
#pragma once

#include <cstdint>
#include <string>

#include "platform/shell.h"

namespace sim {

// `answer` is the platform's answer (ANSWER_OK or ANSWER_CANCEL); it is 0 while the box is still
// open.
struct BoxRecord {
  platform::WindowHandle owner = nullptr;
  std::string text;
  std::string title;
  std::uint32_t style = 0;
  std::int32_t answer = 0;
};

}  // namespace sim
