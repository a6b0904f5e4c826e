// The instance walk: the subkey count taken once, each instance's parameters key opened by its
// full path, passed over or the walk ended as its failures require.
#include "store/instance_walk.h"

#include "store/registry_layout.h"

namespace core {

namespace {

// The key information call of the walk; only the count asked for is used, but the class name
// must fit its 260-character buffer for the call to succeed.
bool query_count(platform::RegKey key, std::uint32_t* subkeys, std::uint32_t* values) {
  char class_name[kClassNameCapacity];
  std::uint32_t class_length = kClassNameCapacity;
  return platform::reg_query_info_key(key, class_name, &class_length, subkeys, values) ==
         platform::REG_OK;
}

void close_parameters_key(platform::RegKey key) {
  // The handle is given up either way; a failed close leaves nothing the walk could do.
  (void)platform::reg_close_key(key);
}

}  // namespace

WalkReport walk_instances(platform::RegKey id_key, const char* id_path, std::uint32_t access,
                          InstanceVisitor& visitor) {
  WalkReport report{WALK_UNREADABLE, 0, 0};
  std::uint32_t instance_count = 0;
  if (!query_count(id_key, &instance_count, nullptr)) {
    return report;
  }
  if (instance_count == 0) {
    report.result = WALK_NO_INSTANCES;
    return report;
  }
  // The count is not queried again: instances added or removed meanwhile show up as enumeration
  // failures or are not seen.
  for (std::uint32_t index = 0; index < instance_count; ++index) {
    char name[kInstanceNameCapacity];
    std::uint32_t name_length = kInstanceNameCapacity;
    if (platform::reg_enum_key(id_key, index, name, &name_length) != platform::REG_OK) {
      ++report.passed_over;
      continue;
    }
    char path[kKeyPathCapacity];
    if (!parameters_key_path(path, id_path, name)) {
      ++report.never_reachable;  // treated as a key that cannot be opened
      continue;
    }
    platform::RegKey parameters_key = 0;
    const platform::RegStatus opened =
        platform::reg_open_key(platform::REG_ROOT_LOCAL_MACHINE, path, 0, access, &parameters_key);
    if (opened != platform::REG_OK) {
      if (opened != platform::REG_NOT_FOUND) {
        ++report.passed_over;  // there, but refused (or failing): it may hold values
      }
      continue;
    }
    std::uint32_t value_count = 0;
    if (!query_count(parameters_key, nullptr, &value_count)) {
      close_parameters_key(parameters_key);
      report.result = WALK_ENDED;
      return report;
    }
    if (value_count == 0) {
      close_parameters_key(parameters_key);
      continue;
    }
    const bool go_on = visitor.visit(parameters_key);
    close_parameters_key(parameters_key);
    if (!go_on) {
      report.result = WALK_ENDED;
      return report;
    }
  }
  report.result = WALK_COMPLETED;
  return report;
}

}  // namespace core
