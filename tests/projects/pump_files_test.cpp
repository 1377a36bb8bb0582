// File names of projects and pumps, the project list and the copy of a stored pump.
#include "projects/pump_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "projects/project_state.h"
#include "projects/stored_pumps.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

TEST(CleanFileName, RemovesBlanksPointsWildcardsSeparatorsAndColons) {
  struct Case {
    const char* typed;
    const char* cleaned;
  } cases[] = {
      {"PRJ 1.A", "PRJ1A"},   // blanks and points go
      {"ab*c", "abc"},        // wildcards go; upper case is the caller's
      {"?P*1?", "P1"},        //
      {"../x", "x"},          // no way up out of the project root
      {"a/b", "ab"},          // no way into another directory
      {"..\\..\\x", "x"},     // nor with the other separator
      {"C:P1", "CP1"},        // no drive
      {"/etc", "etc"},        // no absolute path
      {" . ? * / \\ :", ""},  // nothing usable is left
      {"P-1_#2", "P-1_#2"},   // every other character stays in its order
  };
  for (const Case& c : cases) EXPECT_EQ(CleanFileName(c.typed), c.cleaned) << c.typed;
}

TEST(CleanFileName, UsablePumpNumbersExcludeEmptyAndTheWorkingName) {
  EXPECT_TRUE(IsUsablePumpNumber("P1"));
  EXPECT_FALSE(IsUsablePumpNumber(""));
  EXPECT_FALSE(IsUsablePumpNumber("NEWPUMP"));
  EXPECT_FALSE(IsUsablePumpNumber("NewPump"));
  EXPECT_TRUE(IsUsablePumpNumber("NEWPUMP2"));
  // The pump file of PJNAME would be the project name file.
  EXPECT_FALSE(IsUsablePumpNumber("PJNAME"));
  EXPECT_FALSE(IsUsablePumpNumber("pjName"));
  EXPECT_TRUE(IsUsablePumpNumber("PJNAME1"));
}

TEST(PumpFileNames, BaseNameAndFileSetFollowTheProjectNumber) {
  TestProgram t;
  AssignText(t.p.model.pump.projectNo, "100");
  EXPECT_EQ(ProjectDirectoryFor(t.p, "projects/"), "projects/100");
  EXPECT_EQ(PumpBaseName(t.p, "projects/", "P1"), "projects/100/P1");
  EXPECT_EQ(PumpBaseName(t.p, "", "P1"), "100/P1");
  UseFileSet(t.p, "projects/100/P1");
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P1.REC");
  EXPECT_EQ(t.p.model.branchFileName, "projects/100/P1.BRN");
  EXPECT_EQ(t.p.model.pathFileName, "projects/100/P1.DAT");
  EXPECT_EQ(t.p.model.pumpFileName, "projects/100/P1.DB");
}

TEST(ProjectList, ListsCompletePumpsWithProjectNamesInOrder) {
  Workspace ws;
  WritePumpSet("projects/200/B2", 2, 1, "200");
  WritePumpSet("projects/100/P2", 2, 1);
  WritePumpSet("projects/100/p1", 3, 2);
  WriteFile("projects/100/PJNAME.DB", "Paper Mill 3             \r\n");
  // Not pumps: a set with a file missing, the remains of an unfinished save, a lone file.
  WritePumpSet("projects/100/HALF", 1, 1);
  fs::remove("projects/100/HALF.DAT");
  WritePumpSet("projects/100/NEWPUMP", 1, 1);
  // A set beside the project name file under its name: its pump file is PJNAME.DB itself.
  WritePumpSet("projects/300/PJNAME", 1, 1, "300");
  WriteFile("projects/300/notes.txt", "x");
  // Directories no project number can name are no projects.
  WritePumpSet("projects/a.b/P1", 1, 1);
  WritePumpSet("projects/PROJECT12/P1", 1, 1);

  std::vector<StoredPump> pumps = ListStoredPumps("projects/");
  ASSERT_EQ(pumps.size(), 3u);
  EXPECT_EQ(pumps[0].projectNo, "100");
  EXPECT_EQ(pumps[0].projectName, "Paper Mill 3");
  EXPECT_EQ(pumps[0].pumpNo, "p1");
  EXPECT_EQ(pumps[0].base, "projects/100/p1");
  EXPECT_EQ(pumps[1].pumpNo, "P2");
  EXPECT_EQ(pumps[2].projectNo, "200");
  EXPECT_EQ(pumps[2].projectName, "");  // no PJNAME.DB
  EXPECT_TRUE(ListStoredPumps("missing/").empty());

  // With the incomplete sets: the one with a file missing is there, marked.
  std::vector<StoredPump> all = ListStoredPumps("projects/", true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].pumpNo, "HALF");
  EXPECT_EQ(all[0].base, "projects/100/HALF");
  EXPECT_FALSE(all[0].complete);
  EXPECT_TRUE(all[1].complete);
}

