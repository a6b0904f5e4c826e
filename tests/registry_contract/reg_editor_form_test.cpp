// The `.reg` text as the platform's registry editor writes and reads it: a key exported by the
// editor itself comes back byte for byte, the user's format (REGEDIT4 in the ANSI code page) is
// written in kind, and every root and its short name are read and written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/registry/code_page.h"
#include "platform/sim/registry/sim_registry.h"
#include "tests/support/caller.h"

namespace {

using platform::REG_ROOT_CURRENT_USER;
using platform::REG_ROOT_LOCAL_MACHINE;
using Bytes = std::vector<std::uint8_t>;

std::string utf16le_file(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (const char16_t unit : sim::utf8_to_utf16(utf8)) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

class RegEditorForm : public ::testing::Test {
 protected:
  void SetUp() override {
    reg.clear();
    reg.set_code_page(sim::CodePage::WESTERN);
  }
  void TearDown() override {
    reg.clear();
    reg.set_code_page(sim::CodePage::KOREAN);
  }
  bool import(const std::string& bytes, sim::RegFileFormat* format = nullptr,
              tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    std::string error;
    const bool imported = sim::import_reg_text(reg, bytes, "test.reg", &error, format);
    EXPECT_TRUE(imported) << error;
    return imported;
  }
  sim::Registry& reg = sim::registry();
};

// One key as the editor exported it (values in its order, every type it writes in its own form,
// a name and a string outside ASCII, carriage returns escaped).
const char kEditorsKey[] =
    "[HKEY_CURRENT_USER\\Software\\Probe]\r\n"
    "@=\"def\"\r\n"
    "\"bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
    "  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b\r\n"
    "\"binempty\"=hex:\r\n"
    "\"dw\"=dword:12345678\r\n"
    "\"empty\"=\"\"\r\n"
    "\"exp\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,3b,00,78,00,00,00\r\n"
    "\"multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "\"multie\"=hex(7):00,00\r\n"
    "\"n\\ra\"=\"x\\ry\"\r\n"  // a carriage return, escaped in a name and in a string
    "\"none\"=hex(0):61,00,62,00,00,00\r\n"
    "\"qw\"=hex(b):88,77,66,55,44,33,22,11\r\n"
    "\"sz\"=\"a\\\"b\\\\c\"\r\n"
    "\"\xC3\xBCn\xC3\xAF\xE2\x82\xAC\"=\"\xC3\xBCn\xC3\xAF\xE2\x82\xAC\"\r\n";

TEST_F(RegEditorForm, TheEditorsOwnExportComesBackByteForByte) {
  const std::string header = "Windows Registry Editor Version 5.00\r\n";
  ASSERT_TRUE(import(utf16le_file(header + "\r\n" + kEditorsKey + "\r\n")));
  // The whole registry: the key's parents are keys of their own, each root first.
  EXPECT_EQ(
      sim::export_reg_text(reg),
      utf16le_file(header + "\r\n[HKEY_CURRENT_USER]\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n" +
                   "\r\n" + kEditorsKey + "\r\n"));
  // The single-byte calls see the strings in the code page.
  sim::RegValue value;
  ASSERT_TRUE(reg.get_value(REG_ROOT_CURRENT_USER, "Software\\Probe", "\xFCn\xEF\x80", &value));
  EXPECT_EQ(value.data, (Bytes{0xFC, 'n', 0xEF, 0x80, 0}));
  ASSERT_TRUE(reg.get_value(REG_ROOT_CURRENT_USER, "Software\\Probe", "exp", &value));
  EXPECT_EQ(std::string(value.data.begin(), value.data.end()), std::string("%PATH%;x", 9));
}

// Hex data long enough for four lines, broken as the editor breaks it: after the comma that takes
// a line to 77 characters or more, each further line after two spaces, so 22 bytes behind the
// name on the first line, 25 on each full one after it.
TEST_F(RegEditorForm, LongHexDataIsBrokenOverLinesWhereTheEditorBreaksIt) {
  std::vector<std::uint8_t> bytes;
  for (int b = 0; b < 0x50; ++b) {
    bytes.push_back(static_cast<std::uint8_t>(b));
  }
  ASSERT_TRUE(reg.set_value(REG_ROOT_CURRENT_USER, "K", "long", platform::REG_TYPE_BINARY, bytes));
  const std::string value =
      "\"long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
      "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
      "  2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,46,47,\\\r\n"
      "  48,49,4a,4b,4c,4d,4e,4f\r\n";
  const std::string exported = sim::export_reg_text(reg, sim::RegFileFormat::VERSION5_ANSI);
  EXPECT_NE(exported.find("\r\n[HKEY_CURRENT_USER\\K]\r\n" + value + "\r\n"), std::string::npos)
      << exported;
  reg.clear();
  ASSERT_TRUE(import(exported));
  sim::RegValue read;
  ASSERT_TRUE(reg.get_value(REG_ROOT_CURRENT_USER, "K", "long", &read));
  EXPECT_EQ(read.data, bytes);
}

TEST_F(RegEditorForm, EveryRootAndItsShortNameIsReadAndWrittenBack) {
  ASSERT_TRUE(
      import("Windows Registry Editor Version 5.00\r\n"
             "[HKCR\\.txt]\r\n@=\"txtfile\"\r\n"
             "[hku\\.Default\\Software]\r\n"
             "[HKCC\\System]\r\n\"n\"=dword:1\r\n"
             "[HKLM\\SOFTWARE\\A]\r\n"
             "[HKEY_CURRENT_USER\\B]\r\n"
             "[HKEY_USERS]\r\n\"at the root\"=dword:2\r\n"));
  EXPECT_EQ(sim::export_reg_text(reg, sim::RegFileFormat::VERSION5_ANSI),
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n[HKEY_LOCAL_MACHINE]\r\n"
            "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
            "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n"
            "\r\n[HKEY_USERS]\r\n\"at the root\"=dword:00000002\r\n"
            "\r\n[HKEY_USERS\\.Default]\r\n"
            "\r\n[HKEY_USERS\\.Default\\Software]\r\n"
            "\r\n[HKEY_CLASSES_ROOT]\r\n"
            "\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@=\"txtfile\"\r\n"
            "\r\n[HKEY_CURRENT_CONFIG]\r\n"
            "\r\n[HKEY_CURRENT_CONFIG\\System]\r\n\"n\"=dword:00000001\r\n"
            "\r\n[HKEY_CURRENT_USER]\r\n"
            "\r\n[HKEY_CURRENT_USER\\B]\r\n"
            "\r\n");
}

TEST_F(RegEditorForm, Regedit4IsReadAndWrittenInTheAnsiCodePage) {
  reg.set_code_page(sim::CodePage::KOREAN);
  // "터치" in code page 949, quoted and as hex(2) and hex(7) bytes.
  const std::string file =
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\\xC5\xCD\xC4\xA1]\r\n"
      "\"s\"=\"\xC5\xCD\xC4\xA1\"\r\n"
      "\"e\"=hex(2):c5,cd,c4,a1,00\r\n"
      "\"m\"=hex(7):c5,cd,00,c4,a1,00,00\r\n";
  sim::RegFileFormat format = sim::RegFileFormat::VERSION5_UTF16;
  ASSERT_TRUE(import(file, &format));
  EXPECT_EQ(format, sim::RegFileFormat::REGEDIT4_ANSI);
  sim::RegValue value;
  ASSERT_TRUE(reg.get_stored_value(REG_ROOT_LOCAL_MACHINE, "\xC5\xCD\xC4\xA1", "e", &value));
  EXPECT_EQ(value.data, (Bytes{0x30, 0xD1, 0x58, 0xCE, 0, 0}));  // U+D130 U+CE58
  ASSERT_TRUE(reg.get_stored_value(REG_ROOT_LOCAL_MACHINE, "\xC5\xCD\xC4\xA1", "m", &value));
  EXPECT_EQ(value.data, (Bytes{0x30, 0xD1, 0, 0, 0x58, 0xCE, 0, 0, 0, 0}));
  EXPECT_EQ(sim::export_reg_text(reg, format),
            "REGEDIT4\r\n"
            "\r\n[HKEY_LOCAL_MACHINE]\r\n" +
                file.substr(10) + "\r\n");
  EXPECT_EQ(sim::reg_text_format(sim::export_reg_text(reg, format)), format);
}

// Every format reads back as written, the string types' hex data included (UTF-16LE bytes in
// either Unicode file, code page bytes in the others).
TEST_F(RegEditorForm, TheFormatOfAnExportIsReadFromItsFirstBytes) {
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "K", "v", 1));
  ASSERT_TRUE(reg.set_value(REG_ROOT_LOCAL_MACHINE, "K", "e", platform::REG_TYPE_EXPAND_SZ,
                            Bytes{'A', 'B', 0}));
  ASSERT_TRUE(reg.set_value(REG_ROOT_LOCAL_MACHINE, "K", "m", platform::REG_TYPE_MULTI_SZ,
                            Bytes{'a', 0, 'b', 0, 0}));
  for (const sim::RegFileFormat format :
       {sim::RegFileFormat::VERSION5_UTF16, sim::RegFileFormat::VERSION5_ANSI,
        sim::RegFileFormat::VERSION5_UTF8_BOM, sim::RegFileFormat::REGEDIT4_ANSI}) {
    const std::string text = sim::export_reg_text(reg, format);
    EXPECT_EQ(sim::reg_text_format(text), format);
    sim::RegFileFormat read_as = sim::RegFileFormat::VERSION5_UTF16;
    reg.clear();
    ASSERT_TRUE(import(text, &read_as));
    EXPECT_EQ(read_as, format);
    EXPECT_EQ(sim::export_reg_text(reg, format), text);
    sim::RegValue value;
    ASSERT_TRUE(reg.get_value(REG_ROOT_LOCAL_MACHINE, "K", "m", &value));
    EXPECT_EQ(value.data, (Bytes{'a', 0, 'b', 0, 0})) << sim::export_reg_text(reg, format);
  }
}

}  // namespace
