// `.reg` files in and out of the simulated registry: every value form, both headers and both
// encodings on input, deletions, refusal of malformed files with nothing loaded, a deterministic
// export that reads back to the same registry, and the built-in tablet.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/registry/sim_registry.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::REG_ROOT_CURRENT_USER;
using platform::REG_ROOT_LOCAL_MACHINE;
using Bytes = std::vector<std::uint8_t>;

// The fixture holds a reference to the registry that sim::registry() hands out, not one of its
// own, so it is cleared on both sides of each test. Keys left behind would show up in the tests
// that compare an export of the whole registry.
class RegFile : public ::testing::Test {
 protected:
  void SetUp() override { reg.clear(); }
  void TearDown() override { reg.clear(); }

  // Returns the outcome instead of asserting it, so the caller decides what a failure means and
  // can print the message. A caller that passes no string gets a local one, so import_reg_text is
  // handed a valid pointer either way.
  bool import(const std::string& text, std::string* error = nullptr) {
    std::string ignored;
    return sim::import_reg_text(reg, text, "test.reg", error ? error : &ignored);
  }

  // Reads through get_value, so string data is expected as code page bytes with the closing zero,
  // however the registry stores it. The ASSERT leaves only this helper when the value is absent:
  // the failure is recorded and the calling test goes on.
  void expect_value(platform::RegKey root, const char* path, const char* name, std::uint32_t type,
                    const Bytes& data) {
    sim::RegValue value;
    ASSERT_TRUE(reg.get_value(root, path, name, &value)) << path << " " << name;
    EXPECT_EQ(value.type, type) << name;
    EXPECT_EQ(value.data, data) << name;
  }

  sim::Registry& reg = sim::registry();
};

