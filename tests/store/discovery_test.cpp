// Device discovery and parameter load: which identifier and instance supply the calibration,
// how broken and unreadable instances end or continue the walk, how values turn into fields,
// and exactly which registry calls the walk makes.
#include <cctype>
#include <string>
#include <vector>

#include "store/device_discovery.h"
#include "tests/store/store_fixture.h"

namespace {

using store_test::CalibrationSet;
using store_test::kSetA;
using store_test::kSetB;
using store_test::kSetC;
using store_test::kUntouched;

class Discovery : public store_test::StoreTest {
 protected:
  // Paths as the call log holds them.
  static std::string upper(std::string path) {
    for (char& c : path) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return path;
  }

  static constexpr CalibrationSet kNothing = {kUntouched, kUntouched, kUntouched,
                                              kUntouched, kUntouched, kUntouched};
};

TEST_F(Discovery, NoIdentifierKeyLeavesEverythingAsItWas) {
  ASSERT_TRUE(reg.create_key(platform::REG_ROOT_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet"));
  core::discover_device(state);
  EXPECT_EQ(state.device_kind, core::DEVICE_NONE);
  EXPECT_EQ(loaded(), kNothing);
}

TEST_F(Discovery, AnIdentifierWithoutUsableInstancesGivesWayToTheNext) {
  add_instance_key(core::DEVICE_PNP0F13, "NoParameters");
  add_empty_parameters(core::DEVICE_PNP0F13, "EmptyParameters");
  add_set(core::DEVICE_PNP0F03, "Complete", kSetB);
  core::discover_device(state);
  EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F03);
  EXPECT_EQ(loaded(), kSetB);
}

TEST_F(Discovery, WhichInstancesSupplyTheCalibration) {
  struct Case {
    const char* what;
    std::size_t second_count;  // values of the second instance ("1") present, in order
    bool third_identifier;     // a complete set under PNP0F0B
    bool later_instance;       // a complete set in a third instance ("2"), after the second
    std::int32_t kind;
    CalibrationSet fields;
  };
  const CalibrationSet a_then_b_offset_and_gain = {kSetB[0], kSetB[1], kSetA[2],
                                                   kSetA[3], kSetA[4], kSetA[5]};
  const Case cases[] = {
      {"two complete instances: the later wins", 6, false, false, core::DEVICE_PNP0F13, kSetB},
      {"then one without an offset: the first stands", 0, false, false, core::DEVICE_PNP0F13,
       kSetA},
      // A missing value ends the walk: a complete instance after it is never read.
      {"then one without an offset, then a complete one: the walk has ended", 0, false, true,
       core::DEVICE_PNP0F13, kSetA},
      {"then one broken after its gain: no set", 2, false, false, core::DEVICE_NONE,
       a_then_b_offset_and_gain},
      {"then one broken after its gain, then a complete one: the walk has ended", 2, false, true,
       core::DEVICE_NONE, a_then_b_offset_and_gain},
      {"then one broken, and a later identifier", 2, true, false, core::DEVICE_PNP0F0B, kSetC},
      {"then one broken at its last value",
       5,
       false,
       false,
       core::DEVICE_NONE,
       {kSetB[0], kSetB[1], kSetB[2], kSetB[3], kSetB[4], kSetA[5]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    add_set(core::DEVICE_PNP0F13, "1", kSetB, c.second_count);
    // Values besides the six keep a parameters key "holding values" when the set is cut short.
    ASSERT_TRUE(reg.set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                              params_path(core::DEVICE_PNP0F13, "1"), "VARA_X_MAX", 1));
    if (c.later_instance) {
      add_set(core::DEVICE_PNP0F13, "2", kSetC);
    }
    if (c.third_identifier) {
      add_set(core::DEVICE_PNP0F0B, "Only", kSetC);
    }
    core::discover_device(state);
    EXPECT_EQ(state.device_kind, c.kind);
    EXPECT_EQ(loaded(), c.fields);
  }
}

TEST_F(Discovery, InstancesAreVisitedInEnumerationOrder) {
  // Made in the opposite order: "B" still comes after "a".
  add_set(core::DEVICE_PNP0F13, "B", kSetB);
  add_set(core::DEVICE_PNP0F13, "a", kSetA);
  core::discover_device(state);
  EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
  EXPECT_EQ(loaded(), kSetB);
}

TEST_F(Discovery, ValuesLoadFromTheirFirstTwoBytes) {
  struct Case {
    const char* what;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    std::int32_t field;
  };
  const Case cases[] = {
      {"DWORD 0x00012345", platform::REG_TYPE_DWORD, {0x45, 0x23, 0x01, 0x00}, 9029},
      {"DWORD 0xFFFFFFFF", platform::REG_TYPE_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 65535},
      {"2-byte binary", platform::REG_TYPE_BINARY, {0x34, 0x12}, 4660},
      {"3-byte string", platform::REG_TYPE_SZ, {'3', '0', 0}, 0x3033},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    set_raw(core::DEVICE_PNP0F13, "0", "VARA_X_gain", c.type, c.data);
    core::discover_device(state);
    EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
    EXPECT_EQ(state.calibration.x_gain, c.field);
    EXPECT_EQ(state.calibration.x_gain_div,
              static_cast<std::int32_t>(kSetA[2]));  // the next read unharmed
  }
}

TEST_F(Discovery, AValueThatDoesNotCarryTwoToFourBytesCountsAsMissing) {
  struct Case {
    std::size_t position;
    std::size_t length;
    std::int32_t kind;
  };
  // At the offset the walk ends with nothing taken; after it the set is broken.
  const Case cases[] = {{0, 8, core::DEVICE_NONE}, {3, 8, core::DEVICE_NONE},
                        {5, 5, core::DEVICE_NONE}, {0, 1, core::DEVICE_NONE},
                        {2, 1, core::DEVICE_NONE}, {4, 0, core::DEVICE_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.position << ", " << c.length << " bytes");
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    set_raw(core::DEVICE_PNP0F13, "0", core::kParameterValues[c.position].name,
            platform::REG_TYPE_BINARY, std::vector<std::uint8_t>(c.length, 0x11));
    core::discover_device(state);
    EXPECT_EQ(state.device_kind, c.kind);
    for (std::size_t i = 0; i < core::kCalibrationValueCount; ++i) {
      EXPECT_EQ(loaded()[i], i < c.position ? kSetA[i] : static_cast<std::uint32_t>(kUntouched))
          << core::kParameterValues[i].name;
    }
  }
}

TEST_F(Discovery, InstanceNamesTooLongForTheirBuffersArePassedOver) {
  struct Case {
    std::size_t name_length;
    bool opened;
  };
  // 255 characters do not fit the enumeration's buffer; 199 to 254 fit it, but their
  // parameters key path does not fit its own.
  const Case cases[] = {{198, true}, {199, false}, {254, false}, {255, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name_length);
    SetUp();
    const std::string long_name(c.name_length, 'L');
    add_set(core::DEVICE_PNP0F13, long_name, kSetB);
    add_set(core::DEVICE_PNP0F13, "Z", kSetA);  // enumerates after the long name
    std::vector<sim::RegCall> calls;
    reg.record_calls(&calls);
    core::discover_device(state);
    reg.record_calls(nullptr);
    // The walk goes on past the long name either way.
    EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
    EXPECT_EQ(loaded(), kSetA);
    bool long_name_opened = false;
    for (const sim::RegCall& call : calls) {
      if (call.operation == sim::RegOperation::OPEN_KEY) {
        EXPECT_LE(call.path.size(), core::kKeyPathCapacity - 1u);
        long_name_opened |= call.path == upper(params_path(core::DEVICE_PNP0F13, long_name));
      }
    }
    EXPECT_EQ(long_name_opened, c.opened);
  }
}

TEST_F(Discovery, TheBuiltInTabletLoadsWithoutItsRangeValues) {
  sim::install_builtin_tablet(reg);
  core::discover_device(state);
  EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
  EXPECT_EQ(loaded(), (CalibrationSet{1024, 0, 100, 1024, 0, 100}));
  EXPECT_EQ(state.calibration.x_max, kUntouched);  // range fields are never read
}

TEST_F(Discovery, FailingCallsPassOverAnInstanceOrEndTheWalk) {
  struct Case {
    const char* what;
    sim::RegOperation operation;
    const char* instance;  // whose parameters key the fault is on; null for the identifier key
    platform::RegStatus status;
    std::int32_t kind;
    CalibrationSet fields;
  };
  const Case cases[] = {
      {"identifier key will not open", sim::RegOperation::OPEN_KEY, nullptr,
       platform::REG_ACCESS_DENIED, core::DEVICE_PNP0F03, kSetC},
      {"identifier key information", sim::RegOperation::QUERY_INFO_KEY, nullptr,
       platform::REG_MORE_DATA, core::DEVICE_PNP0F03, kSetC},
      {"parameters key will not open", sim::RegOperation::OPEN_KEY, "1",
       platform::REG_ACCESS_DENIED, core::DEVICE_PNP0F13, kSetA},
      {"parameters key information ends the walk", sim::RegOperation::QUERY_INFO_KEY, "0",
       platform::REG_MORE_DATA, core::DEVICE_PNP0F03, kSetC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_set(core::DEVICE_PNP0F13, "0", kSetA);
    add_set(core::DEVICE_PNP0F13, "1", kSetB);
    add_set(core::DEVICE_PNP0F03, "0", kSetC);
    const std::string path =
        c.instance ? params_path(core::DEVICE_PNP0F13, c.instance) : id_path(core::DEVICE_PNP0F13);
    reg.fail_call(c.operation, platform::REG_ROOT_LOCAL_MACHINE, path, nullptr, c.status);
    core::discover_device(state);
    EXPECT_EQ(state.device_kind, c.kind);
    EXPECT_EQ(loaded(), c.fields);
  }
}

TEST_F(Discovery, AnEnumerationFailureMovesOnToTheNextIndex) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  // The calls of the walk are open, key information, then the enumeration of index 0, ...
  std::vector<sim::RegCall> calls;
  reg.record_calls(&calls);
  core::discover_device(state);
  reg.record_calls(nullptr);
  std::uint64_t second_enumeration = 0;
  int seen = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].operation == sim::RegOperation::ENUM_KEY && ++seen == 2) {
      second_enumeration = i + 1;
    }
  }
  ASSERT_NE(second_enumeration, 0u);
  SetUp();
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  reg.fail_call_at(second_enumeration, platform::REG_MORE_DATA);
  core::discover_device(state);
  EXPECT_EQ(state.device_kind, core::DEVICE_PNP0F13);
  EXPECT_EQ(loaded(), kSetA);
}

