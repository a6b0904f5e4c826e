// The desktop simulator's smaller parts: the single-instance lock and the box texts its dialogs
// show in UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "calibration/user_texts.h"
#include "platform/sim/desktop/instance_lock.h"
#include "platform/sim/registry/code_page.h"
#include "tests/support/scratch_folder.h"

namespace {

class InstanceLockTest : public tests::ScratchFolderTest {
 protected:
  InstanceLockTest() : ScratchFolderTest("instance_lock") {}
  // The variables a test changed, as they were (nullopt: unset), put back after it.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      set_or_unset(name.c_str(), value ? value->c_str() : nullptr);
    }
    ScratchFolderTest::TearDown();
  }
  static void set_or_unset(const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(InstanceLockTest, OneHolderAtATimeUntilItLetsGo) {
  const std::string lock = path("lock");
  std::string error;
  {
    sim::InstanceLock first;
    ASSERT_EQ(first.acquire(lock, &error), sim::LockResult::ACQUIRED) << error;
    EXPECT_TRUE(std::filesystem::exists(lock));
    sim::InstanceLock second;
    EXPECT_EQ(second.acquire(lock, &error), sim::LockResult::HELD);
  }
  // Nothing is left behind, and the next start takes the lock afresh.
  EXPECT_FALSE(std::filesystem::exists(lock));
  {
    sim::InstanceLock after;
    EXPECT_EQ(after.acquire(lock, &error), sim::LockResult::ACQUIRED) << error;
    sim::InstanceLock while_held;
    EXPECT_EQ(while_held.acquire(lock, &error), sim::LockResult::HELD);
  }
  EXPECT_FALSE(std::filesystem::exists(lock));

  sim::InstanceLock nowhere;
  EXPECT_EQ(nowhere.acquire(path("no/such/folder/lock"), &error), sim::LockResult::FAILED);
  EXPECT_NE(error.find("no/such/folder/lock: the lock file cannot be opened"), std::string::npos)
      << error;
}

// Where the lock lives decides who shares it: the runtime folder, else the temporary folder the
// session set, else /tmp.
TEST_F(InstanceLockTest, LockFileIsInTheUsersRuntimeFolderElseTheTemporaryOne) {
  struct Case {
    const char* runtime;    // XDG_RUNTIME_DIR, or null for unset
    const char* temporary;  // TMPDIR, or null for unset
    std::string folder;
  };
  const Case cases[] = {
      {"/run/user/1000", "/scratch/tmp", "/run/user/1000"},
      {nullptr, "/scratch/tmp", "/scratch/tmp"},
      {nullptr, "/scratch/tmp//", "/scratch/tmp"},
      {"", "/scratch/tmp", "/scratch/tmp"},
      {nullptr, nullptr, "/tmp"},
      {"run", "tmp", "/tmp"},  // relative folders are not taken
  };
  const std::string uid = std::to_string(::getuid());
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* old = std::getenv(variable);
    saved_.emplace_back(variable, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.runtime ? c.runtime : "(unset)") + " " +
                 (c.temporary ? c.temporary : "(unset)"));
    set_or_unset("XDG_RUNTIME_DIR", c.runtime);
    set_or_unset("TMPDIR", c.temporary);
    EXPECT_EQ(sim::instance_lock_path(),
              c.folder + (c.folder == "/run/user/1000" ? "/touch-calibrate-sim.lock"
                                                       : "/touch-calibrate-sim-" + uid + ".lock"));
  }
}

// The dialog reads a box's bytes through the registry's code page table, as the summary does:
// one conversion, the platform's answers (a lone or cut-off byte as the platform maps it).
TEST(DialogTextTest, BoxTextsAreReadThroughTheCodePagesTable) {
  struct Case {
    sim::CodePage code_page;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {sim::CodePage::KOREAN, core::texts::kRotatedScreen,
       u8"화면 회전상태에서는 실행 할 수 없습니다"},
      {sim::CodePage::KOREAN, core::texts::kRegistryNotFound, core::texts::kRegistryNotFound},
      // Beyond EUC-KR: a syllable only the code page's extension has.
      {sim::CodePage::KOREAN, "\x8c\x63", u8"똠"},
      // FF stands alone (U+F8F7); a lead byte cut off at the end is '?'.
      {sim::CodePage::KOREAN,
       "A\xff"
       "B",
       "A\xef\xa3\xb7"
       "B"},
      {sim::CodePage::KOREAN, "A\xc8", "A?"},
      // The same bytes in the Western code page: each byte a character of its own.
      {sim::CodePage::WESTERN, "\xc8\xad", u8"È\u00ad"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sim::utf16_to_utf8(sim::ansi_to_utf16(c.code_page, c.bytes)), c.utf8) << c.bytes;
  }
}

}  // namespace
