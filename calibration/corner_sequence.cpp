// The paint-driven corner sequence: what each paint draws, the slide of the cross from corner to
// corner on the 10 ms timer, and the hand-over to the confirmation after the fourth corner; the
// cross itself, two diagonals and a centre dot, and the white square that erases it again.
#include "calibration/corner_sequence.h"

#include "calibration/confirmation.h"
#include "calibration/corner_solution.h"
#include "calibration/user_texts.h"

namespace core {

namespace {

constexpr std::uintptr_t kSlideTimerId = 0;
constexpr std::uint32_t kSlidePeriodMs = 10;
constexpr std::int32_t kHalfSize = 16;
constexpr std::int32_t kBlockSize = 32;
// The cross's second diagonal starts on its right-hand end, x + 16, so the cross spans 33
// columns: one more than the block carries.
constexpr std::int32_t kCrossWidth = kBlockSize + 1;
constexpr std::int32_t kCrossRightColumn = kCrossWidth - 1;
constexpr std::int32_t kStride = 20;
constexpr std::int32_t kEdgeInset = 20;

constexpr platform::Colour kBlue = platform::rgb(0, 0, 255);
constexpr platform::Colour kRed = platform::rgb(255, 0, 0);

std::int32_t right_target_x(std::int32_t screen_width) {
  return right_cross_x(screen_width);
}

void record_corner(CalibrationState& state, std::int32_t corner) {
  state.corner_avg_x[corner] = state.sample_x;
  state.corner_avg_y[corner] = state.sample_y;
}

// Wipes a position-error line that may still stand from this corner's earlier touches.
void blank_message_line(const CalibrationState& state, platform::DeviceContext dc) {
  platform::canvas_text_out(dc, state.text_x, state.text_y + 20, texts::kMessageLineBlank,
                            texts::kMessageLineCount);
}

void draw_prompt(const CalibrationState& state, platform::DeviceContext dc) {
  platform::canvas_text_out(dc, state.text_x, state.text_y, texts::kPrompt, texts::kPromptCount);
}

void start_slide(CalibrationState& state, platform::WindowHandle window) {
  const std::int32_t from = state.step;
  state.step = from + 1;
  // A timer that cannot be set leaves the slide to paints from other causes; nothing to report.
  (void)platform::shell_set_timer(window, kSlideTimerId, kSlidePeriodMs);
  state.anim_y = state.target_y - kHalfSize;
  state.anim_x = state.target_x - kHalfSize;
  const std::int32_t distance =
      from == STEP_BOTTOM_LEFT ? state.screen_width - 40 : state.screen_height - 40;
  // On a side of 20 pixels or less the count would come out negative, never reach the finishing
  // frame, and the slide would run for ever; it finishes at once instead. From 21 to 40 pixels the
  // count is 0 anyway.
  state.anim_frames = distance > 0 ? distance / kStride : 0;
}

// One frame: the 32 x 32 block moves one stride and the strip it uncovers turns white. On the
// first frame of a vertical slide the column just right of the block turns white as well: it
// holds the top end of the cross's second diagonal, which the block never takes along, and no
// later frame writes it again. The slide right needs no such column, since its block lands on
// that one.
void draw_moving_frame(CalibrationState& state, platform::DeviceContext dc) {
  const std::int32_t ax = state.anim_x;
  const std::int32_t ay = state.anim_y;
  // The cross still stands where it was drawn until the first frame has moved it.
  const bool first_frame = ay == state.target_y - kHalfSize;
  switch (state.step) {
    case STEP_SLIDE_DOWN:
      platform::canvas_copy_block(dc, ax, ay + kStride, kBlockSize, kBlockSize, ax, ay);
      platform::canvas_whiten(dc, ax, ay, kBlockSize, kStride);
      if (first_frame) {
        platform::canvas_whiten(dc, ax + kCrossRightColumn, ay, 1, kBlockSize);
      }
      state.anim_y = ay + kStride;
      break;
    case STEP_SLIDE_RIGHT:
      platform::canvas_copy_block(dc, ax + kStride, ay, kBlockSize, kBlockSize, ax, ay);
      platform::canvas_whiten(dc, ax, ay, kStride, kBlockSize);
      state.anim_x = ax + kStride;
      break;
    case STEP_SLIDE_UP:
      platform::canvas_copy_block(dc, ax, ay - kStride, kBlockSize, kBlockSize, ax, ay);
      platform::canvas_whiten(dc, ax, ay + kBlockSize - kStride, kBlockSize, kStride);
      if (first_frame) {
        platform::canvas_whiten(dc, ax + kCrossRightColumn, ay, 1, kBlockSize);
      }
      state.anim_y = ay - kStride;
      break;
    default:
      break;
  }
}

// The slid block goes and the cross appears at the next corner. The slide's travel is a whole
// number of strides, which on most screens stops the block short of the corner; left standing,
// its image would be a second cross beside the new one, inviting a touch on the wrong target.
void draw_finishing_frame(CalibrationState& state, platform::WindowHandle window,
                          platform::DeviceContext dc) {
  switch (state.step) {
    case STEP_SLIDE_DOWN:
      state.target_x = kEdgeInset;
      state.target_y = state.screen_height - kEdgeInset;
      break;
    case STEP_SLIDE_RIGHT:
      state.target_x = right_target_x(state.screen_width);
      state.target_y = state.screen_height - kEdgeInset;
      break;
    case STEP_SLIDE_UP:
      state.target_x = right_target_x(state.screen_width);
      state.target_y = kEdgeInset;
      break;
    default:
      return;
  }
  // As wide as a cross: a slide with no moving frame leaves the whole cross touched there.
  platform::canvas_whiten(dc, state.anim_x, state.anim_y, kCrossWidth, kBlockSize);
  draw_target(dc, state.target_x, state.target_y, kHalfSize, 1);
  state.step = state.step + 1;
  // A timer that is already gone needs no killing; the result says nothing more.
  (void)platform::shell_kill_timer(window, kSlideTimerId);
}

void draw_slide_frame(CalibrationState& state, platform::WindowHandle window,
                      platform::DeviceContext dc) {
  const std::int32_t frames_left = state.anim_frames;
  state.anim_frames = frames_left - 1;
  if (frames_left != 0) {
    draw_moving_frame(state, dc);
  } else {
    draw_finishing_frame(state, window, dc);
  }
}

// The fourth corner is taken: the text goes, the last cross goes, the new calibration is solved.
void finish_sequence(CalibrationState& state, platform::DeviceContext dc) {
  platform::canvas_text_out(dc, state.text_x, state.text_y, texts::kPromptLineBlank,
                            texts::kPromptLineBlankCount);
  draw_target(dc, state.target_x, state.target_y, kHalfSize, 0);
  // Whether the solution is usable is asked again by the confirmation, which decides what the
  // user is shown; the paint only moves the sequence on.
  (void)solve_gain_offset(state);
  state.step = STEP_SOLVED;
}

// What a paint leaves for the one after it.
enum class NextPaint {
  NONE,
  // A slide frame was due but this paint could not be trusted to show it.
  SLIDE_FRAME,
  // The erase took the cross and the prompt, and this paint drew the error line alone.
  PLAIN_REDRAW,
};

NextPaint draw_step(CalibrationState& state, platform::WindowHandle window,
                    platform::DeviceContext dc) {
  platform::canvas_set_text_colour(dc, kBlue);
  platform::canvas_select_dc_pen(dc);
  platform::canvas_set_dc_pen_colour(dc, kBlue);

  const bool advance = state.paint_request == PAINT_ADVANCE;
  switch (state.step) {
    case STEP_TOP_LEFT:
      draw_target(dc, state.target_x, state.target_y, kHalfSize, 1);
      draw_prompt(state, dc);
      if (advance) {
        record_corner(state, CORNER_TOP_LEFT);
        blank_message_line(state, dc);
        start_slide(state, window);
      }
      break;
    case STEP_BOTTOM_LEFT:
    case STEP_BOTTOM_RIGHT:
    case STEP_TOP_RIGHT:
      // The cross here was drawn by the slide's finishing frame and stays; only an erase by the
      // system (another window uncovering this one, the desktop repainted on unlock) takes it
      // away, and then this paint draws it again as that frame did, before the prompt as there.
      if (state.background_erased != 0) {
        draw_target(dc, state.target_x, state.target_y, kHalfSize, 1);
      }
      draw_prompt(state, dc);
      if (advance) {
        record_corner(state, corner_of(state.step));
        blank_message_line(state, dc);
        if (state.step == STEP_TOP_RIGHT) {
          finish_sequence(state, dc);
        } else {
          start_slide(state, window);
        }
      }
      break;
    case STEP_SLIDE_DOWN:
    case STEP_SLIDE_RIGHT:
    case STEP_SLIDE_UP:
      // The prompt stands through the slide, and no later paint of the slide or of the waiting
      // step after it draws it before the next touch: what the erase took of it comes back here,
      // before the frame, so that a frame's block is never written over. The slid cross is not
      // restored: the finishing frame draws it anew.
      if (state.background_erased != 0) {
        draw_prompt(state, dc);
      }
      // A frame moves what the screen shows, so a frame drawn where the paint is clipped is lost
      // for good: the cross stays behind, or never reaches its corner. The update region of a
      // paint the program asked for holds the whole window, since the platform only adds to it
      // until the paint; any other paint (the system's, which may be a few pixels) draws no
      // frame and asks for a whole one, which then draws it. Each paint still comes to one frame.
      if (!advance) {
        return NextPaint::SLIDE_FRAME;
      }
      draw_slide_frame(state, window, dc);
      break;
    default:
      break;  // solved or confirming: the sequence shows nothing more
  }
  return NextPaint::NONE;
}

}  // namespace

void arm_sequence(CalibrationState& state) {
  state.target_x = kEdgeInset;
  state.target_y = kEdgeInset;
  state.step = STEP_TOP_LEFT;
  state.text_x = state.screen_width / 2 - 128;
  state.text_y = 10;
  state.paint_request = PAINT_INITIAL;
}

void paint_step(CalibrationState& state, platform::WindowHandle window) {
  platform::PaintSession paint;
  platform::canvas_begin_paint(window, &paint);
  NextPaint next = NextPaint::NONE;
  if (state.paint_request == PAINT_POSITION_ERROR) {
    platform::canvas_set_text_colour(paint.dc, kRed);
    platform::canvas_text_out(paint.dc, state.text_x, state.text_y + 20, texts::kPositionError,
                              texts::kMessageLineCount);
    // An error paint draws its line alone; the cross the erase took comes back with the plain
    // redraw asked for here, not with a touch the user could only aim at a blank screen.
    if (state.background_erased != 0) {
      next = NextPaint::PLAIN_REDRAW;
    }
  } else {
    next = draw_step(state, window, paint.dc);
    // What the erase wiped is drawn again.
    state.background_erased = 0;
  }
  platform::canvas_end_paint(window, &paint);
  state.paint_request = PAINT_NONE;
  if (next != NextPaint::NONE) {
    // Asked for as the slide's ticks ask for their frames: the whole window, without erase.
    if (next == NextPaint::SLIDE_FRAME) {
      state.paint_request = PAINT_ADVANCE;
    }
    platform::shell_invalidate(window, false);
  }
  if (state.step == STEP_SOLVED) {
    confirm_and_commit(state, window);
  }
}

void note_background_erased(CalibrationState& state) {
  state.background_erased = 1;
}

void slide_tick(CalibrationState& state, platform::WindowHandle window) {
  // Killing the timer leaves a tick already posted in the queue, and any program can post one:
  // outside a slide such a tick would advance a waiting step with no touch and record an
  // average that no touch made.
  if (!is_slide_step(state.step)) {
    return;
  }
  state.paint_request = PAINT_ADVANCE;
  platform::shell_invalidate(window, false);
}

void draw_target(platform::DeviceContext dc, std::int32_t x, std::int32_t y, std::int32_t half_size,
                 std::int32_t mode) {
  const std::int32_t s = half_size;
  if (mode == 0) {
    // One pixel wider than the cross on every side, since the fill leaves out its right and
    // bottom edges and the diagonals end on them.
    platform::canvas_fill_white(dc, x - s - 1, y - s - 1, x + s + 1, y + s + 1);
    return;
  }
  platform::canvas_move_to(dc, x - s, y - s);
  platform::canvas_line_to(dc, x + s, y + s);
  platform::canvas_move_to(dc, x + s, y - s);
  platform::canvas_line_to(dc, x - s, y + s);
  // Outlined with the current pen and filled with the default white brush, so the dot covers
  // the point where the diagonals cross.
  platform::canvas_ellipse(dc, x - 3, y - 3, x + 4, y + 4);
}

}  // namespace core
