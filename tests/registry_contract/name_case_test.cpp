// Names compare as the platform compares them: each UTF-16 unit by its capital in the platform's
// upper-case table. The pairs a table is most likely to get wrong, natively and under Wine; the
// whole plane is held to the platform's table by compare_case_maps.sh.
#include <gtest/gtest.h>

#include <string>

#include "tests/registry_contract/contract_fixture.h"

namespace {

class NameCase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(contract::delete_tree()); }
  void TearDown() override { EXPECT_TRUE(contract::delete_tree()); }
};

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
      {"Kelvin sign, K", u"\u212A", u"K", 2},
      {"Armenian ayb", u"\u0561", u"\u0531", 1},
      {"Georgian an and its Mtavruli capital", u"\u10D0", u"\u1C90", 1},
      {"Cherokee a, its small letter far above it", u"\uAB70", u"\u13A0", 1},
      {"alpha with ypogegrammeni, with prosgegrammeni", u"\u1FB3", u"\u1FBC", 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string parent = "Pair" + std::to_string(index++);
    ASSERT_TRUE(contract::create_subkeys_utf16(parent, {c.first, c.second})) << c.what;
    EXPECT_EQ(contract::subkey_names_utf16(parent).size(), c.keys) << c.what;
  }
}

}  // namespace
