// Writing a confirmed calibration into every instance of the device: the ten values as 4-byte
// REG_DWORDs, and an instance whose write fails midway put back as it was, when its former values
// could be kept, before the walk ends.
#include "store/write_back.h"

#include <cstring>

#include "store/instance_walk.h"
#include "store/registry_layout.h"
#include "store/stored_form.h"

namespace core {

namespace {

constexpr std::size_t kValueCount = sizeof kParameterValues / sizeof kParameterValues[0];

// Room kept for what one of the ten names held before the write. The driver's own values are 4
// bytes; a larger value under one of these names cannot be kept, so its instance has no put-back.
constexpr std::uint32_t kSavedValueCapacity = 512;

struct SavedValue {
  bool present;
  std::uint32_t type;
  std::uint32_t length;
  std::uint8_t data[kSavedValueCapacity];
};

// The 4 bytes of a value in its stored form, least significant first.
void encode(const ParameterValue& value, std::int32_t field, std::uint8_t (&bytes)[4]) {
  const std::uint32_t bits = static_cast<std::uint32_t>(stored_form(value, field));
  bytes[0] = static_cast<std::uint8_t>(bits);
  bytes[1] = static_cast<std::uint8_t>(bits >> 8);
  bytes[2] = static_cast<std::uint8_t>(bits >> 16);
  bytes[3] = static_cast<std::uint8_t>(bits >> 24);
}

class ParameterWriter final : public InstanceVisitor {
 public:
  explicit ParameterWriter(const DriverCalibration& calibration) : calibration_(calibration) {}

  bool visit(platform::RegKey parameters_key) override {
    // Any former type and size is replaced, so a value that cannot be kept for the put-back does
    // not hold the instance back: it is written all the same, only without the put-back.
    const bool saved = save(parameters_key);
    for (std::size_t i = 0; i < kValueCount; ++i) {
      const ParameterValue& value = kParameterValues[i];
      std::uint8_t bytes[4];
      encode(value, calibration_.*value.field, bytes);
      if (platform::reg_set_value(parameters_key, value.name, platform::REG_TYPE_DWORD, bytes,
                                  sizeof bytes) != platform::REG_OK) {
        if (saved) {
          restore(parameters_key, i);
        }
        ++not_written_;
        return false;
      }
    }
    ++written_;
    return true;
  }

  std::uint32_t written() const { return written_; }
  std::uint32_t not_written() const { return not_written_; }

 private:
  // Keeps the ten values as they are: type and bytes, or their absence. False when one of them
  // cannot be read whole.
  bool save(platform::RegKey key) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      SavedValue& saved = saved_[i];
      saved.length = kSavedValueCapacity;
      saved.type = platform::REG_TYPE_NONE;
      const platform::RegStatus status = platform::reg_query_value(
          key, kParameterValues[i].name, &saved.type, saved.data, &saved.length);
      if (status == platform::REG_NOT_FOUND) {
        saved.present = false;
      } else if (status == platform::REG_OK) {
        saved.present = true;
      } else {
        return false;
      }
    }
    return true;
  }

  // Puts back the values before `failed`; the failed write itself changed nothing. A restoring
  // call that fails cannot be helped, so the others are still tried.
  void restore(platform::RegKey key, std::size_t failed) {
    for (std::size_t i = 0; i < failed; ++i) {
      const SavedValue& saved = saved_[i];
      if (saved.present) {
        (void)platform::reg_set_value(key, kParameterValues[i].name, saved.type, saved.data,
                                      saved.length);
      } else {
        (void)platform::reg_delete_value(key, kParameterValues[i].name);
      }
    }
  }

  const DriverCalibration& calibration_;
  SavedValue saved_[kValueCount];
  std::uint32_t written_ = 0;
  std::uint32_t not_written_ = 0;
};

}  // namespace

StoreOutcome store_device_parameters(const DriverCalibration& calibration, platform::RegKey id_key,
                                     const char* id_path) {
  ParameterWriter writer(calibration);
  const WalkReport report = walk_instances(id_key, id_path, kParametersWriteRights, writer);
  StoreOutcome outcome{};
  outcome.instances_written = writer.written();
  // An identifier key whose information cannot be read may hide instances with values, and so
  // may instances passed over or not reached; one without instances has nothing to write, and
  // neither has an instance no walk can reach.
  outcome.incomplete = writer.not_written() != 0 || report.passed_over != 0 ||
                       report.result == WALK_ENDED || report.result == WALK_UNREADABLE;
  return outcome;
}

}  // namespace core