TEST_F(Discovery, MakesExactlyTheCallsOfTheWalk) {
  add_set(core::DEVICE_PNP0F13, "0", kSetA);
  add_set(core::DEVICE_PNP0F13, "1", kSetB);
  std::vector<sim::RegCall> calls;
  reg.record_calls(&calls);
  core::discover_device(state);
  reg.record_calls(nullptr);

  int identifier_queries = 0;
  std::vector<std::uint32_t> indices;
  std::vector<std::string> opened;
  std::vector<std::string> reads;
  for (const sim::RegCall& call : calls) {
    EXPECT_EQ(call.result, platform::REG_OK);
    EXPECT_EQ(call.root, platform::REG_ROOT_LOCAL_MACHINE);
    switch (call.operation) {
      case sim::RegOperation::OPEN_KEY:
        // The identifier key is asked for its information and instances, a parameters key
        // only for its information and values.
        EXPECT_EQ(call.access,
                  call.path.find("DEVICE PARAMETERS") != std::string::npos
                      ? platform::REG_ACCESS_QUERY_VALUE
                      : platform::REG_ACCESS_QUERY_VALUE | platform::REG_ACCESS_ENUMERATE_SUB_KEYS)
            << call.path;
        opened.push_back(call.path);
        break;
      case sim::RegOperation::QUERY_INFO_KEY:
        EXPECT_TRUE(call.has_buffer);
        EXPECT_EQ(call.length, core::kClassNameCapacity);
        identifier_queries += call.path == upper(id_path(core::DEVICE_PNP0F13));
        break;
      case sim::RegOperation::ENUM_KEY:
        EXPECT_TRUE(call.has_buffer);
        EXPECT_EQ(call.length, core::kInstanceNameCapacity);
        indices.push_back(call.index);
        break;
      case sim::RegOperation::QUERY_VALUE:
        EXPECT_TRUE(call.has_buffer);
        EXPECT_EQ(call.length, 4u) << call.value_name;
        reads.push_back(call.value_name);
        break;
      case sim::RegOperation::CLOSE_KEY:
        break;
      default:
        ADD_FAILURE() << "discovery only reads";
    }
  }
  // The count is taken once: one query of the identifier key, and no enumeration past it.
  EXPECT_EQ(identifier_queries, 1);
  EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1}));
  // Each parameters key is opened by its full path from the root of the machine part.
  EXPECT_EQ(opened, (std::vector<std::string>{upper(id_path(core::DEVICE_PNP0F13)),
                                              upper(params_path(core::DEVICE_PNP0F13, "0")),
                                              upper(params_path(core::DEVICE_PNP0F13, "1"))}));
  std::vector<std::string> expected;
  for (int instance = 0; instance < 2; ++instance) {
    for (std::size_t i = 0; i < core::kCalibrationValueCount; ++i) {
      expected.push_back(core::kParameterValues[i].name);
    }
  }
  EXPECT_EQ(reads, expected);
}

TEST_F(Discovery, LoadOnAGivenIdentifierKeySetsKindOne) {
  add_set(core::DEVICE_PNP0F0B, "0", kSetC);
  platform::RegKey id_key = 0;
  ASSERT_EQ(platform::reg_open_key(platform::REG_ROOT_LOCAL_MACHINE,
                                   id_path(core::DEVICE_PNP0F0B).c_str(), 0,
                                   platform::REG_ACCESS_READ, &id_key),
            platform::REG_OK);
  core::load_device_parameters(state, id_key, id_path(core::DEVICE_PNP0F0B).c_str());
  EXPECT_EQ(platform::reg_close_key(id_key), platform::REG_OK);
  EXPECT_EQ(state.device_kind, 1);  // discovery, not the load, puts in the identifier's kind
  EXPECT_EQ(loaded(), kSetC);
}

}  // namespace
