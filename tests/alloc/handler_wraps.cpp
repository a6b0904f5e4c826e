// Puts the allocation counter between the simulated shell and the program: the link wraps the
// class registration, so every message reaches the program's window procedure through a counting
// one, and wraps the confirmation, so the question and the write-back at the end of the fourth
// corner's paint are counted apart from the drawing. The names are the linker's for the two
// declarations; a change of either signature fails the link instead of counting nothing.
#include "platform/shell.h"
#include "record/calibration_state.h"
#include "tests/alloc/allocation_counter.h"

extern "C" {
bool __real__ZN8platform20shell_register_classERKNS_15WindowClassSpecE(
    const platform::WindowClassSpec& spec);
void __real__ZN4core18confirm_and_commitERNS_16CalibrationStateEPN8platform9WindowTagE(
    core::CalibrationState& state, platform::WindowHandle window);
}

namespace {

platform::WindowProcedure program_procedure = nullptr;

bool counting_procedure(void* context, platform::WindowHandle window,
                        const platform::WindowMessage& message, std::intptr_t* result) {
  const alloc_count::Handler previous =
      alloc_count::enter(alloc_count::handler_for_message(message.message));
  const bool handled = program_procedure(context, window, message, result);
  alloc_count::leave(previous);
  return handled;
}

}  // namespace

extern "C" {

bool __wrap__ZN8platform20shell_register_classERKNS_15WindowClassSpecE(
    const platform::WindowClassSpec& spec) {
  program_procedure = spec.procedure;
  platform::WindowClassSpec counted = spec;
  if (spec.procedure != nullptr) {
    counted.procedure = &counting_procedure;
  }
  return __real__ZN8platform20shell_register_classERKNS_15WindowClassSpecE(counted);
}

void __wrap__ZN4core18confirm_and_commitERNS_16CalibrationStateEPN8platform9WindowTagE(
    core::CalibrationState& state, platform::WindowHandle window) {
  const alloc_count::Handler previous = alloc_count::enter(alloc_count::Handler::CONFIRM);
  __real__ZN4core18confirm_and_commitERNS_16CalibrationStateEPN8platform9WindowTagE(state, window);
  alloc_count::leave(previous);
}

}  // extern "C"
