// The creation handler of the calibration window: the rotated-screen refusal, device discovery,
// calibration mode on, the double-click area and the arming of the first corner.
#include "calibration/run_start.h"

#include "calibration/corner_sequence.h"
#include "calibration/touch_acceptance.h"
#include "calibration/user_texts.h"
#include "driver/touch_control.h"
#include "store/device_discovery.h"

namespace core {

namespace {

// The tablet manager keeps the screen orientation here, for the current user.
constexpr char kManagerKey[] = "SOFTWARE\\Tarnhel\\OrvekManager";
constexpr char kRotationValue[] = "rotation";
constexpr std::uint32_t kClassBufferCapacity = 260;

constexpr char kMouseKey[] = "Control Panel\\Mouse";
// "30" with its terminating zero: the length the mouse settings are written with.
constexpr std::uint8_t kDoubleClickSize[] = {'3', '0', '\0'};
constexpr std::uint32_t kDoubleClickSizeLength = sizeof(kDoubleClickSize);

// Each failed check ends the run through the message loop; creation itself goes on.
void refuse(platform::WindowHandle window, const char* text) {
  show_error(window, text);
  platform::shell_post_quit(0);
}

}  // namespace

std::uint8_t query_rotation(platform::RegKey key) {
  char class_name[kClassBufferCapacity];
  std::uint32_t class_length = kClassBufferCapacity;
  if (platform::reg_query_info_key(key, class_name, &class_length, nullptr, nullptr) !=
      platform::REG_OK) {
    return ROTATION_UNREADABLE;
  }

  std::uint8_t data[4] = {};
  std::uint32_t data_length = sizeof(data);
  std::uint32_t type = 0;  // any type will do: only the first byte counts
  if (platform::reg_query_value(key, kRotationValue, &type, data, &data_length) !=
      platform::REG_OK) {
    return ROTATION_UNREADABLE;
  }
  // An empty value says nothing of a rotation, so the screen counts as upright; the buffer was
  // not filled and its first byte is not looked at.
  if (data_length == 0) {
    return ROTATION_UPRIGHT;
  }
  return data[0] != 0 ? ROTATION_ROTATED : ROTATION_UPRIGHT;
}

void set_double_click_area() {
  platform::RegKey key = 0;
  // Only values are set here: the user's own key may refuse any other right.
  if (platform::reg_open_key(platform::REG_ROOT_CURRENT_USER, kMouseKey, 0,
                             platform::REG_ACCESS_SET_VALUE, &key) != platform::REG_OK) {
    return;  // a narrower double-click area is a comfort, not a condition of the run
  }
  // The width follows the height only when the height was written, so the two never disagree
  // because of this run.
  if (platform::reg_set_value(key, "DoubleClickHeight", platform::REG_TYPE_SZ, kDoubleClickSize,
                              kDoubleClickSizeLength) == platform::REG_OK) {
    // A failure of the second write is not reported either; the run goes on the same.
    (void)platform::reg_set_value(key, "DoubleClickWidth", platform::REG_TYPE_SZ, kDoubleClickSize,
                                  kDoubleClickSizeLength);
  }
  (void)platform::reg_close_key(key);  // nothing is lost if closing a written key fails
}

void start_run(CalibrationState& state, platform::WindowHandle window) {
  state.device_kind = DEVICE_NONE;
  state.tracking = 0;
  state.paint_request = PAINT_NONE;

  platform::RegKey manager = 0;
  if (platform::reg_open_key(platform::REG_ROOT_CURRENT_USER, kManagerKey, 0,
                             platform::REG_ACCESS_QUERY_VALUE, &manager) == platform::REG_OK) {
    const std::uint8_t rotation = query_rotation(manager);
    (void)platform::reg_close_key(manager);  // only read from; nothing rests on the close
    if (rotation == ROTATION_ROTATED) {
      // The refusal only asks to quit: the rest of the creation still runs.
      refuse(window, texts::kRotatedScreen);
    }
  }
  // The session ended or the machine suspended while that box was up: calibration mode was left
  // and the run quits. Switched on again here, it would stay on if the system ended the process
  // before the way out of the loop, as it may once the end of the session has been answered.
  if (state.run_taken_away != 0) {
    return;
  }

  discover_device(state);
  if (state.device_kind == DEVICE_NONE) {
    state.paint_request = PAINT_NONE;
    refuse(window, texts::kRegistryNotFound);
    return;
  }

  // Whatever the answer, the driver may be in calibration mode from here on: the way out must
  // end the mode again.
  const std::int32_t began = touch_control(platform::TOUCH_CTL_BEGIN);
  state.calibration_mode_left = 0;
  state.calibration_mode_on = began == 0 ? 1 : 0;
  if (began != 0) {
    state.paint_request = PAINT_NONE;
    refuse(window, texts::kDriverNotInstalled);
    return;
  }

  set_double_click_area();
  // Before the first touch: the whole run tests against the one calibration chosen here.
  choose_acceptance_calibration(state);
  arm_sequence(state);
}

}  // namespace core
