// The write-back: the ten values as 4-byte REG_DWORDs into every instance that holds values,
// what is passed over, the byte layout of each width, refusal, and the put-back of an instance
// whose write fails midway, at each of the ten writes.
#include <cctype>
#include <string>
#include <vector>

#include "store/device_discovery.h"
#include "store/write_back.h"
#include "tests/store/store_fixture.h"
#include "tests/support/caller.h"

namespace {

using store_test::kSetA;
using store_test::kSetB;
using Bytes = std::vector<std::uint8_t>;

class WriteBack : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A confirmed calibration with fields that need every byte rule.
    state.calibration.x_offset = 1030;
    state.calibration.x_gain = -3;
    state.calibration.x_gain_div = 100;
    state.calibration.y_offset = 0x12345;  // beyond 16 bits: stored as its low half
    state.calibration.y_gain = 4;
    state.calibration.y_gain_div = 100;
    state.calibration.x_max = 70000;
    state.calibration.x_min = -5;
    state.calibration.y_max = 0x7FFFFFFF;
    state.calibration.y_min = static_cast<std::int32_t>(0x80000000u);
  }

  // The ten values that every written instance holds, in write order.
  static const std::vector<Bytes>& expected_bytes() {
    static const std::vector<Bytes> bytes = {{0x06, 0x04, 0, 0},
                                             {0xFD, 0xFF, 0, 0},
                                             {100, 0, 0, 0},
                                             {0x45, 0x23, 0, 0},
                                             {4, 0, 0, 0},
                                             {100, 0, 0, 0},
                                             {0x70, 0x11, 0x01, 0x00},
                                             {0xFB, 0xFF, 0xFF, 0xFF},
                                             {0xFF, 0xFF, 0xFF, 0x7F},
                                             {0x00, 0x00, 0x00, 0x80}};
    return bytes;
  }

  void expect_written(std::int32_t kind, const std::string& instance, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    for (std::size_t i = 0; i < 10; ++i) {
      sim::RegValue value;
      ASSERT_TRUE(reg.get_value(platform::REG_ROOT_LOCAL_MACHINE, params_path(kind, instance),
                                core::kParameterValues[i].name, &value))
          << instance << " " << core::kParameterValues[i].name;
      EXPECT_EQ(value.type, platform::REG_TYPE_DWORD) << core::kParameterValues[i].name;
      EXPECT_EQ(value.data, expected_bytes()[i]) << core::kParameterValues[i].name;
    }
  }

  core::StoreOutcome store(std::int32_t kind = core::DEVICE_PNP0F13, tests::Caller caller = {}) {
    const tests::CallerTrace trace(caller);
    platform::RegKey id_key = 0;
    core::StoreOutcome outcome{0xEEEE, true};
    const std::string path = id_path(kind);
    // The confirmation opens the identifier key for reading only; that is enough.
    EXPECT_EQ(platform::reg_open_key(platform::REG_ROOT_LOCAL_MACHINE, path.c_str(), 0,
                                     platform::REG_ACCESS_READ, &id_key),
              platform::REG_OK);
    outcome = core::store_device_parameters(state.calibration, id_key, path.c_str());
    EXPECT_EQ(platform::reg_close_key(id_key), platform::REG_OK);
    return outcome;
  }
};

TEST_F(WriteBack, EveryInstanceWithValuesReceivesTheSameTenValues) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB, 1);  // only some of the ten
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 2u);
  EXPECT_FALSE(outcome.incomplete);
  expect_written(core::DEVICE_PNP0F13, "0");
  expect_written(core::DEVICE_PNP0F13, "1");
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "0").size(), 10u);
}

TEST_F(WriteBack, KeysWithoutValuesStayAsTheyAre) {
  add_instance_key(core::DEVICE_PNP0F13, "0-none");
  add_empty_parameters(core::DEVICE_PNP0F13, "1-empty");
  add_set(core::DEVICE_PNP0F13, "2-full", kSetA);
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 1u);
  EXPECT_FALSE(outcome.incomplete);  // neither could have needed the calibration
  EXPECT_TRUE(values_of(core::DEVICE_PNP0F13, "1-empty").empty());
  EXPECT_FALSE(reg.key_exists(platform::REG_ROOT_LOCAL_MACHINE,
                              params_path(core::DEVICE_PNP0F13, "0-none")));
  expect_written(core::DEVICE_PNP0F13, "2-full");
}

