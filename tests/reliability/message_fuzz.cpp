// Fuzz target: message sequences at random positions and screen sizes through the calibrator's
// own message loop over the simulated tablet, checked at every idle point and after the run; with
// ASan, a read or write outside the framebuffer is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "platform/sim/registry/sim_registry.h"
#include "platform/sim/screen/framebuffer.h"
#include "platform/sim/shell/sim_shell.h"
#include "store/registry_layout.h"
#include "tests/reliability/fuzz_input.h"
#include "tests/reliability/registry_snapshot.h"
#include "tests/reliability/whole_run.h"

namespace {

using reliability::FuzzInput;

constexpr std::uint32_t kMaxEvents = 300;
constexpr sim::Pixel kCrossBlue = 0x000000FFu;

// Position of a step along the sequence 0 -> 1 -> 2 -> 3 -> 4 -> 5 -> 6 -> 8 -> 9; -1 for a value
// that is not a step.
int sequence_position(std::int32_t step) {
  if (step >= core::STEP_TOP_LEFT && step <= core::STEP_TOP_RIGHT) {
    return step;
  }
  if (step == core::STEP_SOLVED) {
    return 7;
  }
  if (step == core::STEP_CONFIRMING) {
    return 8;
  }
  return -1;
}

bool slide_step(std::int32_t step) {
  return step == core::STEP_SLIDE_DOWN || step == core::STEP_SLIDE_RIGHT ||
         step == core::STEP_SLIDE_UP;
}

bool waiting_step(std::int32_t step) {
  return step == core::STEP_TOP_LEFT || step == core::STEP_BOTTOM_LEFT ||
         step == core::STEP_BOTTOM_RIGHT || step == core::STEP_TOP_RIGHT;
}

std::int32_t clamp_pen(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, 65535));
}

// Whenever the queue is idle: `step` has moved at most one place along the sequence, the slide
// timer runs exactly in slide steps, no touch is tracked outside a waiting step, no paint
// request is left unpainted, and a waiting step shows its cross.
class MessageFeed final : public reliability::EventFeed {
 public:
  explicit MessageFeed(FuzzInput& in) : in_(in) {}

  bool next(const core::CalibrationState& state) override {
    check_idle(state);
    if (lift_pending_) {
      lift_pending_ = false;
      sim::inject_pen_up(lift_x_, lift_y_);
      return true;
    }
    if (in_.empty() || events_ == kMaxEvents) {
      return false;
    }
    ++events_;
    deliver(state);
    return true;
  }

 private:
  void check_idle(const core::CalibrationState& state) {
    const int position = sequence_position(state.step);
    FUZZ_REQUIRE(position >= 0 && state.step != core::STEP_SOLVED,
                 "an idle step is a resting step");
    const bool one_along = position == previous_ + 1 || (previous_ == core::STEP_TOP_RIGHT &&
                                                         state.step == core::STEP_CONFIRMING);
    FUZZ_REQUIRE(position == previous_ || one_along, "step moves only along the sequence");
    previous_ = position;
    const std::uint32_t timers = sim::running_timer_count();
    FUZZ_REQUIRE(timers <= 1, "at most the slide timer runs");
    FUZZ_REQUIRE((timers == 1) == slide_step(state.step), "the slide timer runs in slide steps");
    FUZZ_REQUIRE(!state.tracking || waiting_step(state.step), "a touch is tracked only in waiting");
    FUZZ_REQUIRE(sim::window_invalid() || state.paint_request == core::PAINT_NONE,
                 "no paint request is left without its paint");
    FUZZ_REQUIRE(!waiting_step(state.step) || sim::current_window() == nullptr ||
                     text_covers_cross(state) || cross_shown(state),
                 "a waiting step shows its cross, whatever was invalidated");
  }

  // On narrow screens the text lines run over the cross, and their opaque cells take part of it.
  static bool text_covers_cross(const core::CalibrationState& state) {
    const std::int64_t reach = 17;
    const std::int64_t text_right = std::int64_t{state.text_x} + 54 * 8;
    const std::int64_t text_bottom = std::int64_t{state.text_y} + 20 + 16;
    return state.target_x + reach > state.text_x && state.target_x - reach < text_right &&
           state.target_y + reach > state.text_y && state.target_y - reach < text_bottom;
  }