// Widens each byte by a zero high byte, so 'A' becomes 41 00. That is UTF-16 for ASCII text only:
// the two bytes of a UTF-8 letter would come out as two separate units. utf16le_file in the editor
// form test converts properly.
std::string utf16le_with_bom(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Comments stand here in the places where a reader could trip over them: between values, after
// data, after a continuation's backslash and on lines inside a continued value. The data of
// "Multi" is therefore ten bytes gathered from three lines that two comment lines separate.
const char kEveryForm[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment line\r\n"
    "[HKEY_LOCAL_MACHINE\\SYSTEM\\Dev\\Device Parameters]\r\n"
    "\"VARA_X_offset\"=dword:00000400\r\n"
    "\"Short\"=dword:1f\r\n"
    "@=\"default\"\r\n"
    "\"Quoted \\\"name\\\"\"=\"C:\\\\path \\\"in quotes\\\"\"\r\n"
    "\"Binary\"=hex:01,02,ff\r\n"
    "\"Expand\"=hex(2):25,00,00,00 ; a comment after the data\r\n"
    "\"Multi\"=hex(7):61,00,00,00,\\\r\n"
    "; a comment line inside the continued value\r\n"
    "  62,00,00,00,\\\r\n"
    "# and one of the other kind\r\n"
    "  00,00\r\n"
    "# a comment line of the other kind, between values\r\n"
    "\"Commented\"=hex:0a,0b,\\ ; a comment after the backslash\r\n"
    "  0c,\\ ; and on the next line\r\n"
    "  0d ; and after the last byte\r\n"
    "\"Nothing\"=hex(0):\r\n"
    "\"Quad\"=hex(b):01,00,00,00,00,00,00,80\r\n"
    "\r\n"
    "[HKCU\\Control Panel\\Mouse]\r\n"
    "\"DoubleClickHeight\"=\"4\" ; the platform's default\r\n";

// Goes in as UTF-16LE, which decides how the hex data of string types is read. The checks then
// look at values through both views: get_value for the converted bytes and get_stored_value for
// the bytes held.
TEST_F(RegFile, ImportReadsEveryValueForm) {
  std::string error;
  ASSERT_TRUE(import(utf16le_with_bom(kEveryForm), &error)) << error;
  const char* params = "SYSTEM\\Dev\\Device Parameters";
  const platform::RegKey hklm = REG_ROOT_LOCAL_MACHINE;
  // The digits are a number, the data its little-endian bytes: 00000400 is 0x400, held as 00 04 00
  // 00.
  expect_value(hklm, params, "VARA_X_offset", platform::REG_TYPE_DWORD, {0x00, 0x04, 0, 0});
  // Fewer than eight digits are accepted and still give four bytes.
  expect_value(hklm, params, "Short", platform::REG_TYPE_DWORD, {0x1f, 0, 0, 0});
  // The default value, spelt @ in the file, is reached by the empty name.
  expect_value(hklm, params, "", platform::REG_TYPE_SZ, {'d', 'e', 'f', 'a', 'u', 'l', 't', 0});
  const std::string text = "C:\\path \"in quotes\"";
  Bytes text_bytes(text.begin(), text.end());
  text_bytes.push_back(0);
  expect_value(hklm, params, "Quoted \"name\"", platform::REG_TYPE_SZ, text_bytes);
  expect_value(hklm, params, "Binary", platform::REG_TYPE_BINARY, {1, 2, 0xff});
  // A 5.00 file spells string types' hex data in UTF-16; the single-byte calls see it converted.
  expect_value(hklm, params, "Expand", platform::REG_TYPE_EXPAND_SZ, {0x25, 0});
  // The ten bytes are five UTF-16 units, 'a', 0, 'b', 0, 0, and each becomes one byte here.
  expect_value(hklm, params, "Multi", platform::REG_TYPE_MULTI_SZ, {0x61, 0, 0x62, 0, 0});
  sim::RegValue stored;
  ASSERT_TRUE(reg.get_stored_value(hklm, params, "Multi", &stored));
  EXPECT_EQ(stored.data, (Bytes{0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(reg.get_stored_value(hklm, params, "Quoted \"name\"", &stored));
  // The text is 19 characters and a zero, so 20 bytes in the single-byte view and 40 as stored.
  // The factor of two holds because all of them are ASCII.
  EXPECT_EQ(stored.data.size(), 2 * text_bytes.size());  // quoted strings are held in UTF-16
  // A comment after the backslash does not end the continuation: 0a,0b then 0c then 0d come from
  // three lines and make one value.
  expect_value(hklm, params, "Commented", platform::REG_TYPE_BINARY, {10, 11, 12, 13});
  // A value without any data still exists and keeps its type; expect_value would fail on a missing
  // one.
  expect_value(hklm, params, "Nothing", platform::REG_TYPE_NONE, {});
  // Unlike dword, hex(b) lists the bytes in stored order, so the 80 at the end is the highest byte
  // of the number.
  expect_value(hklm, params, "Quad", platform::REG_TYPE_QWORD, {1, 0, 0, 0, 0, 0, 0, 0x80});
  expect_value(REG_ROOT_CURRENT_USER, "Control Panel\\Mouse", "DoubleClickHeight",
               platform::REG_TYPE_SZ, {'4', 0});
}

// One body is loaded in five wrappings, and each must export to the same text as the first. The
// body keeps to dword, quoted string and plain hex, whose meaning does not depend on the encoding;
// hex(2) or hex(7) data would be read differently in UTF-16 and in code page bytes.
TEST_F(RegFile, BothHeadersAndBothEncodingsReadAlike) {
  const std::string body =
      "\r\n[HKEY_LOCAL_MACHINE\\A\\B]\r\n\"v\"=dword:0000002a\r\n\"s\"=\"text\"\r\n"
      "\"h\"=hex:0a,0b,\\\r\n  0c\r\n";
  const std::string v5 = std::string("Windows Registry Editor Version 5.00") + body;
  std::string lf_only = v5;
  // Each pass finds a CR LF pair and erases one character, the carriage return, so the line feed
  // stays and the loop ends when no pair is left.
  for (std::string::size_type at; (at = lf_only.find("\r\n")) != std::string::npos;) {
    lf_only.erase(at, 1);
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"version 5 in UTF-8", v5},
      {"REGEDIT4", std::string("REGEDIT4") + body},
      {"version 5 in UTF-16LE with its mark", utf16le_with_bom(v5)},
      {"version 5 after a UTF-8 mark", "\xEF\xBB\xBF" + v5},
      {"line feeds only", lf_only},
  };
  ASSERT_TRUE(import(v5));
  const std::string expected = sim::export_reg_text(reg);
  for (const Case& c : cases) {
    // Without this a case that loaded nothing would still match, on the keys of the load before
    // it.
    reg.clear();
    std::string error;
    ASSERT_TRUE(import(c.bytes, &error)) << c.what << ": " << error;
    EXPECT_EQ(sim::export_reg_text(reg), expected) << c.what;
  }
  // Looks at what the last case left, the file with bare line feeds, so it also shows a continued
  // hex value joined across one. The key was written A\B and the value h: both are found in the
  // other case.
  expect_value(REG_ROOT_LOCAL_MACHINE, "a\\b", "H", platform::REG_TYPE_BINARY, {10, 11, 12});
}

// The dotted capital I and the dotless i are two names on the platform, so the editor's own
// export of two such keys and two such values reads back as two of each.
TEST_F(RegFile, NamesThePlatformKeepsApartStayApart) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\K\\\xC4\xB0]\r\n\r\n"  // U+0130
      "[HKEY_CURRENT_USER\\K\\\xC4\xB1]\r\n"      // U+0131
      "\"\xC4\xB0\"=\"1\"\r\n\"\xC4\xB1\"=\"2\"\r\n\r\n";
  std::string error;
  ASSERT_TRUE(import(text, &error)) << error;
  EXPECT_EQ(reg.subkeys(REG_ROOT_CURRENT_USER, "K").size(), 2u);
  // The two values belong to the second subkey, whose section was open when they were read, and
  // not to K.
  EXPECT_EQ(reg.values(REG_ROOT_CURRENT_USER, "K").size(), 0u);
  // The second half puts the same two names on values of K itself, so the keys of the first half
  // have to go.
  reg.clear();
  ASSERT_TRUE(
      import("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
             "\"\xC4\xB0\"=\"1\"\r\n\"\xC4\xB1\"=\"2\"\r\n",
             &error))
      << error;
  const std::vector<sim::RegValue> values = reg.values(REG_ROOT_CURRENT_USER, "K");
  // If the names were taken for one, the second line would overwrite the first and a single value
  // would remain. An ASSERT, because the lines below index both elements.
  ASSERT_EQ(values.size(), 2u);  // neither "1" nor "2" is lost
  EXPECT_EQ(values[0].data, (Bytes{'1', 0}));
  EXPECT_EQ(values[1].data, (Bytes{'2', 0}));
}

// String types' hex data as the editor stores it (each case as Wine's regedit stored it): spelt
// in the file's encoding, whatever its header, and ended with a zero where it does not end in one.
TEST_F(RegFile, StringHexDataFollowsTheFileEncodingAndEndsInAZero) {
  // Chosen apart from the header, so that a case can pair REGEDIT4 with UTF-16 and show that the
  // encoding, not the header, decides how the hex data is read.
  enum Encoding { UTF16, UTF8, ANSI };  // UTF-16 or UTF-8 after its mark, or the code page
  struct Case {
    const char* what;
    Encoding encoding;
    const char* header;
    const char* data;
    Bytes stored;  // UTF-16LE
  };
  const char* v5 = "Windows Registry Editor Version 5.00";
  // What is added is a single zero unit, for a multi-string too: hex(7):61,00,62,00 is stored as
  // 61 00 62 00 00 00, not with two zeros. Data with no bytes stays empty, and plain hex is left
  // as it is. In a code page file each byte is widened first: 41,42 becomes 41 00 42 00, then
  // gains 00 00.
  const Case cases[] = {
      {"UTF-16 without a terminator", UTF16, v5, "hex(1):41,00,42,00", {0x41, 0, 0x42, 0, 0, 0}},
      {"UTF-16 multi-string", UTF16, v5, "hex(7):61,00,62,00", {0x61, 0, 0x62, 0, 0, 0}},
      {"UTF-16 expand string", UTF16, v5, "hex(2):25,00", {0x25, 0, 0, 0}},
      {"UTF-16 already terminated", UTF16, v5, "hex(7):61,00,00,00", {0x61, 0, 0, 0}},
      {"UTF-16 a zero alone", UTF16, v5, "hex(1):00,00", {0, 0}},
      {"UTF-16 empty", UTF16, v5, "hex(1):", {}},
      {"UTF-16 binary is no string", UTF16, v5, "hex:41", {0x41}},
      {"REGEDIT4 in UTF-16: UTF-16 data",
       UTF16,
       "REGEDIT4",
       "hex(2):25,00,41,00,00,00",
       {0x25, 0, 0x41, 0, 0, 0}},
      {"REGEDIT4 without a terminator", ANSI, "REGEDIT4", "hex(1):41,42", {0x41, 0, 0x42, 0, 0, 0}},
      {"REGEDIT4 multi-string", ANSI, "REGEDIT4", "hex(7):61,00", {0x61, 0, 0, 0}},
      {"REGEDIT4 a zero alone", ANSI, "REGEDIT4", "hex(1):00", {0, 0}},
      {"REGEDIT4 empty", ANSI, "REGEDIT4", "hex(1):", {}},
      // After a UTF-8 mark the data is UTF-16LE, as this simulator writes it; read as code page
      // bytes it would come back as 41,00,00,00,42,00,... and grow at every save.
      {"UTF-8 expand string", UTF8, v5, "hex(2):41,00,42,00,00,00", {0x41, 0, 0x42, 0, 0, 0}},
      {"UTF-8 multi-string",
       UTF8,
       v5,
       "hex(7):61,00,00,00,62,00,00,00,00,00",
       {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}},
      {"UTF-8 without a terminator", UTF8, v5, "hex(1):41,00", {0x41, 0, 0, 0}},
      {"5.00 without a mark: code page bytes",
       ANSI,
       v5,
       "hex(1):41,00,42,00",
       {0x41, 0, 0, 0, 0x42, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    reg.clear();
    const std::string text =
        std::string(c.header) + "\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"v\"=" + c.data + "\r\n";
    std::string error;
    // Only the leading mark tells the encodings apart here: FF FE with widened text, EF BB BF
    // before the plain text, or no mark at all, which makes the hex data code page bytes.
    const std::string file = c.encoding == UTF16  ? utf16le_with_bom(text)
                             : c.encoding == UTF8 ? "\xEF\xBB\xBF" + text
                                                  : text;
    ASSERT_TRUE(import(file, &error)) << c.what << ": " << error;
    sim::RegValue stored;
    // Asks for the stored form because get_value would convert the string types, and the expected
    // bytes are UTF-16LE.
    ASSERT_TRUE(reg.get_stored_value(REG_ROOT_CURRENT_USER, "K", "v", &stored)) << c.what;
    EXPECT_EQ(stored.data, c.stored) << c.what;
  }
}

// Where the editor reads on: a comment after a deletion, and a blank line inside a continued hex
// value, which it skips.
TEST_F(RegFile, ACommentAfterADeletionAndABlankLineInsideHexAreRead) {
  // Both values must exist beforehand; otherwise the deletions would have nothing to remove and
  // the count below would prove nothing.
  ASSERT_TRUE(reg.set_dword(REG_ROOT_CURRENT_USER, "K", "a", 1));
  ASSERT_TRUE(reg.set_dword(REG_ROOT_CURRENT_USER, "K", "b", 2));
  std::string error;
  ASSERT_TRUE(
      import("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
             "\"a\"=- ; gone\r\n\"b\"=-;gone too\r\n"
             "\"c\"=hex:01,02,\\\r\n\r\n  03,04\r\n",
             &error))
      << error;
  // Only "c" is left: "a" and "b" are gone, whether or not a space stands before the comment. The
  // blank line neither ended the hex data nor broke it in two.
  ASSERT_EQ(reg.values(REG_ROOT_CURRENT_USER, "K").size(), 1u);
  expect_value(REG_ROOT_CURRENT_USER, "K", "c", platform::REG_TYPE_BINARY, {1, 2, 3, 4});
}

TEST_F(RegFile, DeletionsRemoveKeysWithTheirTreesAndSingleValues) {
  // Creates the keys on the way down as well, so Gone has a subtree that must disappear with it.
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Keep\\Gone\\Deep", "x", 1));
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Keep", "drop", 2));
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Keep", "stay", 3));
  std::string error;
  // The names are spelt in another case than the keys and values they remove. A key or value that
  // is not there is no error when deleted, so the import as a whole still succeeds.
  ASSERT_TRUE(
      import("REGEDIT4\n"
             "[-HKEY_LOCAL_MACHINE\\keep\\GONE]\n"
             "[-HKEY_LOCAL_MACHINE\\Never\\There]\n"
             "[HKEY_LOCAL_MACHINE\\Keep]\n"
             "\"DROP\"=-\n"
             "\"absent\"=-\n",
             &error))
      << error;
  EXPECT_FALSE(reg.key_exists(REG_ROOT_LOCAL_MACHINE, "Keep\\Gone"));
  // Naming a key in a deletion must not create it.
  EXPECT_FALSE(reg.key_exists(REG_ROOT_LOCAL_MACHINE, "Never\\There"));
  ASSERT_EQ(reg.values(REG_ROOT_LOCAL_MACHINE, "Keep").size(), 1u);
  expect_value(REG_ROOT_LOCAL_MACHINE, "Keep", "stay", platform::REG_TYPE_DWORD, {3, 0, 0, 0});
}

TEST_F(RegFile, AMalformedFileIsRefusedWithItsLineAndNothingIsLoaded) {
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Existing", "v", 1));
  // The whole registry as text, so that a change anywhere in it shows after a refused file, not
  // only one to the Existing key.
  const std::string before = sim::export_reg_text(reg);
  // Each file makes valid changes before its fault, so a partial load would show.
  const std::string good =
      "Windows Registry Editor Version 5.00\n"
      "[-HKEY_LOCAL_MACHINE\\Existing]\n"
      "[HKEY_LOCAL_MACHINE\\New]\n"
      "\"a\"=dword:1\n";
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"REGEDIT5\n[HKEY_LOCAL_MACHINE\\X]\n", 1, "header"},
      {"", 1, "header"},
      {good + "\"b\"=dword:123456789\n", 5, "dword"},
      {good + "\"b\"=dword:12g4\n", 5, "dword"},
      {good + "\"b\"=hex:01,zz\n", 5, "hex byte"},
      {good + "\"b\"=hex:01 02\n", 5, "commas"},
      {good + "\"b\"=hex(q):01\n", 5, "type number"},
      {good + "\"b\"=hex:01,\\\n", 5, "end of the file"},
      {good + "\"b\"=\"unterminated\n", 5, "closing quote"},
      {good + "\"b\"=\"bad \\q escape\"\n", 5, "escape"},
      {good + "\"b\"=\"x\" trailing\n", 5, "after the closing quote"},
      {good + "\"b\"=word:1\n", 5, "unknown value data"},
      {good + "\"b\" dword:1\n", 5, "'='"},
      {good + "[HKEY_DYN_DATA\\x]\n", 5, "unknown root"},
      {good + "[HKEY_LOCAL_MACHINE\\a\\\\b]\n", 5, "empty component"},
      {good + "[HKEY_LOCAL_MACHINE\\a\n", 5, "']'"},
      {good + "[-HKEY_LOCAL_MACHINE]\n", 5, "root key"},
      {good + "[-HKEY_LOCAL_MACHINE\\a]\n\"v\"=dword:1\n", 6, "deletion"},
      {good + "stray text\n", 5, "expected"},
      {"REGEDIT4\n\"v\"=dword:1\n", 2, "before any"},
      {"\xFF\xFE\x52\x00\x45", 1, "half a character"},
      // A fault in a value continued over several lines is on its own line.
      {good + "\"b\"=hex:01,\\\n  02,\\\n; between\n  03,\\\n\n  04,\\\n  05,\\\n  zz\n", 12,
       "hex byte"},
      {good + "\"b\"=hex(7):01,\\\n  02 03,\\\n  04\n", 6, "commas"},
      {good + "\"b\"=hex:\\\n  01,zz\n", 6, "hex byte"},
  };
  // The registry is not cleared between cases: each starts from what the refusals before it left,
  // which the last check of the loop holds to the starting text.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(sim::import_reg_text(reg, c.text, "bad.reg", &error)) << c.text;
    EXPECT_EQ(error.rfind("bad.reg:" + std::to_string(c.line) + ": ", 0), 0u) << error << "\nfor\n"
                                                                              << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(sim::export_reg_text(reg), before) << c.text;
  }
}

// Expects alpha before Zed, which is order without regard to case: by plain character codes 'Z'
// (5A) would come before 'a' (61). Parents that were created only on the way to a child, such as
// Control Panel, get a section of their own.
TEST_F(RegFile, ExportIsDeterministicInTheEditorsFormat) {
  // Made in an order unlike the enumeration order: the text must not depend on it.
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Zed", "n", 0x1234u));
  ASSERT_TRUE(reg.set_string(REG_ROOT_LOCAL_MACHINE, "alpha\\Child", "s", "a\"b\\c"));
  ASSERT_TRUE(
      reg.set_value(REG_ROOT_LOCAL_MACHINE, "alpha", "", platform::REG_TYPE_BINARY, {0xde, 0xad}));
  ASSERT_TRUE(
      reg.set_string(REG_ROOT_CURRENT_USER, "Control Panel\\Mouse", "DoubleClickWidth", "30"));
  EXPECT_EQ(sim::export_reg_text(reg),
            utf16le_with_bom("Windows Registry Editor Version 5.00\r\n"
                             "\r\n[HKEY_LOCAL_MACHINE]\r\n"
                             "\r\n[HKEY_LOCAL_MACHINE\\alpha]\r\n"
                             "@=hex:de,ad\r\n"
                             "\r\n[HKEY_LOCAL_MACHINE\\alpha\\Child]\r\n"
                             "\"s\"=\"a\\\"b\\\\c\"\r\n"
                             "\r\n[HKEY_LOCAL_MACHINE\\Zed]\r\n"
                             "\"n\"=dword:00001234\r\n"
                             "\r\n[HKEY_CURRENT_USER]\r\n"
                             "\r\n[HKEY_CURRENT_USER\\Control Panel]\r\n"
                             "\r\n[HKEY_CURRENT_USER\\Control Panel\\Mouse]\r\n"
                             "\"DoubleClickWidth\"=\"30\"\r\n"
                             "\r\n"));
}

// Checks the round trip twice: value by value after the import, which names the one that changed,
// and then by comparing two exports of the whole registry.
TEST_F(RegFile, ExportReadsBackToTheSameTypesAndBytes) {
  const platform::RegKey hklm = REG_ROOT_LOCAL_MACHINE;
  Bytes long_binary;
  for (int i = 0; i < 100; ++i) {
    // The cast keeps the low byte, so the sequence wraps: 36 gives 252 and 37 gives 259, stored as
    // 3. A hundred bytes are enough to be broken over several lines.
    long_binary.push_back(static_cast<std::uint8_t>(i * 7));
  }
  struct Case {
    const char* name;
    std::uint32_t type;
    Bytes data;
  };
  // Several entries do not fit the plain form of their type. The dword of two bytes must come back
  // as two, though dword: always reads as four, and the string with an inner zero must not be cut
  // short at it. The type 0x12345 has to survive as a bare number.
  const std::vector<Case> cases = {
      {"dword", platform::REG_TYPE_DWORD, {1, 2, 3, 4}},
      {"short dword", platform::REG_TYPE_DWORD, {1, 2}},
      {"long binary", platform::REG_TYPE_BINARY, long_binary},
      {"empty binary", platform::REG_TYPE_BINARY, {}},
      {"string", platform::REG_TYPE_SZ, {'o', 'k', 0}},
      {"string with a line feed", platform::REG_TYPE_SZ, {'a', '\n', 'b', 0}},
      {"string with an inner zero", platform::REG_TYPE_SZ, {'a', 0, 'b', 0}},
      {"empty string", platform::REG_TYPE_SZ, {0}},
      {"multi", platform::REG_TYPE_MULTI_SZ, {'a', 0, 'b', 0, 0}},
      {"odd type", 0x12345, {9}},
      {"Name with \"quotes\" and \\", platform::REG_TYPE_DWORD, {0, 0, 0, 0}},
      {"string with a carriage return", platform::REG_TYPE_SZ, {'a', '\r', 'b', 0}},
      {"Name with a carriage\rreturn", platform::REG_TYPE_SZ, {'c', 'r', 0}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(reg.set_value(hklm, "Round\\Trip", c.name, c.type, c.data));
  }
  // A key with neither values nor subkeys survives only if the export writes a section for it.
  ASSERT_TRUE(reg.create_key(hklm, "Round\\Empty key"));
  // The one form no file keeps: the editor ends string data with a zero, so an unterminated
  // string reads back terminated, from the simulator's file as from the editor's.
  ASSERT_TRUE(
      reg.set_value(hklm, "Round\\Trip", "unterminated", platform::REG_TYPE_SZ, {'n', 'o'}));
  const std::string exported = sim::export_reg_text(reg);
  reg.clear();
  std::string error;
  ASSERT_TRUE(import(exported, &error)) << error << "\n" << exported;
  for (const Case& c : cases) {
    expect_value(hklm, "Round\\Trip", c.name, c.type, c.data);
  }
  expect_value(hklm, "Round\\Trip", "unterminated", platform::REG_TYPE_SZ, {'n', 'o', 0});
  EXPECT_TRUE(reg.key_exists(hklm, "Round\\Empty key"));
  // The import gave this value its closing zero, so it is set back to the two bytes that were
  // exported before the texts are compared.
  ASSERT_TRUE(
      reg.set_value(hklm, "Round\\Trip", "unterminated", platform::REG_TYPE_SZ, {'n', 'o'}));
  // Catches what the checks by name cannot see, such as a key or value the import added.
  EXPECT_EQ(sim::export_reg_text(reg), exported);
}

// The files on disk, in a folder of the test's own.
class RegFileOnDisk : public tests::ScratchFolderTest {
 protected:
  RegFileOnDisk() : ScratchFolderTest("reg_file") {}
  // Overrides the base class's SetUp, so it has to call it for the scratch folder to be prepared.
  // TearDown goes in the reverse order.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    reg.clear();
  }
  void TearDown() override {
    reg.clear();
    ScratchFolderTest::TearDown();
  }

  sim::Registry& reg = sim::registry();
};

TEST_F(RegFileOnDisk, FilesRoundTripAndMissingOnesAreNamed) {
  sim::install_builtin_tablet(reg);
  // The this-> is needed: inside its own initializer the plain name path already means the local
  // string being declared, not the fixture's method.
  const std::string path = this->path("store_round_trip.reg");
  std::string error;
  ASSERT_TRUE(sim::export_reg_file(reg, path, &error)) << error;
  const std::string exported = sim::export_reg_text(reg);
  // Empties the registry so that what the second export shows can have come only from the file.
  reg.clear();
  ASSERT_TRUE(sim::import_reg_file(reg, path, &error)) << error;
  EXPECT_EQ(sim::export_reg_text(reg), exported);

  // The folder is missing too, not just the file. Export could otherwise simply create the file
  // and succeed, so one path serves for both failures.
  const std::string missing = this->path("no_such_dir/none.reg");
  EXPECT_FALSE(sim::import_reg_file(reg, missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(sim::export_reg_file(reg, missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
}

TEST_F(RegFile, TheBuiltInTabletHoldsAnIdentityCalibration) {
  sim::install_builtin_tablet(reg);
  const char* params = sim::kBuiltinTabletParametersPath;
  // Spells the path out once, so that a change to the constant fails here; the other checks use
  // the constant and would follow it unnoticed.
  EXPECT_EQ(std::string(params),
            "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\PNP0F13\\4&1a2b3c4d&0\\Device Parameters");
  for (const char* axis : {"X", "Y"}) {
    const std::string prefix = std::string("VARA_") + axis;
    // The joined name is a temporary, but it lives until the end of the whole call, so the pointer
    // stays valid while expect_value uses it. The offset bytes 00 04 00 00 are 0x400, or 1024.
    expect_value(REG_ROOT_LOCAL_MACHINE, params, (prefix + "_offset").c_str(),
                 platform::REG_TYPE_DWORD, {0x00, 0x04, 0, 0});
    expect_value(REG_ROOT_LOCAL_MACHINE, params, (prefix + "_gain").c_str(),
                 platform::REG_TYPE_DWORD, {0, 0, 0, 0});
    expect_value(REG_ROOT_LOCAL_MACHINE, params, (prefix + "_gain_div").c_str(),
                 platform::REG_TYPE_DWORD, {100, 0, 0, 0});
  }
  // Three values for each of the two axes and nothing besides; a further value under this key
  // would pass the loop but not this count.
  EXPECT_EQ(reg.values(REG_ROOT_LOCAL_MACHINE, params).size(), 6u);
  for (const char* name : {"DoubleClickHeight", "DoubleClickWidth"}) {
    // The number is held as text: the character '4' and a zero, not a dword.
    expect_value(REG_ROOT_CURRENT_USER, "Control Panel\\Mouse", name, platform::REG_TYPE_SZ,
                 {'4', 0});
  }
}

}  // namespace
