// The wrapping helpers at the edges of the 32-bit range: results are the low 32 bits, divisions
// truncate toward zero or work unsigned, and no input traps (the sanitizers watch every case).
#include "math/wrapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Case {
  const char* what;
  std::int32_t got;
  std::int32_t want;
};

TEST(Wrapping, EveryOperationAtTheEdgesOfTheRange) {
  const Case cases[] = {
      {"to_signed of 2^31", core::wrap::to_signed(0x80000000u), kMin},
      {"to_signed of 2^32 - 1", core::wrap::to_signed(0xFFFFFFFFu), -1},
      {"to_signed of 2^31 - 1", core::wrap::to_signed(0x7FFFFFFFu), kMax},
      {"add past the top", core::wrap::add(kMax, 1), kMin},
      {"add past the bottom", core::wrap::add(kMin, -1), kMax},
      {"add of two halves of a wrapped sum", core::wrap::add(kMax, kMax), -2},
      {"sub past the bottom", core::wrap::sub(kMin, 1), kMax},
      {"sub of the most negative", core::wrap::sub(0, kMin), kMin},
      {"mul with a zero low word", core::wrap::mul(65536, 65536), 0},
      {"mul into the sign bit", core::wrap::mul(65536, 32768), kMin},
      {"mul of -1 and the most negative", core::wrap::mul(-1, kMin), kMin},
      {"mul keeping the low bits", core::wrap::mul(0x10001, 0x10001), 0x20001},
      {"div truncates a negative toward zero", core::wrap::div(-21000, 1024), -20},
      {"div truncates a positive toward zero", core::wrap::div(21000, 1024), 20},
      {"div halves -3 to -1", core::wrap::div(-3, 2), -1},
      {"div of the most negative by -1 wraps", core::wrap::div(kMin, -1), kMin},
      {"div by -1 of an ordinary value", core::wrap::div(7, -1), -7},
      {"div by zero gives 0", core::wrap::div(7, 0), 0},
      {"udiv takes -1 as 2^32 - 1", core::wrap::udiv(-1, 2), kMax},
      {"udiv by a negative divisor, huge as unsigned", core::wrap::udiv(98400, -1), 0},
      {"udiv of a wrapped difference", core::wrap::udiv(400 - 20080, 984), 4364784},
      {"udiv by zero gives 0", core::wrap::udiv(98400, 0), 0},
      {"udiv of the most negative by -1", core::wrap::udiv(kMin, -1), 0},
      {"shr_u brings in zeros", core::wrap::shr_u(-8, 1), 0x7FFFFFFC},
      {"shr_u of an ordinary sum", core::wrap::shr_u(1955, 1), 977},
      {"shr_u of the sign bit alone", core::wrap::shr_u(kMin, 31), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
  }
}

}  // namespace
