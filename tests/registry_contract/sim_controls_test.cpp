// The simulated registry's own controls: write refusal per key and for the whole machine part,
// fault injection by position and by operation, key and value, the call counter and call log,
// handles on deleted keys, and the set-up side that tests build registries with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/registry/sim_registry.h"
#include "tests/support/caller.h"

namespace {

using platform::REG_ROOT_CURRENT_USER;
using platform::REG_ROOT_LOCAL_MACHINE;
using platform::RegKey;
using platform::RegStatus;

constexpr RegKey kSentinelKey = 0xDEADBEE0u;
constexpr std::uint32_t kKeySetValue = 0x0002;    // KEY_SET_VALUE
constexpr std::uint32_t kKeyQueryValue = 0x0001;  // KEY_QUERY_VALUE

class SimRegistry : public ::testing::Test {
 protected:
  void SetUp() override { reg.clear(); }
  void TearDown() override { reg.clear(); }

  RegStatus open(RegKey root, const char* path, std::uint32_t access, RegKey* key) {
    *key = kSentinelKey;
    return reg.open_key(root, path, 0, access, key);
  }

  std::vector<std::uint8_t> bytes_of(RegKey root, const char* path, const char* name,
                                     tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    sim::RegValue value;
    EXPECT_TRUE(reg.get_value(root, path, name, &value)) << path << " " << name;
    return value.data;
  }

  sim::Registry& reg = sim::registry();
};

TEST_F(SimRegistry, AKeyRefusesWriteAccessButStillOpensForReading) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_LOCAL_MACHINE, "Guarded\\Below"));
  reg.refuse_write(REG_ROOT_LOCAL_MACHINE, "GUARDED");
  struct Case {
    const char* path;
    std::uint32_t access;
    RegStatus status;
  };
  const Case cases[] = {
      {"Guarded", platform::REG_ACCESS_ALL, platform::REG_ACCESS_DENIED},
      {"Guarded", kKeySetValue, platform::REG_ACCESS_DENIED},
      {"Guarded", platform::REG_ACCESS_READ, platform::REG_OK},
      {"Guarded", kKeyQueryValue, platform::REG_OK},
      {"Guarded\\Below", platform::REG_ACCESS_ALL, platform::REG_OK},  // only that key refuses
  };
  for (const Case& c : cases) {
    RegKey key;
    EXPECT_EQ(open(REG_ROOT_LOCAL_MACHINE, c.path, c.access, &key), c.status) << c.path;
    if (c.status == platform::REG_OK) {
      EXPECT_EQ(reg.close_key(key), platform::REG_OK);
    } else {
      EXPECT_EQ(key, 0u);
    }
  }
  EXPECT_EQ(reg.open_handle_count(), 0u);
}

