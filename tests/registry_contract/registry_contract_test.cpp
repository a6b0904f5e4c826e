// The registry port's contract: exact result codes, returned sizes and buffer handling of each
// call, with sentinels in the outputs and canary bytes past the buffers. Only the port is used,
// so the same tests hold the simulated registry and the Win32 adapter to one behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/registry_contract/contract_fixture.h"
#include "tests/support/caller.h"

namespace {

using platform::RegKey;
using platform::RegStatus;

constexpr RegKey kSentinelKey = 0xDEADBEE0u;
constexpr std::uint32_t kSentinel = 0xDEADBEEFu;
constexpr unsigned char kCanary = 0x55;

class RegistryContract : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(contract::delete_tree());
    ASSERT_TRUE(contract::create_key(""));
  }
  void TearDown() override {
    for (RegKey key : opened_) {
      EXPECT_EQ(platform::reg_close_key(key), platform::REG_OK);
    }
    EXPECT_TRUE(contract::delete_tree());
  }

  // Opens a key below the test root; it is closed at the end of the test.
  RegKey open(const std::string& path, std::uint32_t access = platform::REG_ACCESS_READ,
              tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    RegKey key = kSentinelKey;
    const RegStatus status = platform::reg_open_key(
        platform::REG_ROOT_CURRENT_USER, contract::test_path(path).c_str(), 0, access, &key);
    EXPECT_EQ(status, platform::REG_OK) << path;
    if (status == platform::REG_OK) {
      opened_.push_back(key);
    }
    return key;
  }

  void set_dword(const std::string& path, const char* name, std::uint32_t value,
                 tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    ASSERT_TRUE(contract::set_raw_value(path, name, platform::REG_TYPE_DWORD, bytes, 4));
  }

  std::uint32_t value_count(RegKey key, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    std::uint32_t values = kSentinel;
    EXPECT_EQ(platform::reg_query_info_key(key, nullptr, nullptr, nullptr, &values),
              platform::REG_OK);
    return values;
  }

  std::vector<RegKey> opened_;
};

// --- Opening and closing ------------------------------------------------------------------

TEST_F(RegistryContract, OpenFindsKeysWhateverTheCaseOfThePath) {
  ASSERT_TRUE(contract::create_key("Alpha\\Beta"));
  RegKey key = kSentinelKey;
  const std::string path = "SOFTWARE\\touchcalibratecontract\\aLPHA\\BETA";
  ASSERT_EQ(platform::reg_open_key(platform::REG_ROOT_CURRENT_USER, path.c_str(), 0,
                                   platform::REG_ACCESS_READ, &key),
            platform::REG_OK);
  EXPECT_NE(key, kSentinelKey);
  EXPECT_NE(key, 0u);
  EXPECT_EQ(platform::reg_close_key(key), platform::REG_OK);
}

TEST_F(RegistryContract, OpenOfAMissingKeyFailsAndHandsBackNoHandle) {
  for (const char* missing : {"Missing", "Missing\\Deeper"}) {
    RegKey key = kSentinelKey;
    EXPECT_EQ(platform::reg_open_key(platform::REG_ROOT_CURRENT_USER,
                                     contract::test_path(missing).c_str(), 0,
                                     platform::REG_ACCESS_READ, &key),
              platform::REG_NOT_FOUND)
        << missing;
    EXPECT_EQ(key, 0u) << missing;
  }
}

TEST_F(RegistryContract, OpenRelativeToAnOpenKeyAndWithAnEmptyPath) {
  ASSERT_TRUE(contract::create_key("Parent\\Child"));
  const RegKey parent = open("Parent");
  RegKey child = kSentinelKey;
  ASSERT_EQ(platform::reg_open_key(parent, "child", 0, platform::REG_ACCESS_READ, &child),
            platform::REG_OK);
  EXPECT_EQ(platform::reg_close_key(child), platform::REG_OK);

  // An empty path opens a second handle on the same key.
  RegKey again = kSentinelKey;
  ASSERT_EQ(platform::reg_open_key(parent, "", 0, platform::REG_ACCESS_READ, &again),
            platform::REG_OK);
  EXPECT_NE(again, parent);
  std::uint32_t subkeys = kSentinel;
  EXPECT_EQ(platform::reg_query_info_key(again, nullptr, nullptr, &subkeys, nullptr),
            platform::REG_OK);
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(platform::reg_close_key(again), platform::REG_OK);
}

