// The ANSI code pages at the single-byte calls' edge: both ways for code pages 949 and 1252,
// what does not convert, and names and lengths as the program sees them through the port.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"

namespace {

using sim::CodePage;

TEST(CodePage, BothWaysOverEachKindOfCharacter) {
  struct Case {
    CodePage code_page;
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {CodePage::KOREAN, u"A~", "A~"},
      {CodePage::KOREAN, u"\uAC00", "\xB0\xA1"},  // first KS X 1001 syllable
      {CodePage::KOREAN, u"\uD130\uCE58", "\xC5\xCD\xC4\xA1"},
      {CodePage::KOREAN, u"\uAC02", "\x81\x41"},  // first extension syllable
      {CodePage::KOREAN, u"\uD7A3", "\xC6\x52"},  // last syllable, last extension cell
      {CodePage::KOREAN, u"\u20AC\u00B7", "\xA2\xE6\xA1\xA4"},  // symbols rows
      {CodePage::KOREAN, u"\u4F3D", "\xCA\xA1"},                // first Hanja
      // The two single bytes beside ASCII and the user-defined rows, as the platform's table
      // has them: C9A1 to C9FE, then FEA1 to FEFE, onto the private use area in order.
      {CodePage::KOREAN, u"\u0080\uF8F7", "\x80\xFF"},
      {CodePage::KOREAN, u"\uE000\uE05D\uE05E\uE0BB", "\xC9\xA1\xC9\xFE\xFE\xA1\xFE\xFE"},
      {CodePage::WESTERN, u"\u00FCn\u00EF\u20AC", "\xFCn\xEF\x80"},
      {CodePage::WESTERN, u"\u0178\u0081", "\x9F\x81"},  // a 80-9F letter, an unassigned byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::utf16_to_ansi(c.code_page, c.text), c.bytes);
    EXPECT_EQ(sim::ansi_to_utf16(c.code_page, c.bytes), c.text);
  }
}

TEST(CodePage, WhatDoesNotConvertBecomesAQuestionMark) {
  // Into the code page: one '?' per unit, so lengths count the converted bytes.
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::KOREAN, u"\u00DC\u00FCx"), "??x");
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::WESTERN, u"\uD130\U0001F600"), "???");
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::KOREAN, u"\uE0BC"), "?");  // past the user-defined rows
  // Out of it, as the platform converts: an unmapped pair is one '?', and so is a lead byte with
  // any byte after it that cannot trail (a space, a line feed, 80, FF); a lead byte before a zero
  // or at the end is one '?' alone.
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\xA2\xE8z", u"?z"},           // an empty cell of the symbol rows
      {"\xC9\x41z", u"?z"},           // a user-defined row, below its cells
      {"\x81 z", u"?z"},              // a space cannot trail, and goes with the lead byte
      {"\x81\nz", u"?z"},             // nor can a line feed
      {"\x81\x80\x81\xFFz", u"??z"},  // nor 80 or FF
      {std::string("\x81\0z", 3), std::u16string(u"?\0z", 3)},
      {"z\xB0", u"z?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::ansi_to_utf16(CodePage::KOREAN, c.bytes), c.text) << c.bytes;
  }
}

TEST(CodePage, Utf8RoundTripsEveryUnitAndMarksBrokenBytes) {
  const std::u16string text = u"a\u00E9\uD130\U0001F600\xD800";  // a lone surrogate too
  EXPECT_EQ(sim::utf8_to_utf16(sim::utf16_to_utf8(text)), text);
  EXPECT_EQ(sim::utf8_to_utf16("a\xC3(\xE2\x82"), u"a\xFFFD(\xFFFD\xFFFD");
  EXPECT_EQ(sim::utf8_to_utf16("\xC0\xAF"), u"\xFFFD\xFFFD");  // an overlong slash
}