// A key whose access list lets the user read and set values but not take full control: every
// right asked for must be granted, generic rights counted as the key rights they stand for.
TEST_F(SimRegistry, AKeyGrantingSomeRightsRefusesAnOpenThatAsksForMore) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_LOCAL_MACHINE, "Device\\Below"));
  reg.grant_only(REG_ROOT_LOCAL_MACHINE, "DEVICE",
                 platform::REG_ACCESS_READ | platform::REG_ACCESS_SET_VALUE);
  struct Case {
    const char* path;
    std::uint32_t access;
    RegStatus status;
  };
  const Case cases[] = {
      {"Device", platform::REG_ACCESS_ALL, platform::REG_ACCESS_DENIED},
      {"Device", 0x10000000u, platform::REG_ACCESS_DENIED},         // GENERIC_ALL
      {"Device", 0x40000000u, platform::REG_ACCESS_DENIED},         // GENERIC_WRITE: KEY_WRITE
      {"Device", 0x0004u, platform::REG_ACCESS_DENIED},             // KEY_CREATE_SUB_KEY
      {"Device", 0x00010000u, platform::REG_ACCESS_DENIED},         // DELETE
      {"Device", kKeyQueryValue | kKeySetValue, platform::REG_OK},  // what a write-back needs
      {"Device", kKeySetValue | 0x0100u, platform::REG_OK},         // KEY_WOW64_64KEY: no right
      {"Device", 0x80000000u, platform::REG_OK},                    // GENERIC_READ: KEY_READ
      {"Device", platform::REG_ACCESS_READ, platform::REG_OK},
      {"Device\\Below", platform::REG_ACCESS_ALL, platform::REG_OK},  // only that key grants less
  };
  for (const Case& c : cases) {
    RegKey key;
    EXPECT_EQ(open(REG_ROOT_LOCAL_MACHINE, c.path, c.access, &key), c.status)
        << c.path << " " << std::hex << c.access;
    if (c.status == platform::REG_OK) {
      EXPECT_EQ(reg.close_key(key), platform::REG_OK);
    } else {
      EXPECT_EQ(key, 0u);
    }
  }
  // A generic read right opens a handle that can read, as the key rights would.
  RegKey key;
  ASSERT_EQ(open(REG_ROOT_LOCAL_MACHINE, "Device", 0x80000000u, &key), platform::REG_OK);
  std::uint32_t subkeys = 0;
  EXPECT_EQ(reg.query_info_key(key, nullptr, nullptr, &subkeys, nullptr), platform::REG_OK);
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);

  // The whole machine part granting the same, as --limited-machine-keys sets it.
  reg.grant_machine_keys_only(platform::REG_ACCESS_READ | platform::REG_ACCESS_SET_VALUE);
  EXPECT_EQ(open(REG_ROOT_LOCAL_MACHINE, "Device\\Below", platform::REG_ACCESS_ALL, &key),
            platform::REG_ACCESS_DENIED);
  ASSERT_EQ(open(REG_ROOT_LOCAL_MACHINE, "Device\\Below", kKeyQueryValue | kKeySetValue, &key),
            platform::REG_OK);
  const std::uint8_t dword[] = {1, 0, 0, 0};
  EXPECT_EQ(reg.set_value(key, "v", platform::REG_TYPE_DWORD, dword, 4), platform::REG_OK);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);
  EXPECT_EQ(reg.open_handle_count(), 0u);
}

TEST_F(SimRegistry, RefusalCoversAKeyMadeAfterIt) {
  reg.refuse_write(REG_ROOT_CURRENT_USER, "Later");
  ASSERT_TRUE(reg.create_key(REG_ROOT_CURRENT_USER, "later"));
  RegKey key;
  EXPECT_EQ(open(REG_ROOT_CURRENT_USER, "Later", platform::REG_ACCESS_ALL, &key),
            platform::REG_ACCESS_DENIED);
}

TEST_F(SimRegistry, AReadOnlyMachinePartRefusesEveryWriteOpenThere) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_LOCAL_MACHINE, "SYSTEM\\Deep\\Key"));
  ASSERT_TRUE(reg.create_key(REG_ROOT_CURRENT_USER, "Control Panel\\Mouse"));
  reg.set_machine_read_only(true);
  RegKey key;
  for (const char* path : {"SYSTEM", "SYSTEM\\Deep", "SYSTEM\\Deep\\Key"}) {
    EXPECT_EQ(open(REG_ROOT_LOCAL_MACHINE, path, platform::REG_ACCESS_ALL, &key),
              platform::REG_ACCESS_DENIED)
        << path;
  }
  const std::uint8_t dword[] = {1, 0, 0, 0};
  EXPECT_EQ(reg.set_value(REG_ROOT_LOCAL_MACHINE, "x", platform::REG_TYPE_DWORD, dword, 4),
            platform::REG_ACCESS_DENIED);
  ASSERT_EQ(open(REG_ROOT_CURRENT_USER, "Control Panel\\Mouse", platform::REG_ACCESS_ALL, &key),
            platform::REG_OK);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);

  reg.set_machine_read_only(false);
  ASSERT_EQ(open(REG_ROOT_LOCAL_MACHINE, "SYSTEM\\Deep", platform::REG_ACCESS_ALL, &key),
            platform::REG_OK);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);
}

TEST_F(SimRegistry, EveryPortCallCountsFailedOnesIncluded) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_CURRENT_USER, "Counted"));
  EXPECT_EQ(reg.call_count(), 0u);  // set-up is not a port call
  RegKey key;
  ASSERT_EQ(open(REG_ROOT_CURRENT_USER, "Counted", platform::REG_ACCESS_READ, &key),
            platform::REG_OK);
  EXPECT_EQ(reg.query_info_key(0, nullptr, nullptr, nullptr, nullptr),
            platform::REG_INVALID_HANDLE);
  EXPECT_EQ(reg.query_value(key, "none", nullptr, nullptr, nullptr), platform::REG_NOT_FOUND);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);
  EXPECT_EQ(reg.call_count(), 4u);
  reg.reset_call_count();
  EXPECT_EQ(reg.call_count(), 0u);
}