TEST(CopyStoredPump, CopiesTheFourFilesIntoTheDataDirectory) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 4, 3, "100", "Mill");
  TestProgram t;
  UseFileSet(t.p, "projects/100/P1");
  CopyStoredPump(t.p);

  const SystemModel& m = t.p.model;
  EXPECT_EQ(m.segmentFileName, "data/NEWPUMP.Rec");
  EXPECT_EQ(m.branchFileName, "data/NEWPUMP.BRN");
  EXPECT_EQ(m.pathFileName, "data/NEWPUMP.DAT");
  EXPECT_EQ(m.pumpFileName, "data/NEWPUMP.DB");
  EXPECT_EQ(ReadFile("data/NEWPUMP.REC"), ReadFile("projects/100/P1.REC"));
  EXPECT_EQ(ReadFile("data/NEWPUMP.BRN"), ReadFile("projects/100/P1.BRN"));
  EXPECT_EQ(ReadFile("data/NEWPUMP.DAT"), ReadFile("projects/100/P1.DAT"));
  EXPECT_EQ(ReadFile("data/NEWPUMP.DB"), ReadFile("projects/100/P1.DB"));
  EXPECT_EQ(TrimmedText(m.pump.projectName), "Mill");
  EXPECT_EQ(m.pump.lastSegmentNo, 4);
  EXPECT_TRUE(t.p.projects.storedPumpLoaded);
  EXPECT_EQ(StoredPumpNumber(t.p), "P1");
}

TEST(CopyStoredPump, EmptyPathFileAndLineFeedEndingsCopyAsLines) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  WriteFile("projects/100/P1.DAT", "");
  WritePumpSet("projects/100/P2", 1, 2);
  WriteFile("projects/100/P2.DAT", "|1|2|\n|1|3|");
  TestProgram t;
  UseFileSet(t.p, "projects/100/P1");
  CopyStoredPump(t.p);
  EXPECT_EQ(ReadFile("data/NEWPUMP.DAT"), "");
  UseFileSet(t.p, "projects/100/P2");
  CopyStoredPump(t.p);
  EXPECT_EQ(ReadFile("data/NEWPUMP.DAT"), "|1|2|\r\n|1|3|\r\n");
}

TEST(StoredPumpChanged, SeesAChangeInAnyOfTheFourFiles) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 2);
  TestProgram t;
  SystemModel& m = t.p.model;
  OpenStoredPump(t.p, "projects/100/P1");
  EXPECT_FALSE(StoredPumpChanged(t.p));

  m.branchPaths[2] = "|1|3|4|";
  EXPECT_TRUE(StoredPumpChanged(t.p));
  m.branchPaths[2] = "|1|3|";

  std::string rec = ReadFile("data/NEWPUMP.REC");
  WriteFile("data/NEWPUMP.REC", rec + PackSegment(Segment(4)));
  EXPECT_TRUE(StoredPumpChanged(t.p));
  WriteFile("data/NEWPUMP.REC", rec);

  // The heads the analysis writes (bytes 42 to 57) and the flow regime letter (byte 95) of a
  // record are no revision; every byte around them is, up to the record's last.
  const size_t second = kSegmentRecordBytes;  // record 2
  for (size_t at : {42, 45, 46, 50, 54, 57, 95}) {
    std::string heads = rec;
    heads[second + at] ^= 0x5A;
    WriteFile("data/NEWPUMP.REC", heads);
    EXPECT_FALSE(StoredPumpChanged(t.p)) << "byte " << at;
  }
  for (size_t at : {0, 41, 58, 94, 96, 158}) {
    std::string model = rec;
    model[second + at] ^= 0x5A;
    WriteFile("data/NEWPUMP.REC", model);
    EXPECT_TRUE(StoredPumpChanged(t.p)) << "byte " << at;
  }
  WriteFile("data/NEWPUMP.REC", rec + "short");  // a part record at the end counts for nothing
  EXPECT_FALSE(StoredPumpChanged(t.p));
  WriteFile("data/NEWPUMP.REC", rec);

  m.pump.lastNodeNo = 9;
  EXPECT_TRUE(StoredPumpChanged(t.p));
  m.pump.lastNodeNo = 0;
  EXPECT_FALSE(StoredPumpChanged(t.p));

  std::string brn = ReadFile("data/NEWPUMP.BRN");
  brn[0] ^= 1;
  WriteFile("data/NEWPUMP.BRN", brn);
  EXPECT_TRUE(StoredPumpChanged(t.p));
}

