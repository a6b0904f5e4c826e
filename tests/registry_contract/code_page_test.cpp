// The ANSI code pages at the single-byte calls' edge: both ways for code pages 949 and 1252,
// what does not convert, and names and lengths as the program sees them through the port.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"
#include "tests/support/caller.h"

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

// Code page 1252 over every byte, both ways: 0x80 to 0x9F as the code page's table has them (its
// five unassigned bytes as the control characters of the same number), every other byte the
// character of its own number, up to U+00A0 and U+00FF at the edges. One byte a character each
// way, and no unit between U+0080 and U+009F but those five, nor U+0100, has a byte.
TEST(CodePage, Western1252BothWaysOverEveryByte) {
  const char16_t high_controls[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string bytes;
  std::u16string text;
  for (int b = 0; b < 256; ++b) {
    bytes.push_back(static_cast<char>(b));
    text.push_back(b >= 0x80 && b < 0xA0 ? high_controls[b - 0x80] : static_cast<char16_t>(b));
  }
  EXPECT_EQ(sim::ansi_to_utf16(CodePage::WESTERN, bytes), text);
  std::string back(256, '\0');
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::WESTERN, text.data(), text.size(), &back[0]), 256u);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::WESTERN, u"\u00A0\u00FF"), "\xA0\xFF");
  for (char16_t unit = 0x80; unit < 0xA0; ++unit) {
    const bool unassigned =
        unit == 0x81 || unit == 0x8D || unit == 0x8F || unit == 0x90 || unit == 0x9D;
    EXPECT_EQ(sim::utf16_to_ansi(CodePage::WESTERN, std::u16string(1, unit)),
              unassigned ? std::string(1, static_cast<char>(unit)) : "?")
        << static_cast<int>(unit);
  }
  EXPECT_EQ(sim::utf16_to_ansi(CodePage::WESTERN, u"\u0100"), "?");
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
  void load(const std::string& utf8_body, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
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
  platform::RegStatus first_subkey(const char* path, std::uint32_t capacity, std::string* name,
                                   tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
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

// Every byte but the terminator through the single-byte calls in code page 1252: written, held as
// 255 UTF-16 units, and read back as the same 256 bytes, the size counted in them.
TEST_F(AnsiEdge, EveryWesternByteGoesInAndComesBackWithItsByteCount) {
  reg.set_code_page(CodePage::WESTERN);
  load("[HKEY_LOCAL_MACHINE\\K]\r\n");
  platform::RegKey key = 0;
  ASSERT_EQ(reg.open_key(platform::REG_ROOT_LOCAL_MACHINE, "K", 0, platform::REG_ACCESS_ALL, &key),
            platform::REG_OK);
  std::vector<std::uint8_t> bytes;
  for (int b = 1; b < 256; ++b) {
    bytes.push_back(static_cast<std::uint8_t>(b));
  }
  bytes.push_back(0);
  ASSERT_EQ(reg.set_value(key, "all", platform::REG_TYPE_SZ, bytes.data(),
                          static_cast<std::uint32_t>(bytes.size())),
            platform::REG_OK);
  sim::RegValue stored;
  ASSERT_TRUE(reg.get_stored_value(platform::REG_ROOT_LOCAL_MACHINE, "K", "all", &stored));
  EXPECT_EQ(stored.data.size(), 2 * bytes.size());
  EXPECT_EQ(stored.data[2 * (0x80 - 1)], 0xAC);  // the euro sign, U+20AC
  EXPECT_EQ(stored.data[2 * (0x80 - 1) + 1], 0x20);
  EXPECT_EQ(stored.data[2 * (0xFF - 1)], 0xFF);  // U+00FF
  EXPECT_EQ(stored.data[2 * (0xFF - 1) + 1], 0x00);
  std::vector<std::uint8_t> read(300, 0xEE);
  std::uint32_t length = 255;
  EXPECT_EQ(reg.query_value(key, "all", nullptr, read.data(), &length), platform::REG_MORE_DATA);
  EXPECT_EQ(length, 256u);
  length = static_cast<std::uint32_t>(read.size());
  EXPECT_EQ(reg.query_value(key, "all", nullptr, read.data(), &length), platform::REG_OK);
  EXPECT_EQ(length, 256u);
  EXPECT_EQ(std::vector<std::uint8_t>(read.begin(), read.begin() + length), bytes);
  (void)reg.close_key(key);
}

}  // namespace
