// The desktop simulator's registry file: where it lives, its making on first start, refusals
// that leave the file alone, and saving only what changed, by replacing the file whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/sim/desktop/tablet_file.h"
#include "platform/sim/registry/code_page.h"
#include "tests/support/scratch_folder.h"

namespace {

class TabletFileTest : public tests::ScratchFolderTest {
 protected:
  TabletFileTest() : ScratchFolderTest("tablet_file") {}

  // A saved file's text, read from its UTF-16LE after the byte-order mark.
  static std::string text_of(const std::string& bytes) {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return sim::utf16_to_utf8(units);
  }
  static ino_t inode(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  sim::Registry& registry_ = sim::registry();
};

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    old_ = had_ ? old : "";
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      ::setenv(name_, old_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST_F(TabletFileTest, DefaultFileLivesInTheUsersDataFolder) {
  struct Case {
    const char* data_home;
    const char* home;
    std::string file;  // empty: refused
  };
  const Case cases[] = {
      {"/data", "/home/pen", "/data/touch-calibrate-sim/tablet.reg"},
      {nullptr, "/home/pen", "/home/pen/.local/share/touch-calibrate-sim/tablet.reg"},
      {"", "/home/pen", "/home/pen/.local/share/touch-calibrate-sim/tablet.reg"},
      // A relative data folder is not one.
      {"data", "/home/pen", "/home/pen/.local/share/touch-calibrate-sim/tablet.reg"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    std::string error;
    EXPECT_EQ(sim::default_tablet_file(&error), c.file);
    EXPECT_EQ(error.empty(), !c.file.empty()) << error;
  }
}

TEST_F(TabletFileTest, FirstStartMakesTheFoldersAndTheFileFromTheBuiltInTablet) {
  const std::string file = path("a/b/tablet.reg");
  std::string text;
  std::string error;
  ASSERT_TRUE(sim::load_tablet_file(registry_, file, true, &text, &error)) << error;
  sim::Registry& builtin = registry_;
  EXPECT_EQ(tests::read_file(file), text);
  EXPECT_EQ(text.rfind("\xFF\xFE", 0), 0u);
  EXPECT_NE(text_of(text).find("\"VARA_X_gain_div\"=dword:00000064"), std::string::npos);
  EXPECT_TRUE(
      builtin.key_exists(platform::REG_ROOT_LOCAL_MACHINE, sim::kBuiltinTabletParametersPath));

  // The next start reads it back as it is.
  ASSERT_TRUE(sim::registry().set_dword(platform::REG_ROOT_LOCAL_MACHINE,
                                        sim::kBuiltinTabletParametersPath, "VARA_X_gain", 5));
  tests::write_file(file, sim::export_reg_text(registry_));
  std::string again;
  ASSERT_TRUE(sim::load_tablet_file(registry_, file, true, &again, &error)) << error;
  EXPECT_NE(text_of(again).find("\"VARA_X_gain\"=dword:00000005"), std::string::npos);
}

TEST_F(TabletFileTest, RefusedFilesAreLeftAsTheyWere) {
  const std::string broken = path("broken.reg");
  const std::string content =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"A\"=dword:zz\r\n";
  tests::write_file(broken, content);
  std::string text;
  std::string error;
  // Even where a missing file would be made, a malformed one is refused, not replaced.
  EXPECT_FALSE(sim::load_tablet_file(registry_, broken, true, &text, &error));
  EXPECT_EQ(error.rfind(broken + ":4:", 0), 0u) << error;
  EXPECT_EQ(tests::read_file(broken), content);

  error.clear();
  EXPECT_FALSE(sim::load_tablet_file(registry_, path("missing.reg"), false, &text, &error));
  EXPECT_EQ(error, path("missing.reg") + ": cannot be read (No such file or directory)");
  EXPECT_EQ(inode(path("missing.reg")), 0u);
}

TEST_F(TabletFileTest, SavedOnlyWhenTheRunChangedIt) {
  const std::string file = path("tablet.reg");
  std::string before;
  std::string error;
  ASSERT_TRUE(sim::load_tablet_file(registry_, file, true, &before, &error)) << error;
  const ino_t first = inode(file);

  bool saved = true;
  ASSERT_TRUE(sim::save_tablet_file(registry_, file, before, &saved, &error)) << error;
  EXPECT_FALSE(saved);
  EXPECT_EQ(inode(file), first);  // not even rewritten

  // Writing the value it already has is no change either.
  ASSERT_TRUE(registry_.set_string(platform::REG_ROOT_CURRENT_USER, "Control Panel\\Mouse",
                                   "DoubleClickWidth", "4"));
  ASSERT_TRUE(sim::save_tablet_file(registry_, file, before, &saved, &error)) << error;
  EXPECT_FALSE(saved);

  ASSERT_TRUE(registry_.set_string(platform::REG_ROOT_CURRENT_USER, "Control Panel\\Mouse",
                                   "DoubleClickWidth", "30"));
  ASSERT_TRUE(sim::save_tablet_file(registry_, file, before, &saved, &error)) << error;
  EXPECT_TRUE(saved);
  EXPECT_EQ(tests::read_file(file), sim::export_reg_text(registry_));
  EXPECT_NE(inode(file), first);  // a new file renamed over the old one
}

TEST_F(TabletFileTest, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  // A folder where the file should be: the temporary is written, the rename fails.
  const std::string target = path("in-the-way");
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(sim::replace_file(target, "text", &error));
  EXPECT_EQ(error.rfind(target + ": cannot be written", 0), 0u) << error;
  EXPECT_EQ(tests::folder_entries(target), std::vector<std::string>{});
  EXPECT_EQ(tests::folder_entries(folder()), std::vector<std::string>{"in-the-way"});

  // No folder to write the temporary into: the message names it.
  error.clear();
  EXPECT_FALSE(sim::replace_file(path("no/such/file.reg"), "text", &error));
  EXPECT_NE(error.find(path("no/such/file.reg.new-")), std::string::npos) << error;
}

TEST_F(TabletFileTest, TheUsersFileKeepsItsLinkModeAndFormat) {
  // A REGEDIT4 file in the ANSI code page, mode 600, reached through a symbolic link.
  const std::string real = path("real.reg");
  const std::string link = path("tablet.reg");
  tests::write_file(real,
                    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Mouse]\r\n"
                    "\"DoubleClickWidth\"=\"4\"\r\n\"\xC5\xCD\xC4\xA1\"=\"\xC5\xCD\"\r\n");
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("real.reg", link.c_str()), 0);
  std::string before;
  std::string error;
  ASSERT_TRUE(sim::load_tablet_file(registry_, link, false, &before, &error)) << error;
  ASSERT_TRUE(registry_.set_string(platform::REG_ROOT_CURRENT_USER, "Control Panel\\Mouse",
                                   "DoubleClickWidth", "30"));
  bool saved = false;
  ASSERT_TRUE(sim::save_tablet_file(registry_, link, before, &saved, &error)) << error;
  EXPECT_TRUE(saved);
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));  // still the link, and what it names was replaced
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(tests::read_file(real),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n\r\n[HKEY_CURRENT_USER\\Control Panel]\r\n"
            "\r\n[HKEY_CURRENT_USER\\Control Panel\\Mouse]\r\n\"DoubleClickWidth\"=\"30\"\r\n"
            "\"\xC5\xCD\xC4\xA1\"=\"\xC5\xCD\"\r\n\r\n");
  EXPECT_EQ(tests::folder_entries(folder()), (std::vector<std::string>{"real.reg", "tablet.reg"}));
}

}  // namespace