// A short sequence of port calls on one key; each fault below is placed on one of its calls.
class FaultedSequence : public SimRegistry {
 protected:
  void SetUp() override {
    SimRegistry::SetUp();
    ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Dev\\Params", "Old", 1));
  }

  // Open, set "New", read "Old", close: the four statuses.
  std::vector<RegStatus> run() {
    std::vector<RegStatus> statuses;
    RegKey key = kSentinelKey;
    statuses.push_back(
        reg.open_key(REG_ROOT_LOCAL_MACHINE, "dev\\params", 0, platform::REG_ACCESS_ALL, &key));
    const std::uint8_t dword[] = {9, 0, 0, 0};
    statuses.push_back(reg.set_value(key, "New", platform::REG_TYPE_DWORD, dword, 4));
    std::uint8_t buffer[4];
    std::uint32_t length = sizeof buffer;
    statuses.push_back(reg.query_value(key, "Old", nullptr, buffer, &length));
    statuses.push_back(reg.close_key(key));
    return statuses;
  }
};

TEST_F(FaultedSequence, AFaultByPositionFailsThatCallOnlyAndOnce) {
  const RegStatus kInjected = 1234;
  for (std::uint64_t position = 2; position <= 4; ++position) {
    SCOPED_TRACE(position);
    reg.clear();
    ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Dev\\Params", "Old", 1));
    reg.fail_call_at(position, kInjected);
    std::vector<sim::RegCall> log;
    reg.record_calls(&log);
    const std::vector<RegStatus> statuses = run();
    reg.record_calls(nullptr);
    ASSERT_EQ(log.size(), 4u);
    for (std::uint64_t call = 1; call <= 4; ++call) {
      EXPECT_EQ(statuses[call - 1], call == position ? kInjected : platform::REG_OK) << call;
      EXPECT_EQ(log[call - 1].injected, call == position) << call;
    }
    // A failed write changed nothing; a failed close left its handle open.
    sim::RegValue value;
    EXPECT_EQ(reg.get_value(REG_ROOT_LOCAL_MACHINE, "Dev\\Params", "New", &value), position != 2);
    EXPECT_EQ(reg.open_handle_count(), position == 4 ? 1u : 0u);
    EXPECT_EQ(run(), (std::vector<RegStatus>(4, platform::REG_OK)));  // it fired once
    EXPECT_EQ(reg.fired_faults(), std::vector<std::uint64_t>{position});
  }
}

TEST_F(FaultedSequence, AFaultedOpenHandsBackNoHandle) {
  reg.fail_call_at(1, platform::REG_ACCESS_DENIED);
  RegKey key = kSentinelKey;
  EXPECT_EQ(reg.open_key(REG_ROOT_LOCAL_MACHINE, "Dev\\Params", 0, platform::REG_ACCESS_READ, &key),
            platform::REG_ACCESS_DENIED);
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(reg.open_handle_count(), 0u);
  EXPECT_EQ(reg.fired_faults(), std::vector<std::uint64_t>{1});
}

TEST_F(FaultedSequence, AFaultByOperationKeyAndValueFiresOnTheFirstMatchOnly) {
  reg.fail_call(sim::RegOperation::SET_VALUE, REG_ROOT_LOCAL_MACHINE, "DEV\\PARAMS", "new", 31);
  reg.fail_call(sim::RegOperation::QUERY_VALUE, REG_ROOT_LOCAL_MACHINE, "Dev\\Other", nullptr, 32);
  EXPECT_EQ(run(), (std::vector<RegStatus>{0, 31, 0, 0}));
  EXPECT_EQ(run(), (std::vector<RegStatus>{0, 0, 0, 0}));  // fired once; the other never matched
  EXPECT_EQ(reg.fired_faults(), std::vector<std::uint64_t>{2});

  reg.fail_call(sim::RegOperation::QUERY_VALUE, REG_ROOT_LOCAL_MACHINE, "Dev\\Params", nullptr, 33);
  EXPECT_EQ(run(), (std::vector<RegStatus>{0, 0, 33, 0}));  // null matches any value name
  reg.fail_call(sim::RegOperation::OPEN_KEY, REG_ROOT_LOCAL_MACHINE, "Dev\\Params", nullptr, 2);
  EXPECT_EQ(run()[0], platform::REG_NOT_FOUND);
  EXPECT_EQ(reg.fired_faults(), (std::vector<std::uint64_t>{2, 11, 13}));
}

