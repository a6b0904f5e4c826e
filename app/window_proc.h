// The calibration window's procedure: the dispatch table from window messages to the handlers.
#pragma once

#include <cstdint>

#include "platform/shell.h"

namespace core {

// A platform::WindowProcedure; `context` is the Application. Handled messages yield 0 and return
// true; every other message returns false, for the platform's default procedure.
bool calibration_window_proc(void* context, platform::WindowHandle window,
                             const platform::WindowMessage& message, std::intptr_t* result);

}  // namespace core