// The revisions are told from the stored pump as it was opened: its files changed on disk
// since (another run saving it, a backup put back) neither count as a revision nor hide one.
TEST(StoredPumpChanged, ComparesWithThePumpAsOpened) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 2);
  TestProgram t;
  OpenStoredPump(t.p, "projects/100/P1");
  const std::string rec = ReadFile("projects/100/P1.REC");
  WriteFile("projects/100/P1.REC", rec + PackSegment(Segment(4)));
  WriteFile("projects/100/P1.CRV", "curve");
  EXPECT_FALSE(StoredPumpChanged(t.p));
  t.p.model.branchPaths[2] = "|1|3|4|";
  EXPECT_TRUE(StoredPumpChanged(t.p));
  // Taken again (as after a save): the files as they are now.
  t.p.model.branchPaths[2] = "|1|3|";
  KeepStoredPumpFiles(t.p);
  EXPECT_TRUE(StoredPumpChanged(t.p));
  WriteFile("projects/100/P1.REC", rec);
  std::filesystem::remove("projects/100/P1.CRV");
  KeepStoredPumpFiles(t.p);
  EXPECT_FALSE(StoredPumpChanged(t.p));
}

TEST(DeleteWorkingFiles, RemovesEveryWorkingSetAndNothingElse) {
  Workspace ws;
  for (const char* dir : {"", "data/", "projects/", "elsewhere/"}) {
    WriteFile(std::string(dir) + "NEWPUMP.REC", "x");
    WriteFile(std::string(dir) + "newpump.dat", "x");
  }
  WritePumpSet("projects/100/P1", 1, 1);
  WriteFile("data/WATER.DAT", "x");
  TestProgram t;
  t.p.model.segmentFileName = "elsewhere/NEWPUMP.Rec";
  DeleteWorkingFiles(t.p);
  for (const char* dir : {"", "data/", "projects/", "elsewhere/"}) {
    EXPECT_FALSE(fs::exists(std::string(dir) + "NEWPUMP.REC")) << dir;
    EXPECT_FALSE(fs::exists(std::string(dir) + "newpump.dat")) << dir;
  }
  EXPECT_TRUE(fs::exists("data/WATER.DAT"));
  EXPECT_TRUE(fs::exists("projects/100/P1.REC"));
  // Nothing left to delete is no error.
  DeleteWorkingFiles(t.p);
}

TEST(DeleteWorkingFiles, ClosesOpenWorkingFilesButKeepsASavedSetOpen) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  TestProgram t;
  OpenRecordFile(t.p.model.segmentFile, "NEWPUMP.REC", kSegmentRecordBytes);
  OpenRecordFile(t.p.model.branchFile, "projects/100/P1.BRN", kBranchRecordBytes);
  DeleteWorkingFiles(t.p);
  EXPECT_FALSE(IsOpen(t.p.model.segmentFile));
  EXPECT_TRUE(IsOpen(t.p.model.branchFile));
  EXPECT_FALSE(fs::exists("NEWPUMP.REC"));
  CloseRecordFile(t.p.model.branchFile);
}