TEST_F(WriteBack, OtherValuesSurviveAndAnotherTypeIsReplacedByADword) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA, 3);
  set_raw(core::DEVICE_PNP0F13, "0", "Unrelated", platform::REG_TYPE_SZ, {'k', 'e', 'e', 'p', 0});
  set_raw(core::DEVICE_PNP0F13, "0", "VARA_Y_MAX", platform::REG_TYPE_BINARY, Bytes(12, 0xAB));
  set_raw(core::DEVICE_PNP0F13, "0", "vara_y_gain", platform::REG_TYPE_SZ, {'9', 0});
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 1u);
  expect_written(core::DEVICE_PNP0F13, "0");
  sim::RegValue unrelated;
  ASSERT_TRUE(reg.get_value(platform::REG_ROOT_LOCAL_MACHINE,
                            params_path(core::DEVICE_PNP0F13, "0"), "Unrelated", &unrelated));
  EXPECT_EQ(unrelated.data, (Bytes{'k', 'e', 'e', 'p', 0}));
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "0").size(), 11u);
}

TEST_F(WriteBack, WhatIsWrittenLoadsBackAsItsLowSixteenBits) {
  add_set(core::DEVICE_PNP0F03, "0", kSetA);
  ASSERT_FALSE(store(core::DEVICE_PNP0F03).incomplete);
  core::CalibrationState reloaded{};
  core::discover_device(reloaded);
  EXPECT_EQ(reloaded.device_kind, core::DEVICE_PNP0F03);
  EXPECT_EQ(reloaded.calibration.x_gain, 65533);  // -3
  EXPECT_EQ(reloaded.calibration.y_offset, 0x2345);
  EXPECT_EQ(reloaded.calibration.x_offset, 1030);
}

TEST_F(WriteBack, WithoutWriteAccessNothingIsWrittenAndTheOutcomeSaysSo) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  const std::string before = sim::export_reg_text(reg);
  struct Case {
    const char* what;
    bool whole_machine;
  };
  for (const Case& c :
       {Case{"every key refused one by one", false}, Case{"the machine part read-only", true}}) {
    SCOPED_TRACE(c.what);
    if (c.whole_machine) {
      reg.set_machine_read_only(true);
    } else {
      reg.refuse_write(platform::REG_ROOT_LOCAL_MACHINE, params_path(core::DEVICE_PNP0F13, "0"));
      reg.refuse_write(platform::REG_ROOT_LOCAL_MACHINE, params_path(core::DEVICE_PNP0F13, "1"));
    }
    const core::StoreOutcome outcome = store();
    EXPECT_EQ(outcome.instances_written, 0u);
    EXPECT_TRUE(outcome.incomplete);
    EXPECT_EQ(sim::export_reg_text(reg), before);
  }
}

TEST_F(WriteBack, AnIdentifierWithoutInstancesHasNothingToWrite) {
  ASSERT_TRUE(reg.create_key(platform::REG_ROOT_LOCAL_MACHINE, id_path(core::DEVICE_PNP0F13)));
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 0u);
  EXPECT_FALSE(outcome.incomplete);
}

