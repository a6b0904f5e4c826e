// What every port call does before and after its own work: it is counted, the handle it names
// is found (an open one, or a root with every right), a fault set for its position in the call
// sequence or for its key fires, a handle on a deleted key fails, and the call is kept in the
// call log, when there is one, with its result.
// Private to the registry room: only its own files and tests include it (sim_registry.h is
// the room's header for the rest of the simulator).
#pragma once

#include <cstdint>
#include <string>

#include "platform/sim/registry/code_page_edge.h"
#include "platform/sim/registry/registry_state.h"

namespace sim {

class PortCall {
 public:
  // The call with this position in the sequence (counted by the caller).
  PortCall(Registry::State& state, std::uint64_t position, RegOperation operation);
  PortCall(const PortCall&) = delete;
  PortCall& operator=(const PortCall&) = delete;

  // The arguments the log keeps; each costs nothing without a log.
  void record_value_name(const char* name);
  void record_length(const void* buffer, const std::uint32_t* length);
  void record_key(platform::RegKey root, const std::u16string& path);
  RegCall& record() { return call_; }  // for the fields no setter fills (access, index, type)

  // The common start of a call on an existing handle: the handle `key` names, or null when a
  // fault, an invalid handle, a deleted key or a missing right settles the call; then return
  // settled(). `right` is the access right the call needs (none for 0), which a predefined root
  // must grant too, as it is never opened; `value_name` is matched by value calls' fault rules.
  const OpenHandle* begin(platform::RegKey key, std::uint32_t right,
                          const WideName* value_name = nullptr);
  platform::RegStatus settled() { return done(status_); }
  platform::RegStatus status() const { return status_; }

  // The parts of the start, for the open, which starts from a parent and a path of its own.
  // The handle `key` names, or null.
  const OpenHandle* resolve(platform::RegKey key);
  // True, with the fault's status in status(), when one fires for the call's position or for
  // `path` below the handle's root.
  bool take_position_fault();
  bool take_rule_fault(const OpenHandle& handle, const std::u16string& path,
                       const WideName* value_name);

  // The call's result, as it returns: into the log, when there is one.
  platform::RegStatus done(platform::RegStatus status);

 private:
  void mark_injected();

  Registry::State& state_;
  std::uint64_t position_;
  RegCall call_;
  OpenHandle root_handle_;  // a root named by a call, which has no handle of its own
  platform::RegStatus status_ = platform::REG_OK;
};

}  // namespace sim
