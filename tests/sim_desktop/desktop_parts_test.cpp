// The desktop simulator's smaller parts: the single-instance lock and the CP949 texts shown as
// UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calibration/user_texts.h"
#include "platform/sim/desktop/instance_lock.h"
#include "platform/sim/desktop/text_encoding.h"
#include "tests/support/scratch_folder.h"

namespace {

class InstanceLockTest : public tests::ScratchFolderTest {
 protected:
  InstanceLockTest() : ScratchFolderTest("instance_lock") {}
};

TEST_F(InstanceLockTest, OneHolderAtATimeUntilItLetsGo) {
  const std::string lock = path("lock");
  std::string error;
  {
    sim::InstanceLock first;
    ASSERT_EQ(first.acquire(lock, &error), sim::LockResult::ACQUIRED) << error;
    sim::InstanceLock second;
    EXPECT_EQ(second.acquire(lock, &error), sim::LockResult::HELD);
  }
  sim::InstanceLock after;
  EXPECT_EQ(after.acquire(lock, &error), sim::LockResult::ACQUIRED) << error;

  sim::InstanceLock nowhere;
  EXPECT_EQ(nowhere.acquire(path("no/such/folder/lock"), &error), sim::LockResult::FAILED);
  EXPECT_NE(error.find("no/such/folder/lock: the lock file cannot be opened"), std::string::npos)
      << error;
}

TEST_F(InstanceLockTest, LockFileIsInTheUsersRuntimeFolder) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  EXPECT_EQ(sim::instance_lock_path(), "/run/user/1000/touch-calibrate-sim.lock");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(sim::instance_lock_path(),
            "/tmp/touch-calibrate-sim-" + std::to_string(::getuid()) + ".lock");
  if (old != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  }
}

TEST(TextEncodingTest, Cp949TextsAreShownAsUtf8) {
  struct Case {
    std::string cp949;
    std::string utf8;
  };
  const Case cases[] = {
      {texts::kRotatedScreen, u8"화면 회전상태에서는 실행 할 수 없습니다"},
      {texts::kRegistryNotFound, texts::kRegistryNotFound},  // ASCII passes as it is
      // Beyond EUC-KR: a syllable only the code page's extension has.
      {"\x8c\x63", u8"똠"},
      // A byte that starts nothing, and a lead byte cut off at the end, each shown as unknown.
      {"A\xff"
       "B",
       "A\xef\xbf\xbd"
       "B"},
      {"A\xc8", "A\xef\xbf\xbd"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::cp949_to_utf8(c.cp949), c.utf8) << c.cp949;
  }
}

}  // namespace
