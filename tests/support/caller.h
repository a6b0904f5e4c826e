// Where a test helper was called from, so that a failure inside the helper names the test's
// line: a helper takes `tests::Caller caller = {}` as its last parameter and opens with
// `const tests::CallerTrace trace(caller);`, as a helper given __LINE__ reports it.
#pragma once

#include <gtest/gtest.h>

namespace tests {

// Built where the helper's default argument is evaluated: at the helper's call.
struct Caller {
  Caller(const char* call_file = __builtin_FILE(), int call_line = __builtin_LINE())
      : file(call_file), line(call_line) {}
  const char* file;
  int line;
};

// A GoogleTest trace of the caller's file and line while it lives.
class CallerTrace {
 public:
  explicit CallerTrace(const Caller& caller) : trace_(caller.file, caller.line, "called here") {}

 private:
  ::testing::ScopedTrace trace_;
};

}  // namespace tests