TEST_F(SimRegistry, HandlesOnADeletedKeyReportItGoneAndStillClose) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_CURRENT_USER, "Doomed\\Child"));
  RegKey key;
  ASSERT_EQ(open(REG_ROOT_CURRENT_USER, "Doomed\\Child", platform::REG_ACCESS_ALL, &key),
            platform::REG_OK);
  EXPECT_EQ(reg.open_handle_count(), 1u);
  ASSERT_TRUE(reg.delete_key(REG_ROOT_CURRENT_USER, "doomed"));
  EXPECT_FALSE(reg.key_exists(REG_ROOT_CURRENT_USER, "Doomed\\Child"));
  EXPECT_EQ(reg.query_info_key(key, nullptr, nullptr, nullptr, nullptr), sim::REG_KEY_DELETED);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);
  EXPECT_EQ(reg.open_handle_count(), 0u);
  EXPECT_FALSE(reg.delete_key(REG_ROOT_CURRENT_USER, "Doomed"));
}

TEST_F(SimRegistry, ALeadingBackslashIsABadPath) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_CURRENT_USER, "Software"));
  RegKey key;
  EXPECT_EQ(open(REG_ROOT_CURRENT_USER, "\\Software", platform::REG_ACCESS_READ, &key),
            sim::REG_BAD_PATHNAME);
  EXPECT_EQ(key, 0u);
}

TEST_F(SimRegistry, TheCallLogRecordsEachCallWithItsArguments) {
  ASSERT_TRUE(reg.set_dword(REG_ROOT_LOCAL_MACHINE, "Dev", "V", 5));
  std::vector<sim::RegCall> log;
  reg.record_calls(&log);
  RegKey key;
  ASSERT_EQ(open(REG_ROOT_LOCAL_MACHINE, "dev", platform::REG_ACCESS_READ, &key), platform::REG_OK);
  std::uint8_t buffer[4];
  std::uint32_t length = 4;
  ASSERT_EQ(reg.query_value(key, "v", nullptr, buffer, &length), platform::REG_OK);
  ASSERT_EQ(reg.close_key(key), platform::REG_OK);
  reg.record_calls(nullptr);
  EXPECT_EQ(reg.close_key(key), platform::REG_INVALID_HANDLE);  // no longer recorded

  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].operation, sim::RegOperation::OPEN_KEY);
  EXPECT_EQ(log[0].root, REG_ROOT_LOCAL_MACHINE);
  EXPECT_EQ(log[0].path, "DEV");
  EXPECT_EQ(log[0].access, platform::REG_ACCESS_READ);
  EXPECT_EQ(log[1].operation, sim::RegOperation::QUERY_VALUE);
  EXPECT_EQ(log[1].value_name, "v");
  EXPECT_TRUE(log[1].has_buffer);
  EXPECT_EQ(log[1].length, 4u);
  EXPECT_EQ(log[2].operation, sim::RegOperation::CLOSE_KEY);
  EXPECT_EQ(log[2].result, platform::REG_OK);
}

TEST_F(SimRegistry, SetUpKeepsTypesBytesAndOrders) {
  const RegKey hklm = REG_ROOT_LOCAL_MACHINE;
  ASSERT_TRUE(reg.set_dword(hklm, "K", "Second", 0x01020304u));
  ASSERT_TRUE(reg.set_string(hklm, "K", "First", "30"));
  ASSERT_TRUE(reg.set_dword(hklm, "k", "SECOND", 7));  // replaces in place, keeps its position
  EXPECT_EQ(bytes_of(hklm, "K", "second"), (std::vector<std::uint8_t>{7, 0, 0, 0}));
  EXPECT_EQ(bytes_of(hklm, "K", "First"), (std::vector<std::uint8_t>{'3', '0', 0}));
  const std::vector<sim::RegValue> values = reg.values(hklm, "K");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "Second");
  EXPECT_EQ(values[1].type, platform::REG_TYPE_SZ);

  for (const char* name : {"zeta", "Beta", "alpha"}) {
    ASSERT_TRUE(reg.create_key(hklm, std::string("K\\") + name));
  }
  EXPECT_EQ(reg.subkeys(hklm, "K"), (std::vector<std::string>{"alpha", "Beta", "zeta"}));
  EXPECT_FALSE(reg.create_key(hklm, "K\\\\Doubled"));
  EXPECT_TRUE(reg.delete_value(hklm, "K", "FIRST"));
  EXPECT_FALSE(reg.delete_value(hklm, "K", "First"));
  sim::RegValue value;
  EXPECT_FALSE(reg.get_value(hklm, "Missing", "x", &value));
}