TEST_F(RegistryContract, OpenRejectsANullOutputAndAnInvalidParent) {
  const std::string path = contract::test_path("");
  EXPECT_EQ(platform::reg_open_key(platform::REG_ROOT_CURRENT_USER, path.c_str(), 0,
                                   platform::REG_ACCESS_READ, nullptr),
            platform::REG_INVALID_PARAMETER);
  RegKey key = kSentinelKey;
  EXPECT_EQ(platform::reg_open_key(0, path.c_str(), 0, platform::REG_ACCESS_READ, &key),
            platform::REG_INVALID_HANDLE);
  EXPECT_EQ(key, kSentinelKey);  // left as it was
}

TEST_F(RegistryContract, CloseEndsAHandleOnce) {
  RegKey key = kSentinelKey;
  ASSERT_EQ(platform::reg_open_key(platform::REG_ROOT_CURRENT_USER, contract::test_path("").c_str(),
                                   0, platform::REG_ACCESS_READ, &key),
            platform::REG_OK);
  EXPECT_EQ(platform::reg_close_key(key), platform::REG_OK);
  EXPECT_EQ(platform::reg_close_key(key), platform::REG_INVALID_HANDLE);
  EXPECT_EQ(platform::reg_close_key(0), platform::REG_INVALID_HANDLE);
  EXPECT_EQ(platform::reg_close_key(platform::REG_ROOT_CURRENT_USER), platform::REG_OK);
}

// --- Key information ----------------------------------------------------------------------

TEST_F(RegistryContract, KeyInformationCountsSubkeysAndValues) {
  for (const char* name : {"One", "Two", "Three"}) {
    ASSERT_TRUE(contract::create_key(std::string("Counted\\") + name));
  }
  set_dword("Counted", "first", 1);
  set_dword("Counted", "second", 2);
  const RegKey key = open("Counted");
  std::uint32_t subkeys = kSentinel;
  std::uint32_t values = kSentinel;
  EXPECT_EQ(platform::reg_query_info_key(key, nullptr, nullptr, &subkeys, &values),
            platform::REG_OK);
  EXPECT_EQ(subkeys, 3u);
  EXPECT_EQ(values, 2u);

  const RegKey leaf = open("Counted\\One");
  subkeys = values = kSentinel;
  EXPECT_EQ(platform::reg_query_info_key(leaf, nullptr, nullptr, &subkeys, &values),
            platform::REG_OK);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
}

TEST_F(RegistryContract, KeyInformationClassNameBuffer) {
  static const char kClass[] = "tablet class";  // 12 characters
  const std::uint32_t length = sizeof kClass - 1;
  ASSERT_TRUE(contract::create_key("Classy", kClass));
  const RegKey key = open("Classy");

  struct Case {
    const char* what;
    std::uint32_t capacity;
    RegStatus status;
    std::uint32_t length_after;
    std::uint32_t bytes_written;  // including the terminator
  };
  const Case cases[] = {
      {"roomy buffer", 260, platform::REG_OK, length, length + 1},
      {"exact fit", length + 1, platform::REG_OK, length, length + 1},
      // What fits is copied and terminated, and the call still fails.
      {"one short", length, platform::REG_MORE_DATA, length - 1, length},
      {"one character", 1, platform::REG_MORE_DATA, 0, 1},
  };
  for (const Case& c : cases) {
    char buffer[300];
    std::memset(buffer, kCanary, sizeof buffer);
    std::uint32_t class_length = c.capacity;
    std::uint32_t subkeys = kSentinel;
    EXPECT_EQ(platform::reg_query_info_key(key, buffer, &class_length, &subkeys, nullptr), c.status)
        << c.what;
    EXPECT_EQ(class_length, c.length_after) << c.what;
    EXPECT_EQ(std::memcmp(buffer, kClass, c.bytes_written - 1), 0) << c.what;
    EXPECT_EQ(buffer[c.bytes_written - 1], '\0') << c.what;
    EXPECT_EQ(static_cast<unsigned char>(buffer[c.bytes_written]), kCanary) << c.what;
    if (c.status == platform::REG_OK) {
      EXPECT_EQ(subkeys, 0u) << c.what;
    }
  }
}

