// Names compare as the platform compares them: each UTF-16 unit by its capital in the platform's
// upper-case table. Every letter of the Latin, Greek, Cyrillic and full-width blocks is made a
// key name, and the registry must keep exactly one key of each name it takes for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/registry_contract/contract_fixture.h"

namespace {

// The case pairs of those blocks, from the platform's table: lower-case letters first, first +
// step, ..., last, each `delta` below or above its capital. A letter whose capital does not map
// back to it has none: the dotless i (U+0131, so it is neither "I" nor U+0130), the long s, the
// micro sign, the final sigma and the Greek symbol forms (U+03D0 and the like).
struct CaseRun {
  char16_t first;
  char16_t last;
  int delta;
  int step;
};

constexpr CaseRun kPlatformPairs[] = {
    {0x0061, 0x007A, -32, 1},  {0x00E0, 0x00F6, -32, 1}, {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 121, 1},  {0x0101, 0x012F, -1, 2},  {0x0133, 0x0137, -1, 2},
    {0x013A, 0x0148, -1, 2},   {0x014B, 0x0177, -1, 2},  {0x017A, 0x017E, -1, 2},
    {0x0371, 0x0373, -1, 2},   {0x0377, 0x0377, -1, 1},  {0x037B, 0x037D, 130, 1},
    {0x03AC, 0x03AC, -38, 1},  {0x03AD, 0x03AF, -37, 1}, {0x03B1, 0x03C1, -32, 1},
    {0x03C3, 0x03CB, -32, 1},  {0x03CC, 0x03CC, -64, 1}, {0x03CD, 0x03CE, -63, 1},
    {0x03D7, 0x03D7, -8, 1},   {0x03D9, 0x03EF, -1, 2},  {0x03F2, 0x03F2, 7, 1},
    {0x03F3, 0x03F3, -116, 1}, {0x03F8, 0x03FB, -1, 3},  {0x0430, 0x044F, -32, 1},
    {0x0450, 0x045F, -80, 1},  {0x0461, 0x0481, -1, 2},  {0x048B, 0x04BF, -1, 2},
    {0x04C2, 0x04CE, -1, 2},   {0x04CF, 0x04CF, -15, 1}, {0x04D1, 0x04FF, -1, 2},
    {0xFF41, 0xFF5A, -32, 1},
};

struct Block {
  char16_t first;
  char16_t last;
};

// The blocks, without the control characters (no case, and no name a test should make).
constexpr Block kBlocks[] = {
    {0x0020, 0x007E}, {0x00A0, 0x017F}, {0x0370, 0x04FF}, {0xFF00, 0xFFEF}};

std::string hex(const std::vector<char16_t>& units) {
  std::string text;
  for (const char16_t unit : units) {
    char code[8];
    std::snprintf(code, sizeof code, " %04X", static_cast<unsigned>(unit));
    text += code;
  }
  return text;
}

class NameCase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(contract::delete_tree()); }
  void TearDown() override { EXPECT_TRUE(contract::delete_tree()); }
};

TEST_F(NameCase, EachLetterIsOneNameWithItsCapitalAndWithNoOtherLetter) {
  std::vector<std::u16string> names;
  std::vector<char16_t> expected;  // the first of each name, as the units are made in order
  std::vector<char16_t> merged;    // a capital or letter made after its partner
  for (const Block& block : kBlocks) {
    for (unsigned unit = block.first; unit <= block.last; ++unit) {
      if (unit == u'\\') {
        continue;  // the path separator is no name
      }
      names.push_back(std::u16string(1, static_cast<char16_t>(unit)));
      expected.push_back(static_cast<char16_t>(unit));
    }
  }
  for (const CaseRun& run : kPlatformPairs) {
    for (unsigned lower = run.first; lower <= run.last; lower += run.step) {
      merged.push_back(static_cast<char16_t>(std::max<int>(lower, lower + run.delta)));
    }
  }
  for (const char16_t unit : merged) {
    expected.erase(std::remove(expected.begin(), expected.end(), unit), expected.end());
  }
  ASSERT_TRUE(contract::create_subkeys_utf16("Case", names));

  std::vector<char16_t> kept;
  for (const std::u16string& name : contract::subkey_names_utf16("Case")) {
    ASSERT_EQ(name.size(), 1u);
    kept.push_back(name[0]);
  }
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  std::vector<char16_t> missing;  // taken for another name, though the platform keeps it apart
  std::vector<char16_t> extra;    // kept apart, though the platform takes it for an earlier one
  std::set_difference(expected.begin(), expected.end(), kept.begin(), kept.end(),
                      std::back_inserter(missing));
  std::set_difference(kept.begin(), kept.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "merged with another name:" << hex(missing);
  EXPECT_TRUE(extra.empty()) << "kept apart from its partner:" << hex(extra);
}

// The pairs a wrong table is most likely to get wrong, each under a key of its own: two names
// that must stay two keys, or be one.
TEST_F(NameCase, TheDotlessIAndTheGreekAndCyrillicPairs) {
  struct Case {
    const char* what;
    std::u16string first;
    std::u16string second;
    std::size_t keys;
  };
  const Case cases[] = {
      {"dotless i, dotted capital I", u"K\u0131", u"K\u0130", 2},
      {"dotless i, I", u"K\u0131", u"KI", 2},
      {"i, dotted capital I", u"Ki", u"K\u0130", 2},
      {"long s, S", u"\u017F", u"S", 2},
      {"micro sign, Greek capital mu", u"\u00B5", u"\u039C", 2},
      {"final sigma, capital sigma", u"\u03C2", u"\u03A3", 2},
      {"alpha with tonos", u"\u03AC", u"\u0386", 1},
      {"omega with tonos", u"\u03CE", u"\u038F", 1},
      {"ghe with upturn", u"\u0491", u"\u0490", 1},
      {"Cyrillic io", u"\u0451", u"\u0401", 1},
      {"y with diaeresis", u"\u00FF", u"\u0178", 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string parent = "Pair" + std::to_string(index++);
    ASSERT_TRUE(contract::create_subkeys_utf16(parent, {c.first, c.second})) << c.what;
    EXPECT_EQ(contract::subkey_names_utf16(parent).size(), c.keys) << c.what;
  }
}

}  // namespace