// A key view reads what get_value reads, names in any case, subkeys in enumeration order, and is
// no port call: it neither counts nor meets a fault set for the program.
TEST_F(SimRegistry, AKeyViewReadsAsTheSetUpCallsDoWithoutPortCalls) {
  const RegKey hklm = REG_ROOT_LOCAL_MACHINE;
  ASSERT_TRUE(reg.set_string(hklm, "K", "Text", "\xc8\xad 30"));  // a Korean character first
  ASSERT_TRUE(reg.set_dword(hklm, "K", "Number", 0x01020304u));
  const char* const names[] = {"zeta", "Beta", "alpha"};
  for (std::uint32_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(reg.set_dword(hklm, std::string("K\\") + names[i] + "\\Inner", "Made", i));
  }
  reg.fail_call_at(1, 99);

  const sim::KeyView view = reg.key_view(hklm, "k");
  ASSERT_TRUE(view.exists());
  EXPECT_EQ(view.value_count(), 2u);
  std::uint8_t data[16] = {};
  std::size_t length = 0;
  ASSERT_TRUE(view.value("TEXT", data, sizeof data, &length));
  EXPECT_EQ(std::vector<std::uint8_t>(data, data + length), bytes_of(hklm, "K", "Text"));
  std::uint8_t small[2] = {0xEE, 0xEE};
  ASSERT_TRUE(view.value("number", small, sizeof small, &length));
  EXPECT_EQ(length, 4u);  // the whole length, and nothing copied into a buffer it does not fit
  EXPECT_EQ(small[0], 0xEE);
  EXPECT_FALSE(view.value("Missing", data, sizeof data, &length));

  ASSERT_EQ(view.subkey_count(), 3u);
  const std::uint8_t made_in_order[] = {2, 1, 0};  // alpha, Beta, zeta
  for (std::size_t i = 0; i < 3; ++i) {
    const sim::KeyView inner = view.subkey(i).subkey("INNER");
    ASSERT_TRUE(inner.exists()) << i;
    ASSERT_TRUE(inner.value("made", data, sizeof data, &length));
    EXPECT_EQ(data[0], made_in_order[i]) << i;
  }
  EXPECT_FALSE(view.subkey(3).exists());
  EXPECT_FALSE(view.subkey("Inner").exists());

  const sim::KeyView missing = reg.key_view(hklm, "K\\Missing");
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.subkey_count() + missing.value_count(), 0u);
  EXPECT_FALSE(missing.subkey("Inner").exists());
  EXPECT_FALSE(missing.value("Text", data, sizeof data, &length));

  EXPECT_EQ(reg.call_count(), 0u);
  EXPECT_TRUE(reg.fired_faults().empty());
}

TEST_F(SimRegistry, ClearForgetsEverything) {
  ASSERT_TRUE(reg.create_key(REG_ROOT_LOCAL_MACHINE, "A"));
  reg.refuse_write(REG_ROOT_LOCAL_MACHINE, "A");
  reg.set_machine_read_only(true);
  reg.fail_call_at(1, 99);
  RegKey key;
  EXPECT_EQ(open(REG_ROOT_LOCAL_MACHINE, "A", platform::REG_ACCESS_READ, &key), 99);
  reg.clear();
  EXPECT_EQ(reg.call_count(), 0u);
  EXPECT_TRUE(reg.fired_faults().empty());
  EXPECT_FALSE(reg.key_exists(REG_ROOT_LOCAL_MACHINE, "A"));
  ASSERT_TRUE(reg.create_key(REG_ROOT_LOCAL_MACHINE, "A"));
  ASSERT_EQ(open(REG_ROOT_LOCAL_MACHINE, "A", platform::REG_ACCESS_ALL, &key), platform::REG_OK);
  EXPECT_EQ(reg.close_key(key), platform::REG_OK);
}

}  // namespace