TEST_F(WriteBack, InstancesThatCannotBeReachedMakeTheOutcomeIncomplete) {
  struct Case {
    const char* what;
    sim::RegOperation operation;
    const char* instance;  // null for the identifier key
    std::uint32_t written;
  };
  const Case cases[] = {
      {"identifier key information", sim::RegOperation::QUERY_INFO_KEY, nullptr, 0},
      {"first parameters key information ends the walk", sim::RegOperation::QUERY_INFO_KEY, "0", 0},
      {"second parameters key will not open", sim::RegOperation::OPEN_KEY, "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    add_set(core::DEVICE_PNP0F13, "1", kSetB);
    const std::string path =
        c.instance ? params_path(core::DEVICE_PNP0F13, c.instance) : id_path(core::DEVICE_PNP0F13);
    reg.fail_call(c.operation, platform::REG_ROOT_LOCAL_MACHINE, path, nullptr,
                  platform::REG_ACCESS_DENIED);
    const core::StoreOutcome outcome = store();
    EXPECT_EQ(outcome.instances_written, c.written);
    EXPECT_TRUE(outcome.incomplete);
  }
}

// A path too long for its buffer is never reached by any walk, so discovery never loaded that
// instance and it is owed nothing; a name that cannot be enumerated may hide values, so it is.
TEST_F(WriteBack, NamesTooLongForTheirBuffersArePassedOver) {
  struct Case {
    std::size_t length;
    bool incomplete;
  };
  for (const Case& c : {Case{199, false}, Case{255, true}}) {
    SCOPED_TRACE(c.length);
    SetUp();
    add_set(core::DEVICE_PNP0F13, std::string(c.length, 'L'), kSetB);
    add_set(core::DEVICE_PNP0F13, "Z", kSetA);  // after the long name: the walk goes on to it
    const core::StoreOutcome outcome = store();
    EXPECT_EQ(outcome.instances_written, 1u);
    EXPECT_EQ(outcome.incomplete, c.incomplete);
    expect_written(core::DEVICE_PNP0F13, "Z");
    EXPECT_EQ(values_of(core::DEVICE_PNP0F13, std::string(c.length, 'L')).size(), 6u);
  }
}

// Values that cannot be kept for a put-back (too big for its room, or a read that fails) do not
// hold the instance back: any former type and size is replaced.
TEST_F(WriteBack, AnInstanceWhoseValuesCannotBeKeptIsWrittenAllTheSame) {
  struct Case {
    const char* what;
    bool too_big;
  };
  for (const Case& c : {Case{"a value over 512 bytes", true}, Case{"a failing read", false}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    if (c.too_big) {
      set_raw(core::DEVICE_PNP0F13, "0", "VARA_X_MIN", platform::REG_TYPE_BINARY, Bytes(513, 1));
    } else {
      reg.fail_call(sim::RegOperation::QUERY_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                    params_path(core::DEVICE_PNP0F13, "0"), "VARA_Y_gain",
                    platform::REG_ACCESS_DENIED);
    }
    add_set(core::DEVICE_PNP0F13, "1", kSetB);
    const core::StoreOutcome outcome = store();
    EXPECT_EQ(outcome.instances_written, 2u);
    EXPECT_FALSE(outcome.incomplete);
    expect_written(core::DEVICE_PNP0F13, "0");
    expect_written(core::DEVICE_PNP0F13, "1");
  }
}

// Without its former values kept, a write that fails midway has nothing to put back: the values
// written before it stay, the walk ends, and the outcome says the instance is not whole.
TEST_F(WriteBack, AFailedWriteWithoutKeptValuesLeavesWhatWasWritten) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  set_raw(core::DEVICE_PNP0F13, "0", "VARA_X_MIN", platform::REG_TYPE_BINARY, Bytes(4096, 1));
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  const std::vector<sim::RegValue> later_before = values_of(core::DEVICE_PNP0F13, "1");
  std::vector<sim::RegCall> calls;
  reg.record_calls(&calls);
  reg.fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                params_path(core::DEVICE_PNP0F13, "0"), "VARA_Y_MAX", platform::REG_ACCESS_DENIED);
  const core::StoreOutcome outcome = store();
  reg.record_calls(nullptr);
  EXPECT_EQ(outcome.instances_written, 0u);
  EXPECT_TRUE(outcome.incomplete);
  // The six calibration values and VARA_X_MAX were written before the failing VARA_Y_MAX.
  for (std::size_t i = 0; i < 7; ++i) {
    sim::RegValue value;
    ASSERT_TRUE(reg.get_value(platform::REG_ROOT_LOCAL_MACHINE,
                              params_path(core::DEVICE_PNP0F13, "0"),
                              core::kParameterValues[i].name, &value));
    EXPECT_EQ(value.data, expected_bytes()[i]) << core::kParameterValues[i].name;
  }
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "1"), later_before);
  for (const sim::RegCall& call : calls) {
    EXPECT_NE(call.operation, sim::RegOperation::DELETE_VALUE) << call.value_name;
  }
}