TEST_F(RegistryContract, KeyInformationClassLengthAloneAndBufferWithoutLength) {
  ASSERT_TRUE(contract::create_key("Classy", "abc"));
  ASSERT_TRUE(contract::create_key("Plain"));
  const RegKey classy = open("Classy");

  std::uint32_t class_length = kSentinel;
  EXPECT_EQ(platform::reg_query_info_key(classy, nullptr, &class_length, nullptr, nullptr),
            platform::REG_OK);
  EXPECT_EQ(class_length, 3u);

  char buffer[8];
  std::memset(buffer, kCanary, sizeof buffer);
  EXPECT_EQ(platform::reg_query_info_key(classy, buffer, nullptr, nullptr, nullptr),
            platform::REG_INVALID_PARAMETER);
  EXPECT_EQ(static_cast<unsigned char>(buffer[0]), kCanary);

  // A key without a class reports an empty one.
  const RegKey plain = open("Plain");
  class_length = sizeof buffer;
  EXPECT_EQ(platform::reg_query_info_key(plain, buffer, &class_length, nullptr, nullptr),
            platform::REG_OK);
  EXPECT_EQ(class_length, 0u);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(static_cast<unsigned char>(buffer[1]), kCanary);
}

// --- Enumeration --------------------------------------------------------------------------

TEST_F(RegistryContract, SubkeysEnumerateInCaseInsensitiveAlphabeticalOrder) {
  // Created out of order and in mixed case; "_" sorts after the letters, as names compare by
  // their upper-case forms.
  for (const char* name : {"beta", "A_b", "GAMMA", "Alpha", "alpha2"}) {
    ASSERT_TRUE(contract::create_key(std::string("Sorted\\") + name));
  }
  const RegKey key = open("Sorted");
  const char* const expected[] = {"Alpha", "alpha2", "A_b", "beta", "GAMMA"};
  for (std::uint32_t index = 0; index < 5; ++index) {
    char name[32];
    std::memset(name, kCanary, sizeof name);
    std::uint32_t name_length = 16;
    ASSERT_EQ(platform::reg_enum_key(key, index, name, &name_length), platform::REG_OK) << index;
    EXPECT_STREQ(name, expected[index]);
    EXPECT_EQ(name_length, std::strlen(expected[index]));
    EXPECT_EQ(static_cast<unsigned char>(name[name_length + 1]), kCanary);
  }
  char name[16];
  std::memset(name, kCanary, sizeof name);
  std::uint32_t name_length = sizeof name;
  EXPECT_EQ(platform::reg_enum_key(key, 5, name, &name_length), platform::REG_NO_MORE_ITEMS);
  EXPECT_EQ(name_length, sizeof name);
  EXPECT_EQ(static_cast<unsigned char>(name[0]), kCanary);
}

// An open handle enumerates the subkeys as they are now: a key made or deleted since the last
// enumeration takes or gives up its place in the order.
TEST_F(RegistryContract, EnumerationFollowsSubkeysMadeAndDeletedSinceTheLast) {
  const auto names = [](RegKey key) {
    std::vector<std::string> found;
    char name[32];
    std::uint32_t name_length = sizeof name;
    for (std::uint32_t index = 0;
         platform::reg_enum_key(key, index, name, &name_length) == platform::REG_OK; ++index) {
      found.emplace_back(name, name_length);
      name_length = sizeof name;
    }
    return found;
  };
  ASSERT_TRUE(contract::create_key("Changing\\b"));
  ASSERT_TRUE(contract::create_key("Changing\\d"));
  const RegKey key = open("Changing");
  EXPECT_EQ(names(key), (std::vector<std::string>{"b", "d"}));
  ASSERT_TRUE(contract::create_key("Changing\\c"));
  ASSERT_TRUE(contract::create_key("Changing\\a"));
  EXPECT_EQ(names(key), (std::vector<std::string>{"a", "b", "c", "d"}));
  ASSERT_TRUE(contract::delete_key("Changing\\b"));
  EXPECT_EQ(names(key), (std::vector<std::string>{"a", "c", "d"}));
  ASSERT_TRUE(contract::delete_key("Changing\\d"));
  EXPECT_EQ(names(key), (std::vector<std::string>{"a", "c"}));
}

TEST_F(RegistryContract, EnumerationFailsForANameThatDoesNotFit) {
  struct Case {
    std::size_t name_length;
    std::uint32_t capacity;
    RegStatus status;
  };
  const Case cases[] = {
      {5, 6, platform::REG_OK},
      {5, 5, platform::REG_MORE_DATA},  // no room for the terminator
      {254, 255, platform::REG_OK},
      {255, 255, platform::REG_MORE_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name_length);
    ASSERT_TRUE(contract::delete_tree());
    const std::string subkey(c.name_length, 'n');
    ASSERT_TRUE(contract::create_key("Names\\" + subkey));
    RegKey key = kSentinelKey;
    ASSERT_EQ(platform::reg_open_key(platform::REG_ROOT_CURRENT_USER,
                                     contract::test_path("Names").c_str(), 0,
                                     platform::REG_ACCESS_READ, &key),
              platform::REG_OK);
    char name[300];
    std::memset(name, kCanary, sizeof name);
    std::uint32_t name_length = c.capacity;
    EXPECT_EQ(platform::reg_enum_key(key, 0, name, &name_length), c.status);
    if (c.status == platform::REG_OK) {
      EXPECT_EQ(name_length, c.name_length);
      EXPECT_EQ(std::string(name), subkey);
    } else {
      EXPECT_EQ(name_length, c.capacity);  // left as it was
    }
    EXPECT_EQ(static_cast<unsigned char>(name[c.capacity]), kCanary);
    EXPECT_EQ(platform::reg_close_key(key), platform::REG_OK);
  }
}