class AnsiEdge : public ::testing::Test {
 protected:
  void TearDown() override {
    reg.clear();
    reg.set_code_page(CodePage::KOREAN);
  }
  // A version 5.00 file in UTF-16, so that its names do not depend on the code page.
  void load(const std::string& utf8_body) {
    std::string file = "\xFF\xFE";
    for (const char16_t unit :
         sim::utf8_to_utf16("Windows Registry Editor Version 5.00\r\n" + utf8_body)) {
      file.push_back(static_cast<char>(unit & 0xFF));
      file.push_back(static_cast<char>(unit >> 8));
    }
    std::string error;
    ASSERT_TRUE(sim::import_reg_text(reg, file, "test.reg", &error)) << error;
  }
  // The first subkey's name as RegEnumKeyExA gives it into a buffer of `capacity`.
  platform::RegStatus first_subkey(const char* path, std::uint32_t capacity, std::string* name) {
    platform::RegKey key = 0;
    EXPECT_EQ(
        reg.open_key(platform::REG_ROOT_LOCAL_MACHINE, path, 0, platform::REG_ACCESS_READ, &key),
        platform::REG_OK);
    std::string buffer(capacity, '#');
    std::uint32_t length = capacity;
    const platform::RegStatus status = reg.enum_key(key, 0, &buffer[0], &length);
    if (status == platform::REG_OK) {
      *name = buffer.substr(0, length);
    }
    (void)reg.close_key(key);
    return status;
  }
  sim::Registry& reg = sim::registry();
};

TEST_F(AnsiEdge, KeyNamesReachTheProgramInTheCodePage) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) {
    hundred += "\xC3\x9C";  // U+00DC
  }
  load("[HKEY_LOCAL_MACHINE\\Wide\\" + hundred + "]\r\n[HKEY_LOCAL_MACHINE\\Korean\\\xED\x84\xB0" +
       "\xEC\xB9\x98&0]\r\n");
  std::string name;
  reg.set_code_page(CodePage::WESTERN);
  // 100 bytes in the code page: it fits a 101-byte buffer and not a 100-byte one.
  EXPECT_EQ(first_subkey("Wide", 101, &name), platform::REG_OK);
  EXPECT_EQ(name, std::string(100, '\xDC'));
  EXPECT_EQ(first_subkey("Wide", 100, &name), platform::REG_MORE_DATA);
  reg.set_code_page(CodePage::KOREAN);
  EXPECT_EQ(first_subkey("Wide", 101, &name), platform::REG_OK);
  EXPECT_EQ(name, std::string(100, '?'));
  EXPECT_EQ(first_subkey("Korean", 8, &name), platform::REG_OK);
  EXPECT_EQ(name, "\xC5\xCD\xC4\xA1&0");
  // And the name read opens the key.
  platform::RegKey key = 0;
  EXPECT_EQ(reg.open_key(platform::REG_ROOT_LOCAL_MACHINE, ("Korean\\" + name).c_str(), 0,
                         platform::REG_ACCESS_READ, &key),
            platform::REG_OK);
  (void)reg.close_key(key);
}

TEST_F(AnsiEdge, StringDataIsSizedAndCopiedInTheCodePage) {
  load("[HKEY_LOCAL_MACHINE\\K]\r\n\"s\"=\"\xED\x84\xB0\xEC\xB9\x98\"\r\n");
  platform::RegKey key = 0;
  ASSERT_EQ(reg.open_key(platform::REG_ROOT_LOCAL_MACHINE, "K", 0, platform::REG_ACCESS_ALL, &key),
            platform::REG_OK);
  std::uint8_t data[8] = {};
  std::uint32_t length = 4;
  EXPECT_EQ(reg.query_value(key, "s", nullptr, data, &length), platform::REG_MORE_DATA);
  EXPECT_EQ(length, 5u);  // two double-byte characters and the terminator, not 6 UTF-16 bytes
  length = sizeof data;
  EXPECT_EQ(reg.query_value(key, "s", nullptr, data, &length), platform::REG_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), std::string("\xC5\xCD\xC4\xA1", 5));
  // Written through the single-byte call, the string is held in UTF-16.
  const std::uint8_t euro[] = {0xA2, 0xE6, 0};
  ASSERT_EQ(reg.set_value(key, "e", platform::REG_TYPE_SZ, euro, sizeof euro), platform::REG_OK);
  sim::RegValue stored;
  ASSERT_TRUE(reg.get_stored_value(platform::REG_ROOT_LOCAL_MACHINE, "K", "e", &stored));
  EXPECT_EQ(stored.data, (std::vector<std::uint8_t>{0xAC, 0x20, 0, 0}));
  (void)reg.close_key(key);
}

}  // namespace
