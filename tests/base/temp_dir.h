// A fresh temporary directory for a test, removed with everything in it afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvex-test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern + "/";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
  }

  // Writes a file under the directory (bytes as given).
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir + name, std::ios::binary);
    out << bytes;
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir + name); }

  std::string dir;  // ends with "/"
};
