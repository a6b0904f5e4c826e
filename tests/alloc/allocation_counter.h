// Counts the heap allocations the program makes while it handles a message, by the kind of
// handler that was running: every operator new of the test binary, and every malloc, calloc and
// realloc called directly from the linked core and simulator code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace alloc_count {

// What was running when an allocation happened; the innermost handler wins, so a paint that a
// message box dispatches inside the confirmation counts as a paint.
enum class Handler : std::uint8_t { NONE, CREATE, PEN, TIMER, PAINT, CONFIRM, OTHER, COUNT };

constexpr std::size_t kHandlerKinds = static_cast<std::size_t>(Handler::COUNT);

struct Figures {
  std::uint64_t dispatched[kHandlerKinds];    // handler entries
  std::uint64_t new_calls[kHandlerKinds];     // operator new, all forms
  std::uint64_t malloc_calls[kHandlerKinds];  // malloc, calloc, realloc called from our code
  std::uint64_t bytes[kHandlerKinds];         // requested by either
};

// Forgets all figures; nothing is running.
void reset();
const Figures& figures();
const char* handler_name(Handler handler);

// Brackets one handler: entering returns the kind that was running, which leaving restores.
Handler enter(Handler handler);
void leave(Handler previous);

// The window procedure's message kinds, as the dispatch sorts them.
Handler handler_for_message(std::uint32_t message);

}  // namespace alloc_count
