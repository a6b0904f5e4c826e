// The session a run of the command asks for, built from its options the same way for the
// headless run and the window.
#pragma once

#include "platform/sim/command/sim_options.h"
#include "platform/sim/session/sim_session.h"

namespace sim {

// The screen, the switches and the program's own arguments (/reset) the options give.
SessionOptions session_options_for(const SimOptions& options);

}  // namespace sim
