// Where the touch driver delivers a touch on the panel outside calibration mode, for the player
// of the end-to-end runs: the program's own transfer model (math/normalization.cpp) over the
// stored values as the store applies them, so the player's touch lands where the acceptance test
// predicts the driver puts it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "math/normalization.h"
#include "store/stored_form.h"

namespace {

bool read_number(const char* text, long* out) {
  char* end = nullptr;
  *out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::puts(
        "usage: touch_placement WIDTH HEIGHT X Y X_OFFSET X_GAIN X_GAIN_DIV Y_OFFSET Y_GAIN "
        "Y_GAIN_DIV\n"
        "\n"
        "Prints where a driver holding these six stored calibration values delivers a touch at\n"
        "(X, Y) on the panel of a WIDTH x HEIGHT screen: 'PX PY'.");
    return 0;
  }
  long v[10];
  if (argc != 11) {
    std::fputs("touch_placement: wants ten numbers (see --help)\n", stderr);
    return 2;
  }
  for (int i = 0; i < 10; ++i) {
    if (!read_number(argv[i + 1], &v[i])) {
      std::fprintf(stderr, "touch_placement: '%s' is no number (see --help)\n", argv[i + 1]);
      return 2;
    }
  }
  const auto n = [](long value) { return static_cast<std::int32_t>(value); };
  const std::int32_t w = n(v[0]);
  const std::int32_t h = n(v[1]);
  std::printf("%d %d\n",
              core::predict_applied_position(core::normalize(n(v[2]), w), w, n(v[4]),
                                             core::applied_gain(n(v[5])), n(v[6])),
              core::predict_applied_position(core::normalize(n(v[3]), h), h, n(v[7]),
                                             core::applied_gain(n(v[8])), n(v[9])));
  return 0;
}
