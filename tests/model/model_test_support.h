// Shared set-up of the model tests: a Program on a headless console, run in a fresh temporary
// directory that holds the working files and the screen images, with the supplied reference
// data; key scripts fed to the console; the working files read back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/workspace.h"
#include "base/errors.h"
#include "frame/main_flow.h"
#include "model/model_ops.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A workspace of the supplied files: the screen images the builder shows and saves live
    // in the current directory, and the reference data are read from it too.
    WriteSuppliedFiles(temp_);
    console_ = std::make_unique<HeadlessConsole>();
    p_ = std::make_unique<Program>();
    p_->console = console_.get();
    p_->config.dataPath = temp_.Path();
    p_->config.soundOn = 0;
    SetScreenTexts(*p_);
    UseNewPumpFiles(*p_);
  }

  void TearDown() override { CloseWorkingFiles(*p_); }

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

  std::string FileBytes(const std::string& name) const { return temp_.Get(name); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    temp_.Put(name, bytes);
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

  // The current directory of the test, with the working files; first of the members, so that
  // it goes after the console and the program.
  TempDir temp_{"model", true};

 private:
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
