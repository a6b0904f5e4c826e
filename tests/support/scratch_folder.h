// A folder of each test's own, made before the test and removed after it, and the whole-file
// reads, writes and command runs the tests make in it: CTest runs tests side by side, and other
// builds' runs of the same tests may share the temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

namespace tests {

// The bytes of a file, or nothing where it cannot be opened.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, hidden ones too, sorted; none where it cannot be listed.
inline std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fixture whose tests each get a fresh folder named after `stem`.
class ScratchFolderTest : public ::testing::Test {
 protected:
  explicit ScratchFolderTest(std::string stem) : stem_(std::move(stem)) {}

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + stem_ + ".XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    if (!folder_.empty()) {
      std::error_code error;  // a folder that cannot be removed spoils no test
      std::filesystem::remove_all(folder_, error);
    }
  }

  const std::string& folder() const { return folder_; }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  // Runs `command_line` through the shell with nothing on its standard input and its standard
  // output and error in the folder's files "out" and "err"; its exit status, or -1 when it did
  // not exit.
  int run_here(const std::string& command_line) const {
    const std::string line =
        command_line + " >'" + path("out") + "' 2>'" + path("err") + "' </dev/null";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string stem_;
  std::string folder_;
};

}  // namespace tests
