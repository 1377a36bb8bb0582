// Shared helpers of the project and storage tests: a fresh temporary workspace made the
// current directory for the test, with a data directory and a project root below it, and a
// Program whose prefixes point at them. Small model files are written record by record.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "base/files.h"
#include "model/records.h"
#include "platform/headless_console.h"
#include "platform/key_script.h"
#include "program.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"

// A fresh workspace, the current directory while the test runs, with the data directory
// "data/" and the project root "projects/" below it.
class Workspace {
 public:
  Workspace() {
    std::filesystem::create_directories(dir_.Path() + "data");
    std::filesystem::create_directories(dir_.Path() + "projects");
  }
  // The workspace directory, ending with "/".
  const std::string& Path() const { return dir_.Path(); }

 private:
  TempDir dir_{"projects", true};
};

// The names of the entries of a directory, sorted: what a test expects to find there and
// nothing else.
inline std::vector<std::string> EntryNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                          ? std::filesystem::path(".")
                                          : std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies the supplied reference data files into `dir` ("" is the current directory).
inline void CopyReferenceData(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(TORVEX_SOURCE_DIR "/data")) {
    if (!e.is_regular_file() || e.path().extension() == ".md") continue;
    std::filesystem::copy_file(e.path(), (dir.empty() ? "" : dir) + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// A segment record with a recognisable description and node numbers.
inline SegmentRecord Segment(int n) {
  SegmentRecord s;
  AssignText(s.description, "/" + std::to_string(n * 10) + "/G/");
  s.fromNode = static_cast<int16_t>(n);
  s.toNode = static_cast<int16_t>(n + 1);
  s.flowGpm = 100.0f * static_cast<float>(n);
  // Water in 6 inch pipe of specification 1, so that a loaded model can show its data.
  AssignText(s.startDirection, "N");
  AssignText(s.fluidName, "Water");
  s.fluidNo = 1;
  s.specNo = 1;
  AssignText(s.nominalSize, "6");
  s.insideDiameter = 6.065f;
  s.specificGravity = 1;
  s.temperatureF = 60;
  s.viscosity = 1.12f;
  s.carrierViscosity = 1.12f;
  s.vaporPressurePsia = 0.256f;
  s.pipeRoughness = 0.00015f;
  return s;
}

inline BranchRecord Branch(int n) {
  BranchRecord b;
  b.suctionLevelMax = 192 * n;
  b.endPressurePsig = static_cast<float>(n);
  b.complete = -1;
  return b;
}

// Writes a pump file set of `segments` segments and `branches` branches under `base`.
inline void WritePumpSet(const std::string& base, int segments, int branches,
                         const std::string& projectNo = "100", const std::string& name = "") {
  std::string rec, brn, dat;
  for (int i = 1; i <= segments; ++i) rec += PackSegment(Segment(i));
  for (int i = 1; i <= branches; ++i) {
    brn += PackBranch(Branch(i));
    dat += "|1|" + std::to_string(i + 1) + "|\r\n";
  }
  PumpRecord pump;
  AssignText(pump.projectNo, projectNo);
  AssignText(pump.projectName, name);
  pump.lastSegmentNo = static_cast<int16_t>(segments);
  WriteFile(base + ".REC", rec);
  WriteFile(base + ".BRN", brn);
  WriteFile(base + ".DAT", dat);
  WriteFile(base + ".DB", PackPump(pump));
}

// A new pump of `segments` segments and `branches` branches in the working
// files of the current directory, open as the builder leaves them, for pump P1
// of project 100.
inline void BuildNewPump(Program& p, int segments, int branches) {
  SystemModel& m = p.model;
  m.segmentFileName = "NEWPUMP.Rec";
  m.branchFileName = "NEWPUMP.BRN";
  m.pathFileName = "NEWPUMP.DAT";
  m.pumpFileName = "NEWPUMP.DB";
  OpenRecordFile(m.segmentFile, m.segmentFileName, kSegmentRecordBytes);
  OpenRecordFile(m.branchFile, m.branchFileName, kBranchRecordBytes);
  for (int i = 1; i <= segments; ++i) WriteRecord(m.segmentFile, i, PackSegment(Segment(i)));
  // One record more than there are branches: only the branches are stored.
  for (int i = 1; i <= branches + 1; ++i) WriteRecord(m.branchFile, i, PackBranch(Branch(i)));
  m.branchCount = branches;
  for (int b = 1; b <= branches; ++b)
    m.branchPaths[static_cast<size_t>(b)] = "|1|" + std::to_string(b + 1) + "|";
  WriteFile("NEWPUMP.DAT", "");
  AssignText(m.pump.projectNo, "100");
  AssignText(m.pump.projectName, "Mill");
  m.pump.lastSegmentNo = static_cast<int16_t>(segments);
  p.projects.currentPumpNo = "P1";
}

// Opens the stored pump of `base` as the main menu does: its files copied into the working
// files by CopyStoredPump, and its branch paths and branch count taken from its path file, as
// loading the model takes them.
inline void OpenStoredPump(Program& p, const std::string& base) {
  UseFileSet(p, base);
  CopyStoredPump(p);
  SystemModel& m = p.model;
  std::string paths = ReadFile(base + ".DAT");
  m.branchCount = 0;
  for (size_t at = 0; at < paths.size();) {
    size_t end = paths.find("\r\n", at);
    if (end == std::string::npos) end = paths.size();
    m.branchPaths[static_cast<size_t>(++m.branchCount)] = paths.substr(at, end - at);
    at = end + 2;
  }
}

// A headless console that keeps the screen, characters and colours, before every key read,
// and at every pause, and can run a step of the test just before the key of a given number (from 0)
// is read.
struct RecordingConsole : HeadlessConsole {
  std::vector<TextScreen> shots;
  size_t hookKey = static_cast<size_t>(-1);
  std::function<void()> hook;

  std::vector<TextScreen> pauses;  // the screen at every pause

  void Sleep(double seconds) override {
    pauses.push_back(screen);
    HeadlessConsole::Sleep(seconds);
  }
  KeyPress WaitKey() override {
    shots.push_back(screen);
    if (nextKey == hookKey && hook) {
      std::function<void()> step = std::move(hook);
      hook = nullptr;
      step();
    }
    return HeadlessConsole::WaitKey();
  }
};

// A program with a headless console taking the keys of `script` (key script syntax).
// Prefixes: data in "data/", projects in "projects/", below the current directory.
struct TestProgram {
  explicit TestProgram(const std::string& script = "") {
    std::vector<KeyPress> keys;
    KeyScriptError error;
    EXPECT_TRUE(ParseKeyScript(script, keys, error)) << error.message;
    console.keys = keys;
    p.console = &console;
    p.config.dataPath = "data/";
    p.config.projectPath = "projects/";
  }
  RecordingConsole console;
  Program p;
};
