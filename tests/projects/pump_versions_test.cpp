// Earlier versions of a saved pump: every save over a stored pump keeps the pump replaced in
// HISTORY/ of its project directory, at most five, newest first, with its curve file; a version
// is put back byte for byte; a full disk while a version is kept leaves the stored pump and its
// versions as they were; the pump list knows only the pumps themselves.
#include "projects/pump_versions.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <map>

#include "projects/save_pump.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file below the project directory, by its path: the pump, its versions, the rest.
std::map<std::string, std::string> Tree(const std::string& dir = "projects/100") {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path().string());
  }
  return files;
}

// Saves a model of `segments` segments as pump P1 of project 100, over the stored one.
void SaveOver(int segments, bool withCurve = false) {
  TestProgram t("Y<Enter>");
  BuildNewPump(t.p, segments, 1);
  if (withCurve) WriteFile("NEWPUMP.CRV", "0,100,,\r\n100,90,,\r\n200,70,,\r\n");
  SavePump(t.p, "projects/");
  CloseRecordFile(t.p.model.segmentFile);
  CloseRecordFile(t.p.model.branchFile);
  fs::remove("NEWPUMP.CRV");
}

size_t Segments(const std::string& base) {
  return ReadFile(base + ".REC").size() / kSegmentRecordBytes;
}

}  // namespace

TEST(PumpVersions, SevenSavesKeepFiveVersionsNewestFirst) {
  Workspace ws;
  for (int save = 1; save <= 7; ++save) SaveOver(save, save == 4);
  EXPECT_EQ(Segments("projects/100/P1"), 7u);
  const std::vector<PumpVersion> versions = ListPumpVersions("projects/100/P1");
  ASSERT_EQ(versions.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(versions[static_cast<size_t>(n - 1)].number, n);
    EXPECT_EQ(versions[static_cast<size_t>(n - 1)].base, VersionBase("projects/100/P1", n));
    EXPECT_EQ(Segments(VersionBase("projects/100/P1", n)), static_cast<size_t>(7 - n));
    // The fourth save had a pump curve: it goes with its version, and only there.
    EXPECT_EQ(fs::exists(VersionBase("projects/100/P1", n) + ".CRV"), n == 3);
  }
  EXPECT_EQ(EntryNames("projects/100/HISTORY"),
            (std::vector<std::string>{"P1.1", "P1.2", "P1.3", "P1.4", "P1.5"}));
  // The pump selection window lists the pump once; a first save keeps no version.
  const std::vector<StoredPump> pumps = ListStoredPumps("projects/");
  ASSERT_EQ(pumps.size(), 1u);
  EXPECT_EQ(pumps[0].pumpNo, "P1");
  TestProgram t;
  BuildNewPump(t.p, 2, 1);
  t.p.projects.currentPumpNo = "P2";
  SavePump(t.p, "projects/");
  CloseRecordFile(t.p.model.segmentFile);
  EXPECT_TRUE(ListPumpVersions("projects/100/P2").empty());
}

TEST(PumpVersions, RestoreGivesTheVersionBackAndKeepsThePumpItReplaces) {
  Workspace ws;
  for (int save = 1; save <= 5; ++save) SaveOver(save, save == 5);
  const std::map<std::string, std::string> before = Tree();
  const std::string v3 = VersionBase("projects/100/P1", 3);
  RestorePumpVersion("projects/100/P1", 3);
  for (const char* ext : {".REC", ".BRN", ".DAT", ".DB"}) {
    EXPECT_EQ(ReadFile(std::string("projects/100/P1") + ext), before.at(v3 + ext)) << ext;
  }
  EXPECT_FALSE(fs::exists("projects/100/P1.CRV"));  // version 3 had no curve
  // The pump as it stood (5 segments, with its curve) is version 1; the old 3 is now 4.
  EXPECT_EQ(ReadFile(VersionBase("projects/100/P1", 1) + ".REC"),
            before.at("projects/100/P1.REC"));
  EXPECT_EQ(ReadFile(VersionBase("projects/100/P1", 1) + ".CRV"),
            before.at("projects/100/P1.CRV"));
  EXPECT_EQ(ReadFile(VersionBase("projects/100/P1", 4) + ".REC"), before.at(v3 + ".REC"));
  EXPECT_FALSE(fs::exists("projects/100/NEWPUMP.REC"));
  EXPECT_THROW(RestorePumpVersion("projects/100/P1", 6), TrapError);
  EXPECT_THROW(RestorePumpVersion("projects/100/P9", 1), TrapError);
}

TEST(PumpVersions, ADiskFullWhileAVersionIsKeptLeavesThePumpAndItsVersions) {
  for (bool firstVersion : {true, false}) {
    SCOPED_TRACE(firstVersion ? "no version yet" : "versions kept");
    Workspace ws;
    for (int save = 1; save <= (firstVersion ? 1 : 3); ++save) SaveOver(9);
    const std::map<std::string, std::string> before = Tree();
    TestProgram t("Y<Enter>");
    BuildNewPump(t.p, 2, 1);
    // The disk fills up while the engineer answers the overwrite question: the new set is
    // made, the copy of the stored pump cannot be.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    t.console.hookKey = 1;
    t.console.hook = [&] {
      rlimit full = saved;
      full.rlim_cur = 100;
      setrlimit(RLIMIT_FSIZE, &full);
    };
    bool ended = false;
    try {
      SavePump(t.p, "projects/");
    } catch (const ProgramEnd&) {
      ended = true;  // the disk-full box ends the run
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    CloseRecordFile(t.p.model.segmentFile);
    CloseRecordFile(t.p.model.branchFile);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(fs::exists("projects/100/HISTORY"), !firstVersion);
  }
}

TEST(PumpVersions, TheClashSettledByYesKeepsThePumpBeforeItsFilesGo) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 1);
  const std::string stored = ReadFile("projects/100/P1.REC");
  TestProgram t("Y<Enter>");
  BuildNewPump(t.p, 2, 1);
  SettleNameClash(t.p);
  EXPECT_FALSE(fs::exists("projects/100/P1.REC"));
  EXPECT_EQ(ReadFile(VersionBase("projects/100/P1", 1) + ".REC"), stored);
}
