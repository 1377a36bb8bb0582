// A small hand-made model for the analysis tests: segment and branch records written straight
// into temporary working files, the branch paths in the model, a headless console, and a
// fitting table that holds only the coefficients a test sets.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/embedded.h"
#include "base/files.h"
#include "model/records.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"

// Elevations in sixteenths of an inch.
inline int32_t Feet(double ft) {
  return static_cast<int32_t>(ft * 192);
}

class AnalysisModel {
 public:
  AnalysisModel() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "suite") + "_" +
                       (info ? info->name() : "test");
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() /
           ("torvex_analysis_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    p.console = &console;
    p.model.segmentFileName = (dir_ / "NEWPUMP.Rec").string();
    p.model.branchFileName = (dir_ / "NEWPUMP.BRN").string();
    OpenRecordFile(p.model.segmentFile, p.model.segmentFileName, kSegmentRecordBytes);
    OpenRecordFile(p.model.branchFile, p.model.branchFileName, kBranchRecordBytes);
    for (auto& entry : p.ref.fittingTable) entry = FittingEntry{};
  }
  ~AnalysisModel() {
    if (!old_.empty()) std::filesystem::current_path(old_);
    CloseRecordFile(p.model.segmentFile);
    CloseRecordFile(p.model.branchFile);
    std::filesystem::remove_all(dir_);
  }
  AnalysisModel(const AnalysisModel&) = delete;
  AnalysisModel& operator=(const AnalysisModel&) = delete;

  // A water-like segment: SG 1.0, 1 cP, 0.00015 ft roughness, 0.26 PSIA vapour pressure.
  static SegmentRecord Liquid(double flowGpm, double diameterIn, double sg = 1.0) {
    SegmentRecord s;
    s.flowGpm = static_cast<float>(flowGpm);
    s.insideDiameter = static_cast<float>(diameterIn);
    s.specificGravity = static_cast<float>(sg);
    s.viscosity = 1.0f;
    s.carrierViscosity = 1.0f;
    s.pipeRoughness = 0.00015f;
    s.fluidNo = 1;
    s.vaporPressurePsia = 0.26f;
    s.temperatureF = 60;
    AssignText(s.fluidName, "WATER");
    return s;
  }

  // Writes segment record n with its description, pipe length and first-node elevation (ft).
  // The node numbers run n to n + 1. A description with "/M" makes it the pump segment.
  void Segment(int n, SegmentRecord s, const std::string& description, double pipeFt,
               double elevationFt) {
    AssignText(s.description, description);
    s.pipeLengthFt = static_cast<float>(pipeFt);
    s.nodeElevation = Feet(elevationFt);
    s.fromNode = static_cast<int16_t>(n);
    s.toNode = static_cast<int16_t>(n + 1);
    WriteRecord(p.model.segmentFile, n, PackSegment(s));
    if (description.find("/M") != std::string::npos) {
      p.model.pumpSegment = s;
      p.model.pumpSpecificGravity = s.specificGravity;
    }
    if (n > p.model.pump.lastSegmentNo) p.model.pump.lastSegmentNo = static_cast<int16_t>(n);
  }

  // Writes branch record b as complete, with its path.
  void Branch(int b, const std::vector<int>& path, double endLevelFt, double endPsig = 0,
              double suctionMinFt = 0, double suctionMaxFt = 0, double suctionPsig = 0) {
    BranchRecord r;
    r.suctionPressurePsig = static_cast<float>(suctionPsig);
    r.suctionLevelMax = Feet(suctionMaxFt);
    r.suctionLevelMin = Feet(suctionMinFt);
    r.endPressurePsig = static_cast<float>(endPsig);
    r.endLevel = Feet(endLevelFt);
    r.complete = -1;
    WriteRecord(p.model.branchFile, b, PackBranch(r));
    std::string text = "|";
    for (int n : path) text += std::to_string(n) + "|";
    p.model.branchPaths[b] = text;
    if (b > p.model.branchCount) p.model.branchCount = b;
  }

  SegmentRecord Read(int n) {
    std::string bytes;
    ReadRecord(p.model.segmentFile, n, bytes);
    return UnpackSegment(bytes);
  }

  void SetFitting(int kind, double k1, double kInf) {
    p.ref.fittingTable[kind].k1 = static_cast<float>(k1);
    p.ref.fittingTable[kind].kInf = static_cast<float>(kInf);
  }

  std::string Dir() const { return dir_.string() + "/"; }

  // Runs the rest of the test in the model's directory, with the supplied screen image `name`
  // written there, as the program finds its images in its current directory.
  void InstallImage(const std::string& name) {
    for (const EmbeddedFile& f : EmbeddedFiles())
      if (name == f.name)
        WriteWholeFile((dir_ / name).string(),
                       std::string_view(reinterpret_cast<const char*>(f.bytes), f.size));
    if (old_.empty()) old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }

  // Replaces the keys still to come by those of a key script.
  void Keys(const std::string& script) {
    std::vector<KeyPress> keys;
    KeyScriptError err;
    ASSERT_TRUE(ParseKeyScript(script, keys, err)) << err.message;
    console.keys = keys;
    console.nextKey = 0;
  }

  // The characters of a screen row from a column, as UTF-8.
  std::string Text(int row, int col, int length) {
    return Utf8FromCp437(ScreenChars(console.screen, row, col, length));
  }

  HeadlessConsole console;
  Program p;

 private:
  std::filesystem::path dir_, old_;
};
