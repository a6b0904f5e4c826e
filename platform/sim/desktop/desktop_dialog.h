// The program's message boxes as real dialogs on the desktop: SDL's modal message box over the
// simulator's window, with the program's texts (their ANSI bytes shown through the code page's
// table, as the registry reads them) and buttons, the default button the one the program asks
// for.
#pragma once

#include <SDL.h>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/shell/sim_shell.h"

namespace sim {

// Shows the box and queues the user's answer for the simulated box that is opening. When the
// dialog cannot be shown, says why on standard error and queues nothing, so the box answers with
// its default button. The texts are read in `code_page`, the run's ANSI code page.
void ask_on_desktop(const BoxRecord& box, CodePage code_page, SDL_Window* parent);

}  // namespace sim