TEST_F(WriteBack, MakesExactlyTheCallsOfTheWalk) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  std::vector<sim::RegCall> calls;
  reg.record_calls(&calls);
  ASSERT_EQ(store().instances_written, 2u);
  reg.record_calls(nullptr);
  std::vector<std::string> writes;
  for (const sim::RegCall& call : calls) {
    switch (call.operation) {
      case sim::RegOperation::OPEN_KEY:
        if (call.path.find("DEVICE PARAMETERS") != std::string::npos) {
          EXPECT_EQ(call.access, platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_SET_VALUE)
              << call.path;
          EXPECT_EQ(call.root, platform::REG_ROOT_LOCAL_MACHINE);
        }
        break;
      case sim::RegOperation::QUERY_INFO_KEY:
        EXPECT_TRUE(call.has_buffer);
        EXPECT_EQ(call.length, core::kClassNameCapacity);
        break;
      case sim::RegOperation::ENUM_KEY:
        EXPECT_EQ(call.length, core::kInstanceNameCapacity);
        break;
      case sim::RegOperation::SET_VALUE:
        EXPECT_EQ(call.type, platform::REG_TYPE_DWORD) << call.value_name;
        EXPECT_EQ(call.length, 4u) << call.value_name;
        writes.push_back(call.value_name);
        break;
      case sim::RegOperation::DELETE_VALUE:
        ADD_FAILURE() << "nothing to put back";
        break;
      default:
        break;
    }
  }
  std::vector<std::string> expected;
  for (int instance = 0; instance < 2; ++instance) {
    for (const core::ParameterValue& value : core::kParameterValues) {
      expected.push_back(value.name);
    }
  }
  EXPECT_EQ(writes, expected);
}

// A write that fails at any of the ten values: the instance is put back as it was, the walk
// ends, earlier instances stay written and later ones untouched.
class WriteFailure : public WriteBack, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void SetUp() override {
    WriteBack::SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);  // written before the failing one
    // The failing instance holds some values as DWORDs, one of another type and size, others
    // not at all, and one value besides the ten.
    add_set(core::DEVICE_PNP0F13, "1", kSetB, 4);
    set_raw(core::DEVICE_PNP0F13, "1", "Other", platform::REG_TYPE_SZ, {'x', 0});
    set_raw(core::DEVICE_PNP0F13, "1", "VARA_X_MIN", platform::REG_TYPE_BINARY, {1, 2, 3, 4, 5, 6});
    set_raw(core::DEVICE_PNP0F13, "1", "VARA_Y_gain_div", platform::REG_TYPE_DWORD, {7, 0});
    add_set(core::DEVICE_PNP0F13, "2", kSetA);  // never reached
  }
};

TEST_P(WriteFailure, PutsTheInstanceBackAndEndsTheWalk) {
  const std::size_t failing = GetParam();
  const std::vector<sim::RegValue> failing_before = values_of(core::DEVICE_PNP0F13, "1");
  const std::vector<sim::RegValue> later_before = values_of(core::DEVICE_PNP0F13, "2");
  reg.fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                params_path(core::DEVICE_PNP0F13, "1"), core::kParameterValues[failing].name,
                platform::REG_ACCESS_DENIED);
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 1u);
  EXPECT_TRUE(outcome.incomplete);
  expect_written(core::DEVICE_PNP0F13, "0");
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "1"), failing_before);  // types, bytes, order, absences
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "2"), later_before);
}

INSTANTIATE_TEST_SUITE_P(AtEachOfTheTenWrites, WriteFailure, ::testing::Range<std::size_t>(0, 10),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return std::string(core::kParameterValues[param.param].name);
                         });

TEST_F(WriteBack, AFailureInTheFirstInstanceLeavesTheLaterOnesUntouched) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  const std::vector<sim::RegValue> first_before = values_of(core::DEVICE_PNP0F13, "0");
  const std::vector<sim::RegValue> second_before = values_of(core::DEVICE_PNP0F13, "1");
  reg.fail_call(sim::RegOperation::SET_VALUE, platform::REG_ROOT_LOCAL_MACHINE,
                params_path(core::DEVICE_PNP0F13, "0"), "VARA_X_MIN", platform::REG_ACCESS_DENIED);
  const core::StoreOutcome outcome = store();
  EXPECT_EQ(outcome.instances_written, 0u);
  EXPECT_TRUE(outcome.incomplete);
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "0"), first_before);
  EXPECT_EQ(values_of(core::DEVICE_PNP0F13, "1"), second_before);
}

}  // namespace
