// Temporary directories for tests: a fresh directory per test, made with mkdtemp under a name
// that carries a label and the process number (so that the same test run from several build
// trees at once never meets another's files), optionally the current directory while it lives,
// and removed with everything in it afterwards. Also the error code a call raises.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "base/errors.h"

class TempDir {
 public:
  // `label` names the directory ("torvex_<label>_<pid>_XXXXXX"); with `enter` the directory is
  // the current directory until the TempDir goes, and the previous one comes back then.
  explicit TempDir(std::string_view label = "test", bool enter = false) {
    std::string pattern =
        (std::filesystem::temp_directory_path() /
         ("torvex_" + std::string(label) + "_" + std::to_string(getpid()) + "_XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
      return;
    }
    path_ = pattern + "/";
    if (enter) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDir() {
    std::error_code ec;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ec);
    if (path_.empty()) return;
    // A test may have taken the write permission away to provoke an error.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending with "/" (empty when it could not be made).
  const std::string& Path() const { return path_; }

  // Writes a file below the directory, bytes as given.
  void Put(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ + name, std::ios::binary);
    out << bytes;
  }
  // The bytes of a file below the directory ("" when there is none).
  std::string Get(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ + name); }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

// A test fixture with a fresh temporary directory `dir` (ending with "/"), not entered.
class TempDirTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, std::string_view bytes) { temp_.Put(name, bytes); }
  bool Exists(const std::string& name) { return temp_.Exists(name); }

  TempDir temp_;
  const std::string dir = temp_.Path();
};

// The error code of the TrapError a call raises; 0 when it raises none.
template <typename F>
int ErrorCodeOf(F&& f) {
  try {
    f();
  } catch (const TrapError& e) {
    return e.code;
  }
  return 0;
}
