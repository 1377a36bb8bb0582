// Shared helpers of the reference data tests: a fresh temporary data directory into which a
// test writes small data files, and a Program whose data prefix points at it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program.h"

inline const std::string kRealDataDir = TORVEX_SOURCE_DIR "/data/";

// A temporary directory removed at the end of the test.
class TempDataDir {
 public:
  TempDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "suite") + "_" +
                       (info ? info->name() : "test");
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() /
           ("torvex_refdata_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempDataDir() { std::filesystem::remove_all(dir_); }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // The directory as a data prefix, with its trailing separator.
  std::string Prefix() const { return dir_.string() + "/"; }
  std::string Path(const std::string& file) const { return (dir_ / file).string(); }

  void Write(const std::string& file, const std::string& text) const {
    std::ofstream out(dir_ / file, std::ios::binary);
    out << text;
  }
  std::string Read(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Copies a supplied file of data/ into the directory.
  void CopyReal(const std::string& file) const {
    std::filesystem::copy_file(kRealDataDir + file, dir_ / file,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path dir_;
};
