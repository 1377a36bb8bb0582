// A model for the report tests: a workspace of reference data and screen images in a fresh
// temporary directory (the current directory during the test), working files written record
// by record, the analysis run on them, and the printer stream read back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "analysis/pump_sizing.h"
#include "base/cp437.h"
#include "base/errors.h"
#include "frame/workspace.h"
#include "model/model_ops.h"
#include "model/records.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "platform/text_screen.h"
#include "program.h"
#include "refdata/loaders.h"

// Elevations in sixteenths of an inch.
inline int32_t Feet(double ft) {
  return static_cast<int32_t>(ft * 192 + (ft < 0 ? -0.5 : 0.5));
}

// Properties of water from the water table of the workspace.
struct Water {
  float temperature, gravity, vapor, viscosity;
};
inline constexpr Water kWater60{60, 1.00000f, 0.256390f, 1.12109f};
inline constexpr Water kWater100{100, 0.994037f, 0.950439f, 0.680945f};

// The headless console that keeps the screen at every key wait and whenever a sheet head
// takes the date (the screen as it stands while a report prints), with hooks for both.
struct ReportConsole : HeadlessConsole {
  std::vector<TextScreen> atKey;
  std::vector<TextScreen> atDate;
  std::function<void()> onKey;
  std::function<void()> onDate;
  KeyPress WaitKey() override {
    atKey.push_back(screen);
    if (onKey) onKey();
    return HeadlessConsole::WaitKey();
  }
  std::string DateText() override {
    atDate.push_back(screen);
    if (onDate) onDate();
    return HeadlessConsole::DateText();
  }
};

class ReportModel {
  // First of the members, so that it is made (and entered) before the others and goes last.
  TempDir temp_{"reports", true};

 public:
  ReportModel() {
    std::string message;
    EXPECT_TRUE(WriteWorkspace(temp_.Path(), message)) << message;

    p.console = &console;
    console.pinnedDate = "12-22-2026";  // the date of the golden files
    p.config.dataPath = "data/";
    p.config.projectPath = "projects/";
    p.config.reportHeading = "TORVEX PUMP SIZING";
    LoadFittingTable(p);
    LoadSpecList(p);
    LoadStockTable(p);
    UseNewPumpFiles(p);
    OpenWorkingFiles(p);
  }
  ~ReportModel() {
    CloseWorkingFiles(p);
    ClosePrinter(console.printer);
  }
  ReportModel(const ReportModel&) = delete;
  ReportModel& operator=(const ReportModel&) = delete;

  // A segment of water in pipe of specification 1.
  static SegmentRecord WaterSegment(const Water& w, double flowGpm, const char* size,
                                    double diameterIn) {
    SegmentRecord s;
    AssignText(s.fluidName, "WATER");
    s.fluidNo = 1;
    s.flowGpm = static_cast<float>(flowGpm);
    s.temperatureF = w.temperature;
    s.specificGravity = w.gravity;
    s.vaporPressurePsia = w.vapor;
    s.viscosity = w.viscosity;
    s.carrierViscosity = w.viscosity;
    s.specNo = 1;
    s.pipeRoughness = 0.00015f;
    AssignText(s.nominalSize, size);
    s.insideDiameter = static_cast<float>(diameterIn);
    return s;
  }

  // Writes segment record n from node `from` to node `to`, with its description and pipe
  // length, its first node at `elevationFt`. A description beginning "/M" is the pump segment.
  void Segment(int n, SegmentRecord s, int from, int to, const std::string& description,
               double pipeFt, double elevationFt) {
    AssignText(s.description, description);
    s.fromNode = static_cast<int16_t>(from);
    s.toNode = static_cast<int16_t>(to);
    s.pipeLengthFt = static_cast<float>(pipeFt);
    s.nodeElevation = Feet(elevationFt);
    WriteSegment(p, n, s);
    if (description.rfind("/M", 0) == 0) {
      p.model.pumpSegment = s;
      p.model.pumpSpecificGravity = s.specificGravity;
    }
    if (n > p.model.pump.lastSegmentNo) p.model.pump.lastSegmentNo = static_cast<int16_t>(n);
    if (to > p.model.pump.lastNodeNo) p.model.pump.lastNodeNo = static_cast<int16_t>(to);
  }

  // Writes branch record b (complete unless told otherwise) with its path, and the path file.
  void Branch(int b, const std::vector<int>& path, const BranchRecord& suction, double endLevelFt,
              double endPsig, bool complete = true) {
    BranchRecord r = suction;
    r.endPressurePsig = static_cast<float>(endPsig);
    r.endLevel = Feet(endLevelFt);
    r.complete = complete ? -1 : 0;
    WriteBranch(p, b, r);
    std::string text = "|";
    for (int n : path) text += std::to_string(n) + "|";
    p.model.branchPaths[b] = path.empty() ? "" : text;
    if (b > p.model.branchCount) p.model.branchCount = b;
    std::string file;
    for (int i = 1; i <= p.model.branchCount; ++i) file += p.model.branchPaths[i] + "\r\n";
    std::ofstream(p.model.pathFileName, std::ios::binary) << file;
  }

  static BranchRecord Suction(double psig, double minFt, double maxFt) {
    BranchRecord r;
    r.suctionPressurePsig = static_cast<float>(psig);
    r.suctionLevelMin = Feet(minFt);
    r.suctionLevelMax = Feet(maxFt);
    return r;
  }

  void Project(const std::string& number, const std::string& name, const std::string& user,
               const std::string& pump, const std::string& from, const std::string& to) {
    AssignText(p.model.pump.projectNo, number);
    AssignText(p.model.pump.projectName, name);
    AssignText(p.model.pump.userName, user);
    AssignText(p.model.pump.pumpingFrom, from);
    AssignText(p.model.pump.pumpingTo, to);
    p.projects.currentPumpNo = pump;
  }

  // Replaces the keys still to come by those of a key script.
  void Keys(const std::string& script) {
    std::vector<KeyPress> keys;
    KeyScriptError err;
    ASSERT_TRUE(ParseKeyScript(script, keys, err)) << err.message;
    console.keys = keys;
    console.nextKey = 0;
  }

  // The analysis, then the report driver on the keys of `script`; returns the printer bytes.
  // A script that ends the program through the digit 7 ends here too.
  std::string Run(const std::string& script) {
    ComputePumpDuty(p);
    EXPECT_TRUE(p.analysis.valid);
    return RunDriver(script);
  }
  std::string RunDriver(const std::string& script);

  std::string Printed() {
    ClosePrinter(console.printer);
    std::ifstream in(console.printer.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The characters of a screen row from a column, as UTF-8.
  std::string Text(int row, int col, int length) {
    return Utf8FromCp437(ScreenChars(console.screen, row, col, length));
  }

  // The temporary directory, ending with "/".
  const std::string& Dir() const { return temp_.Path(); }

  ReportConsole console;
  Program p;
};

// The printed lines of a printer stream: split at CR LF, the control codes kept in them.
inline std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The reference systems of the golden printer files (report_systems.cpp).
void BuildOneBranchOfWater(ReportModel& m);
void BuildThreeBranches(ReportModel& m);
void BuildLongBranch(ReportModel& m, int segments);