  // The last pixel of each half of both diagonals, wherever it lies on the screen.
  static bool cross_shown(const core::CalibrationState& state) {
    const sim::Framebuffer& screen = sim::screen();
    const std::int32_t x = state.target_x;
    const std::int32_t y = state.target_y;
    const std::int32_t ends[][2] = {
        {x - 16, y - 16}, {x + 15, y + 15}, {x + 16, y - 16}, {x - 15, y + 15}};
    for (const auto& end : ends) {
      if (end[0] >= 0 && end[0] < screen.width() && end[1] >= 0 && end[1] < screen.height() &&
          screen.pixel(end[0], end[1]) != kCrossBlue) {
        return false;
      }
    }
    return true;
  }

  // A pen position: near the current cross most of the time, anywhere a pen word can say
  // otherwise.
  void pick_position(const core::CalibrationState& state, std::int32_t* x, std::int32_t* y) {
    const std::uint8_t how = in_.byte();
    if (how < 200) {
      *x = clamp_pen(static_cast<std::int64_t>(state.target_x) +
                     static_cast<std::int8_t>(in_.byte()) / 2);
      *y = clamp_pen(static_cast<std::int64_t>(state.target_y) +
                     static_cast<std::int8_t>(in_.byte()) / 2);
    } else {
      *x = in_.u16();
      *y = in_.u16();
    }
  }

  void deliver(const core::CalibrationState& state) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    const std::uint8_t kind = in_.byte() % 16;
    // Quit requests are rarer than the rest, so runs get far enough to matter.
    const bool rare = (in_.byte() & 0x1F) == 0;
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:  // a tap: press now, lift on the next idle
        pick_position(state, &x, &y);
        sim::inject_pen_down(x, y);
        pick_position(state, &lift_x_, &lift_y_);
        lift_pending_ = true;
        break;
      case 4:
        pick_position(state, &x, &y);
        sim::inject_pen_down(x, y);
        break;
      case 5:
        pick_position(state, &x, &y);
        sim::inject_pen_move(x, y);
        break;
      case 12:  // a timer message outside the timer: one left queued, or another program's
        if (rare) {
          deliver_desktop_event(state);
        } else {
          sim::inject_timer_tick();
        }
        break;
      case 6:
        pick_position(state, &x, &y);
        sim::inject_pen_up(x, y);
        break;
      case 7:
        sim::begin_wait(in_.byte() * 3u);
        break;
      case 8:
        sim::begin_settle();
        break;
      case 9:
        if (rare) {
          sim::inject_end_session();
        } else {
          sim::inject_expose_window();
        }
        break;
      case 10: {
        const std::uint8_t code = in_.byte();
        sim::inject_character(code == platform::CHAR_ESCAPE && !rare ? 'e' : code);
        break;
      }
      case 11:
        sim::queue_answer(in_.flag() ? platform::ANSWER_OK : platform::ANSWER_CANCEL);
        break;
      case 13:
        if (rare) {
          pick_position(state, &x, &y);
          sim::inject_right_click(x, y);
        } else {
          // Part of the window, as when a small window over it closes: near the cross most of
          // the time, with or without erase.
          pick_position(state, &x, &y);
          sim::inject_invalidate(x - 5, y - 5, 1 + in_.byte() % 40, 1 + in_.byte() % 40,
                                 in_.flag());
        }
        break;
      case 14:
        if (rare) {
          sim::inject_key_escape();
        } else {
          sim::begin_wait(10);
        }
        break;
      default:
        if (rare) {
          sim::inject_close_window();
        } else {
          sim::begin_settle();
        }
        break;
    }
  }

  // What the rest of the session does to the window: some take the run away, some nothing.
  void deliver_desktop_event(const core::CalibrationState& state) {
    switch (in_.byte() % 9) {
      case 0:
        sim::inject_session_change(platform::SESSION_LOCK);
        break;
      case 1:
        sim::inject_session_change(in_.byte() % 12);
        break;
      case 2:
        (void)sim::inject_suspend();
        break;
      case 3:
        sim::inject_deactivate();
        break;
      case 4:  // the same size, or another
        if (in_.flag()) {
          sim::inject_display_change(state.screen_width, state.screen_height);
        } else {
          sim::inject_display_change(1 + in_.u16() % 4096, 1 + in_.u16() % 4096);
        }
        break;
      case 5:
        sim::inject_cancel_mode();
        break;
      case 6: {
        std::int32_t x = 0;
        std::int32_t y = 0;
        pick_position(state, &x, &y);
        (void)sim::inject_gesture_query(x, y);
        break;
      }
      case 7:
        sim::inject_screen_saver();
        break;
      default:
        (void)sim::inject_system_command(in_.u16());
        break;
    }
  }

  FuzzInput& in_;
  std::uint32_t events_ = 0;
  int previous_ = core::STEP_TOP_LEFT;
  bool lift_pending_ = false;
  std::int32_t lift_x_ = 0;
  std::int32_t lift_y_ = 0;
};