// --- Reading values -----------------------------------------------------------------------

TEST_F(RegistryContract, ReadsADwordIntoAFourByteBuffer) {
  set_dword("Values", "Number", 0x12345678u);
  const RegKey key = open("Values");
  std::uint8_t buffer[8];
  std::memset(buffer, kCanary, sizeof buffer);
  std::uint32_t type = kSentinel;
  std::uint32_t length = 4;
  ASSERT_EQ(platform::reg_query_value(key, "number", &type, buffer, &length), platform::REG_OK);
  EXPECT_EQ(type, platform::REG_TYPE_DWORD);
  EXPECT_EQ(length, 4u);
  const std::uint8_t expected[] = {0x78, 0x56, 0x34, 0x12, kCanary, kCanary, kCanary, kCanary};
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);
}

TEST_F(RegistryContract, ReadsReportTheStoredSizeWhateverTheBuffer) {
  const std::uint8_t eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::uint8_t two[] = {0x34, 0x12};
  ASSERT_TRUE(contract::set_raw_value("Values", "Eight", platform::REG_TYPE_BINARY, eight, 8));
  ASSERT_TRUE(contract::set_raw_value("Values", "Two", platform::REG_TYPE_BINARY, two, 2));
  ASSERT_TRUE(contract::set_raw_value("Values", "Empty", platform::REG_TYPE_BINARY, two, 0));
  const RegKey key = open("Values");

  struct Case {
    const char* name;
    RegStatus status;
    std::uint32_t length_after;
    std::uint32_t bytes_copied;
  };
  const Case cases[] = {
      {"Eight", platform::REG_MORE_DATA, 8, 0},  // too big for 4 bytes: the size comes back
      {"Two", platform::REG_OK, 2, 2},           // the rest of the buffer is left alone
      {"Empty", platform::REG_OK, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint8_t buffer[8];
    std::memset(buffer, kCanary, sizeof buffer);
    std::uint32_t type = kSentinel;
    std::uint32_t length = 4;
    EXPECT_EQ(platform::reg_query_value(key, c.name, &type, buffer, &length), c.status) << c.name;
    EXPECT_EQ(length, c.length_after) << c.name;
    if (c.status == platform::REG_OK) {
      EXPECT_EQ(type, platform::REG_TYPE_BINARY) << c.name;
      EXPECT_EQ(std::memcmp(buffer, c.name[0] == 'T' ? two : eight, c.bytes_copied), 0);
    }
    for (std::size_t i = c.bytes_copied; i < sizeof buffer; ++i) {
      EXPECT_EQ(buffer[i], kCanary) << c.name << " byte " << i;
    }
  }
}

TEST_F(RegistryContract, ANullBufferAsksForTheSize) {
  const std::uint8_t eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(contract::set_raw_value("Values", "Eight", platform::REG_TYPE_QWORD, eight, 8));
  const RegKey key = open("Values");
  std::uint32_t type = kSentinel;
  std::uint32_t length = 0;
  EXPECT_EQ(platform::reg_query_value(key, "Eight", &type, nullptr, &length), platform::REG_OK);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(type, platform::REG_TYPE_QWORD);
}

TEST_F(RegistryContract, ReadFailuresOfMissingValuesAndBadArguments) {
  set_dword("Values", "Present", 7);
  const RegKey key = open("Values");
  std::uint8_t buffer[4];
  std::uint32_t length = sizeof buffer;
  EXPECT_EQ(platform::reg_query_value(key, "Absent", nullptr, buffer, &length),
            platform::REG_NOT_FOUND);
  EXPECT_EQ(platform::reg_query_value(key, "Present", nullptr, buffer, nullptr),
            platform::REG_INVALID_PARAMETER);
  length = sizeof buffer;
  EXPECT_EQ(platform::reg_query_value(0, "Present", nullptr, buffer, &length),
            platform::REG_INVALID_HANDLE);
}

// --- Writing values -----------------------------------------------------------------------

TEST_F(RegistryContract, WriteCreatesOrReplacesWhateverTheFormerTypeAndSize) {
  const char text[] = "a longer string";
  ASSERT_TRUE(contract::set_raw_value("Values", "Mixed", platform::REG_TYPE_SZ, text, sizeof text));
  const RegKey key = open("Values", platform::REG_ACCESS_ALL);
  const std::uint8_t dword[] = {0xFD, 0xFF, 0x00, 0x00};
  EXPECT_EQ(platform::reg_set_value(key, "MIXED", platform::REG_TYPE_DWORD, dword, 4),
            platform::REG_OK);
  EXPECT_EQ(platform::reg_set_value(key, "Fresh", platform::REG_TYPE_DWORD, dword, 4),
            platform::REG_OK);
  EXPECT_EQ(value_count(key), 2u);  // the first write replaced "Mixed" under its other spelling

  for (const char* name : {"Mixed", "Fresh"}) {
    std::uint8_t buffer[8];
    std::memset(buffer, kCanary, sizeof buffer);
    std::uint32_t type = kSentinel;
    std::uint32_t length = sizeof buffer;
    ASSERT_EQ(platform::reg_query_value(key, name, &type, buffer, &length), platform::REG_OK);
    EXPECT_EQ(type, platform::REG_TYPE_DWORD) << name;
    EXPECT_EQ(length, 4u) << name;
    EXPECT_EQ(std::memcmp(buffer, dword, 4), 0) << name;
  }
}

// The write-back's put-back: a string overwritten by a DWORD and then written again as it was.
// The simulation keeps the value's buffer across the shorter write, so the string grows back
// into room it already has.
TEST_F(RegistryContract, AStringPutBackOverTheDwordThatReplacedItReadsWhole) {
  const char text[] = "abc";
  ASSERT_TRUE(contract::set_raw_value("Values", "Put back", platform::REG_TYPE_EXPAND_SZ, text,
                                      sizeof text));
  const RegKey key = open("Values", platform::REG_ACCESS_ALL);
  const std::uint8_t dword[] = {1, 0, 0, 0};
  ASSERT_EQ(platform::reg_set_value(key, "Put back", platform::REG_TYPE_DWORD, dword, 4),
            platform::REG_OK);
  ASSERT_EQ(platform::reg_set_value(key, "Put back", platform::REG_TYPE_EXPAND_SZ,
                                    reinterpret_cast<const std::uint8_t*>(text), sizeof text),
            platform::REG_OK);

  std::uint8_t buffer[8];
  std::memset(buffer, kCanary, sizeof buffer);
  std::uint32_t type = kSentinel;
  std::uint32_t length = sizeof buffer;
  ASSERT_EQ(platform::reg_query_value(key, "Put back", &type, buffer, &length), platform::REG_OK);
  EXPECT_EQ(type, platform::REG_TYPE_EXPAND_SZ);
  ASSERT_EQ(length, sizeof text);
  EXPECT_EQ(std::memcmp(buffer, text, sizeof text), 0);
  EXPECT_EQ(buffer[sizeof text], kCanary);
}
TEST_F(RegistryContract, WritesThroughAReadHandleAreRefused) {
  set_dword("Values", "Kept", 1);
  const RegKey key = open("Values", platform::REG_ACCESS_READ);
  const std::uint8_t dword[] = {2, 0, 0, 0};
  EXPECT_EQ(platform::reg_set_value(key, "Kept", platform::REG_TYPE_DWORD, dword, 4),
            platform::REG_ACCESS_DENIED);
  EXPECT_EQ(platform::reg_delete_value(key, "Kept"), platform::REG_ACCESS_DENIED);
  std::uint8_t buffer[4] = {};
  std::uint32_t length = sizeof buffer;
  ASSERT_EQ(platform::reg_query_value(key, "Kept", nullptr, buffer, &length), platform::REG_OK);
  EXPECT_EQ(buffer[0], 1);
}

TEST_F(RegistryContract, DeleteRemovesOneValue) {
  set_dword("Values", "Gone", 1);
  set_dword("Values", "Stays", 2);
  const RegKey key = open("Values", platform::REG_ACCESS_ALL);
  EXPECT_EQ(platform::reg_delete_value(key, "GONE"), platform::REG_OK);
  EXPECT_EQ(platform::reg_delete_value(key, "Gone"), platform::REG_NOT_FOUND);
  EXPECT_EQ(value_count(key), 1u);
  std::uint32_t length = 0;
  EXPECT_EQ(platform::reg_query_value(key, "Stays", nullptr, nullptr, &length), platform::REG_OK);
}

}  // namespace
