// Shared set-up of the model tests: a Program on a headless console, run in a fresh temporary
// directory that holds the working files and the screen images, with the supplied reference
// data; key scripts fed to the console; the working files read back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/embedded.h"
#include "base/errors.h"
#include "model/model_ops.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"

// The error code a call raises, 0 when it raises none.
template <typename F>
int ErrorCodeOf(F&& f) {
  try {
    f();
  } catch (const TrapError& e) {
    return e.code;
  }
  return 0;
}

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startDir_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // The process number keeps the directories of test runs in other build trees apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("torvex_model_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    // A workspace of the supplied files: the screen images the builder shows and saves live
    // in the current directory, and the reference data are read from it too.
    for (const EmbeddedFile& f : EmbeddedFiles()) {
      WriteFile(f.name, std::string(reinterpret_cast<const char*>(f.bytes), f.size));
    }
    console_ = std::make_unique<HeadlessConsole>();
    p_ = std::make_unique<Program>();
    p_->console = console_.get();
    p_->config.dataPath = dir_.string() + "/";
    p_->config.soundOn = 0;
    p_->screen.panelLabels = {"",
                              "Fluid     :  ",
                              "Flow Rate :",
                              " ",
                              "Temperature - F  :",
                              "Specific Gravity :",
                              "Viscosity        :",
                              "Vapor Pressure   :",
                              " ",
                              "Pipe Spec  :",
                              "Nom Size   :",
                              " ",
                              "New Node El:         ft    in   /16"};
    p_->screen.screenTitles[1] = "Fluid Selection";
    p_->screen.screenTitles[2] = "Stock Selection";
    p_->screen.screenTitles[3] = "Specification Selection";
    p_->screen.screenTitles[4] = "Enter Your Selection :";
    UseNewPumpFiles(*p_);
  }

  void TearDown() override {
    CloseWorkingFiles(*p_);
    std::filesystem::current_path(startDir_);
    std::filesystem::remove_all(dir_);
  }

  Program& P() { return *p_; }
  HeadlessConsole& Console() { return *console_; }

  // Replaces the keys still to come with the keys of `script`.
  void Keys(const std::string& script) {
    std::vector<KeyPress> keys;
    KeyScriptError error;
    ASSERT_TRUE(ParseKeyScript(script, keys, error)) << error.message;
    console_->keys = keys;
    console_->nextKey = 0;
  }

  // Runs `step` until it returns or the keys run out.
  template <typename F>
  void RunUntilKeysEnd(F&& step) {
    try {
      step();
    } catch (const KeysExhausted&) {
    }
  }

  std::string FileBytes(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
  }

  // Segment n as it stands in the segment file.
  SegmentRecord SegmentOnDisk(int n) const {
    const std::string bytes = FileBytes("NEWPUMP.Rec");
    EXPECT_GE(bytes.size(), static_cast<size_t>(n) * kSegmentRecordBytes) << "segment " << n;
    if (bytes.size() < static_cast<size_t>(n) * kSegmentRecordBytes) return {};
    return UnpackSegment(
        std::string_view(bytes).substr((n - 1) * kSegmentRecordBytes, kSegmentRecordBytes));
  }
  int SegmentsOnDisk() const {
    return static_cast<int>(FileBytes("NEWPUMP.Rec").size() / kSegmentRecordBytes);
  }
  PumpRecord PumpOnDisk() const { return UnpackPump(FileBytes("NEWPUMP.DB")); }
  BranchRecord BranchOnDisk(int n) const {
    const std::string bytes = FileBytes("NEWPUMP.BRN");
    if (bytes.size() < static_cast<size_t>(n) * kBranchRecordBytes) return {};
    return UnpackBranch(
        std::string_view(bytes).substr((n - 1) * kBranchRecordBytes, kBranchRecordBytes));
  }

  // The characters of a screen row, from `col` for `length` columns.
  std::string ScreenText(int row, int col, int length) const;

  std::filesystem::path dir_;

 private:
  std::filesystem::path startDir_;
  std::unique_ptr<HeadlessConsole> console_;
  std::unique_ptr<Program> p_;
};

inline std::string ModelTest::ScreenText(int row, int col, int length) const {
  return ScreenChars(console_->screen, row, col, length);
}

// A listing line as text (zero bytes kept).
inline std::string ListingText(const Program& p, int line) {
  return std::string(p.model.listing[line].data(), kListingLineChars);
}
