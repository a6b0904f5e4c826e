// The end of a run: calibration mode off, the question (answered in calibration mode when the
// touches were tested against the default calibration), and on OK the range, the write-back into
// every instance key and the push to the driver. Every answer ends in a quit request, and the
// user is told when the new calibration could not be used or could not be kept.
#include "calibration/confirmation.h"

#include "calibration/corner_solution.h"
#include "calibration/user_texts.h"
#include "driver/touch_control.h"
#include "platform/registry.h"
#include "store/registry_layout.h"
#include "store/write_back.h"

namespace core {

namespace {

bool user_confirms(platform::WindowHandle window) {
  return platform::shell_message_box(window, texts::kConfirmText, texts::kConfirmTitle,
                                     platform::BOX_OK_CANCEL | platform::BOX_DEFAULT_BUTTON_2) ==
         platform::ANSWER_OK;
}

// Writes the record's calibration into the device's instance keys. True only when every instance
// that holds values received all ten, and at least one did.
bool store_calibration(const CalibrationState& state) {
  const char* id_path = identifier_path(state.device_kind);
  if (id_path == nullptr) {
    return false;
  }
  platform::RegKey id_key = 0;
  if (platform::reg_open_key(platform::REG_ROOT_LOCAL_MACHINE, id_path, 0, kIdentifierKeyRights,
                             &id_key) != platform::REG_OK) {
    return false;
  }
  const StoreOutcome outcome = store_device_parameters(state.calibration, id_key, id_path);
  // The key was only read through; what was written is already in the instance keys.
  (void)platform::reg_close_key(id_key);
  return !outcome.incomplete && outcome.instances_written > 0;
}

}  // namespace

void confirm_and_commit(CalibrationState& state, platform::WindowHandle window) {
  // From here on a paint from the box's own message loop draws nothing and starts nothing.
  state.step = STEP_CONFIRMING;
  // Touches tested against the default calibration proved only that the pen as calibration mode
  // delivers it reaches the screen: the stored calibration that mode bypasses may not reach the
  // question's buttons, so such a run keeps the mode until the question is answered.
  const bool answer_in_calibration_mode = state.acceptance_calibration != ACCEPT_LOADED;
  // Calibration mode ends whatever follows; the driver's answer changes nothing.
  if (!answer_in_calibration_mode) {
    (void)touch_control(platform::TOUCH_CTL_END);
    state.calibration_mode_on = 0;
  }

  // Touches that give no calibration are known before the question: there is nothing to ask.
  if (corner_averages_status(state) != SOLVE_OK) {
    if (answer_in_calibration_mode) {
      (void)touch_control(platform::TOUCH_CTL_END);
      state.calibration_mode_on = 0;
    }
    show_error(window, texts::kTouchesUnusable);
    platform::shell_post_quit(0);
    return;
  }

  const bool confirmed = user_confirms(window);
  // A run taken away during the question has ended the mode already, once.
  if (answer_in_calibration_mode && state.run_taken_away == 0) {
    (void)touch_control(platform::TOUCH_CTL_END);
    state.calibration_mode_on = 0;
  }
  // The run may be taken away while the question is up; the system's modal loop can still take
  // an OK the user gave just before, but a run taken away stores nothing. A screen that changed
  // its size leaves the question up, and its OK is told why nothing is stored.
  if (confirmed && state.run_taken_away == 0) {
    if (state.screen_changed != 0) {
      show_error(window, texts::kScreenChanged);
    } else if (derive_range(state) != RANGE_OK) {
      // Derived once, so every instance key and the driver get the same range.
      show_error(window, texts::kRangeUnusable);
    } else {
      const bool saved = store_calibration(state);
      // The driver takes the values whatever the registry did.
      touch_push_parameters(state.calibration);
      if (!saved) {
        show_error(window, texts::kNotSaved);
      }
    }
  }
  platform::shell_post_quit(0);
}

}  // namespace core
