// A small hand-made model for the analysis tests: segment and branch records written straight
// into working files in a temporary directory (the current directory of the test), the branch paths
// in the model, a headless console, and a fitting table that holds only the coefficients a test
// sets.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/workspace.h"
#include "base/cp437.h"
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
  // First of the members, so that it is made (and entered) before the others and goes last.
  TempDir temp_{"analysis", true};

 public:
  AnalysisModel() {
    p.console = &console;
    p.model.segmentFileName = temp_.Path() + "NEWPUMP.Rec";
    p.model.branchFileName = temp_.Path() + "NEWPUMP.BRN";
    OpenRecordFile(p.model.segmentFile, p.model.segmentFileName, kSegmentRecordBytes);
    OpenRecordFile(p.model.branchFile, p.model.branchFileName, kBranchRecordBytes);
    for (auto& entry : p.ref.fittingTable) entry = FittingEntry{};
  }
  ~AnalysisModel() {
    CloseRecordFile(p.model.segmentFile);
    CloseRecordFile(p.model.branchFile);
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

  // Writes the supplied screen image `name` into the model's directory, the current directory
  // of the test, where the program finds its images.
  void InstallImage(const std::string& name) { WriteSuppliedFiles(temp_, name); }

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
};

// One branch of water, 500 gpm in 6.065 in pipe throughout, with a gate valve (K1 = 300,
// Kinf = 0.1) on 200 ft of pipe after the pump rising to node 4 at 50 ft; suction level 10 to
// 12 ft, not pressurized; liquid level at the branch end 55 ft, 10 PSIG.
inline void WriteOneBranchWater(AnalysisModel& m) {
  m.SetFitting(6, 300, 0.1);
  const SegmentRecord water = AnalysisModel::Liquid(500, 6.065);
  m.Segment(1, water, "/100/", 100, 0);
  m.Segment(2, water, "/Mn/", 0, 0);
  m.Segment(3, water, "/200/G/", 200, 0);
  m.Segment(4, water, "/E/", 0, 50);
  m.Branch(1, {1, 2, 3, 4}, 55, 10, 10, 12);
}

// 25 humps of cold water (`water`) in a row on one branch, the pipe falling to level 0 after
// each top. Walking back from the end every valley needs 0 ft and the top of height t needs -t:
// the tops stand at 34.2871 + 2i ft (i = 1 nearest the end), short of their minimum by 1 + 2i
// ft. Each correction raises every node upstream of it by its deficit, which leaves the next
// top 1 ft short, so every restart mends one top: 25 would be needed and the restarts stop at
// their limit. Returns the number of segments.
inline int WriteSiphonHumps(AnalysisModel& m, const SegmentRecord& water) {
  std::vector<int> path;
  int n = 0;
  auto add = [&](const std::string& description, double pipe, double elevation) {
    m.Segment(++n, water, description, pipe, elevation);
    path.push_back(n);
  };
  add("/10/", 10, 0);
  add("/Mn/", 0, 0);
  for (int i = 25; i >= 1; --i) {
    add("/40/", 40, 0);                // rising to the top
    add("/40/", 40, 34.2871 + 2 * i);  // falling from the top
  }
  add("/E/", 0, 0);
  m.Branch(1, path, 0);
  return n;
}