// Screens from the tablet's own sizes down to a few pixels, where the geometry degenerates.
void pick_screen(FuzzInput& in, reliability::RunSetup* setup) {
  const std::uint8_t choice = in.byte();
  if (choice < 160) {
    setup->screen_width = 200 + in.u16() % 1300;
    setup->screen_height = 150 + in.u16() % 900;
  } else if (choice < 224) {
    setup->screen_width = 1024;
    setup->screen_height = 600;
  } else {
    setup->screen_width = 1 + in.byte() % 64;
    setup->screen_height = 1 + in.byte() % 64;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  sim::Registry& registry = sim::registry();
  registry.clear();
  reliability::RunSetup setup;
  pick_screen(in, &setup);
  const std::uint8_t variant = in.byte();
  std::string error;
  // Mostly the built-in tablet; sometimes the three-instance tablet, whose write-back has more to
  // get wrong.
  const bool three_instances =
      variant == 3 &&
      sim::import_reg_file(registry,
                           TC_SOURCE_DIR "/tests/reliability/fixtures/three-instances.reg", &error);
  FUZZ_REQUIRE(variant != 3 || three_instances, "the three-instance tablet loads");
  if (!three_instances) {
    sim::install_builtin_tablet(registry);
  }
  setup.driver_refuses = variant == 1;
  if (variant == 2) {
    registry.set_machine_read_only(true);
  }
  if (variant >= 240) {
    // Whatever calibration the driver happens to hold, divisors of 0 included. A set-up call on
    // the built-in tablet's existing key does not fail.
    const char* names[6] = {"VARA_X_offset", "VARA_X_gain", "VARA_X_gain_div",
                            "VARA_Y_offset", "VARA_Y_gain", "VARA_Y_gain_div"};
    for (const char* name : names) {
      (void)registry.set_dword(platform::REG_ROOT_LOCAL_MACHINE, sim::kBuiltinTabletParametersPath,
                               name, in.u16());
    }
  }
  const reliability::Snapshot before = reliability::take_snapshot(registry);

  int questions = 0;
  sim::set_box_hook([&questions](const sim::BoxRecord& box) {
    if (box.title == "Calib. done") {
      ++questions;
    }
  });
  core::Application app;
  MessageFeed feed(in);
  const reliability::RunOutcome outcome = reliability::run_calibrator(app, setup, feed);
  sim::set_box_hook(nullptr);

  if (sim::halt() == sim::Halt::SCRIPT_ERROR) {
    std::fprintf(stderr, "%s (screen %dx%d, step %d, frames %d)\n", sim::halt_message().c_str(),
                 setup.screen_width, setup.screen_height, app.state.step, app.state.anim_frames);
  }
  FUZZ_REQUIRE(sim::halt() != sim::Halt::SCRIPT_ERROR, "every slide ends: settle never runs out");
  FUZZ_REQUIRE(!outcome.quit || outcome.exit_code == 0, "the exit code is 0");
  FUZZ_REQUIRE(questions <= 1, "the question is asked at most once");
  const std::string calls = reliability::check_driver_calls(
      outcome.log, outcome.quit, app.state.acceptance_calibration != core::ACCEPT_LOADED);
  if (!calls.empty()) {
    std::fprintf(stderr, "%s\n", calls.c_str());
  }
  FUZZ_REQUIRE(calls.empty(), "the driver's calls come in their order");
  const reliability::Verdict verdict =
      reliability::judge_machine_part(before, reliability::take_snapshot(registry),
                                      core::identifier_path(core::DEVICE_PNP0F13), app.state);
  if (!verdict.sound) {
    std::fprintf(stderr, "%s\n", verdict.fault.c_str());
  }
  FUZZ_REQUIRE(verdict.sound, "the parameters key is as before or holds the ten new values");
  bool pushed = false;
  for (const std::string& line : outcome.log) {
    pushed = pushed || line.compare(0, 6, "param ") == 0;
  }
  FUZZ_REQUIRE(pushed || verdict.keys_rewritten == 0, "nothing is stored without a push");
  FUZZ_REQUIRE(registry.open_handle_count() == 0, "every key the run opened is closed");
  return 0;
}
