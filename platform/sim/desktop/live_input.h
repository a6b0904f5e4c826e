// The user at the desktop as the simulated shell's event source: waits for SDL's input and for
// real time, moves the virtual clock with the wall clock so that the 10 ms slide timer runs at
// real speed, shows every finished paint, and hands the mouse, a touchscreen or a pen to the
// shell as the pen messages of the tablet.
#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/sim/desktop/desktop_window.h"

namespace sim {

class LiveInput {
 public:
  LiveInput(DesktopWindow& window, bool always_show_cursor);

  // sim::EventSource over a LiveInput: hands the shell one user action, or lets time move on.
  static bool deliver(void* self);

  // Brings the window up to date: shown once the program showed its own, the last finished
  // paint presented, the cursor as the program left it (unless it is always shown).
  void refresh();
  // Input that reached the window while a modal box was up is dropped, as the platform disables
  // a box's owner.
  void drop_pending_input();

 private:
  bool deliver_next();
  // True when the event became a shell event.
  bool translate(const SDL_Event& event);
  // Advances the virtual clock by the real time since the last call; true when it moved.
  bool sync_clock();
  std::int32_t clamp_x(std::int32_t x) const;
  std::int32_t clamp_y(std::int32_t y) const;

  DesktopWindow& window_;
  bool always_show_cursor_;
  std::uint32_t presented_paints_ = 0;
  bool present_again_ = true;
  std::uint64_t clock_synced_ms_ = 0;
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace sim
