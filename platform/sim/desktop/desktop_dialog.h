// The program's message boxes as real dialogs on the desktop: SDL's modal message box over the
// simulator's window, with the program's texts (CP949 shown as UTF-8) and buttons, the default
// button the one the program asks for.
#pragma once

#include <SDL.h>

#include "platform/sim/shell/sim_shell.h"

namespace sim {

// Shows the box and queues the user's answer for the simulated box that is opening. When the
// dialog cannot be shown, says why on standard error and queues nothing, so the box answers with
// its default button.
void ask_on_desktop(const BoxRecord& box, SDL_Window* parent);

}  // namespace sim
