// Saving a pump into its project directory: the four files, the name clash, the
// sequence after the results with the backup, and the stored pump saved again
// after a revision.
#include "projects/save_pump.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>

#include "../support/mounts.h"
#include "base/files.h"
#include "projects/backup.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Records(int segments) {
  std::string out;
  for (int i = 1; i <= segments; ++i) out += PackSegment(Segment(i));
  return out;
}

}  // namespace

TEST(SavePump, StoresTheFourFilesInANewProjectDirectory) {
  Workspace ws;
  TestProgram t;
  BuildNewPump(t.p, 5, 3);
  SavePump(t.p, "projects/");

  EXPECT_EQ(ReadFile("projects/100/PJNAME.DB"), "Mill" + std::string(21, ' ') + "\r\n");
  EXPECT_EQ(ReadFile("projects/100/P1.REC"), Records(5));
  EXPECT_EQ(fs::file_size("projects/100/P1.REC"), 5u * 159u);
  EXPECT_EQ(fs::file_size("projects/100/P1.BRN"), 66u);
  EXPECT_EQ(ReadFile("projects/100/P1.BRN"),
            PackBranch(Branch(1)) + PackBranch(Branch(2)) + PackBranch(Branch(3)));
  EXPECT_EQ(ReadFile("projects/100/P1.DAT"), "|1|2|\r\n|1|3|\r\n|1|4|\r\n");
  EXPECT_EQ(ReadFile("projects/100/P1.DB"), PackPump(t.p.model.pump));
  EXPECT_FALSE(fs::exists("projects/100/NEWPUMP.REC"));
  EXPECT_FALSE(fs::exists("projects/100/NEWPUMP.BRN"));
  // The saved set is the one in use.
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P1.REC");
  EXPECT_EQ(t.p.model.pathFileName, "projects/100/P1.DAT");
  EXPECT_EQ(t.p.model.pumpFileName, "projects/100/P1.DB");
  EXPECT_EQ(t.console.nextKey, 0u);  // nothing was asked
}

// The branch file is stored with one record a branch, however many it holds: records beyond
// the last are stored as fresh (zero) records, one cut short with the bytes it has, and
// records beyond the branch count are left out.
TEST(SavePump, OneBranchRecordABranch) {
  const std::string b1 = PackBranch(Branch(1)), b2 = PackBranch(Branch(2));
  struct Case {
    std::string file;    // the working branch file
    int branches;
    std::string stored;  // P1.BRN
  } cases[] = {
      {b1 + b2, 1, b1},
      {b1, 3, b1 + std::string(44, '\0')},
      {b1 + b2.substr(0, 10), 2, b1 + b2.substr(0, 10) + std::string(12, '\0')},
  };
  for (const Case& c : cases) {
    Workspace ws;
    TestProgram t;
    BuildNewPump(t.p, 4, c.branches);
    CloseRecordFile(t.p.model.branchFile);
    WriteFile("NEWPUMP.BRN", c.file);
    OpenRecordFile(t.p.model.branchFile, "NEWPUMP.BRN", kBranchRecordBytes);
    SavePump(t.p, "projects/");
    EXPECT_EQ(ReadFile("projects/100/P1.BRN"), c.stored) << c.branches;
  }
}

TEST(SavePump, OverwriteYesReplacesAllFourFiles) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 9, 1);
  WriteFile("projects/100/PJNAME.DB", "Mill\r\n");
  TestProgram t("Y<Enter>");
  t.console.logScreens = true;
  BuildNewPump(t.p, 2, 2);
  SavePump(t.p, "projects/");
  EXPECT_NE(t.console.screenLog.find("File Already Exists - Overwrite (Y/N)?"), std::string::npos);
  EXPECT_EQ(ReadFile("projects/100/P1.REC"), Records(2));
  EXPECT_EQ(fs::file_size("projects/100/P1.BRN"), 44u);
  EXPECT_EQ(ReadFile("projects/100/P1.DAT"), "|1|2|\r\n|1|3|\r\n");
  EXPECT_EQ(ReadFile("projects/100/P1.DB"), PackPump(t.p.model.pump));
  EXPECT_EQ(t.p.projects.currentPumpNo, "P1");
}

TEST(SavePump, OverwriteNoAsksForANewNumberAsOftenAsNeeded) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 9, 1);
  WritePumpSet("projects/100/P2", 9, 1);
  const std::string p1 = ReadFile("projects/100/P1.REC");
  // N, then P2 (also taken): N again, then "p 3" which is cleaned to P3.
  TestProgram t("N<Enter>P2<Enter>n<Enter>p 3<Enter>");
  t.console.logScreens = true;
  BuildNewPump(t.p, 2, 1);
  SavePump(t.p, "projects/");
  EXPECT_NE(t.console.screenLog.find("Enter a NEW PUMP NUMBER :"), std::string::npos);
  EXPECT_EQ(ReadFile("projects/100/P1.REC"), p1);
  EXPECT_EQ(ReadFile("projects/100/P3.REC"), Records(2));
  EXPECT_TRUE(fs::exists("projects/100/P3.BRN"));
  EXPECT_TRUE(fs::exists("projects/100/P3.DAT"));
  EXPECT_TRUE(fs::exists("projects/100/P3.DB"));
  EXPECT_EQ(t.p.projects.currentPumpNo, "P3");
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P3.REC");
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

TEST(SavePump, AClashWithOnlyOneFileLeftIsSettledBeforeAnyRename) {
  Workspace ws;
  WriteFile("projects/100/P1.DB", "old");
  TestProgram t("N<Enter>P4<Enter>");
  BuildNewPump(t.p, 1, 1);
  SavePump(t.p, "projects/");
  EXPECT_EQ(ReadFile("projects/100/P1.DB"), "old");
  EXPECT_FALSE(fs::exists("projects/100/P1.REC"));
  EXPECT_TRUE(fs::exists("projects/100/P4.REC"));
}

TEST(SavePump, TheProjectNameFileIsNoPumpToOverwrite) {
  Workspace ws;
  WriteFile("projects/100/PJNAME.DB", "Mill" + std::string(21, ' ') + "\r\n");
  WritePumpSet("projects/100/P1", 1, 1);
  // The new number typed at the clash would name the pump file PJNAME.DB: it is asked again.
  TestProgram t("N<Enter>pjname<Enter>P2<Enter>");
  BuildNewPump(t.p, 2, 1);
  SavePump(t.p, "projects/");
  EXPECT_EQ(ReadFile("projects/100/PJNAME.DB"), "Mill" + std::string(21, ' ') + "\r\n");
  EXPECT_FALSE(fs::exists("projects/100/PJNAME.REC"));
  EXPECT_EQ(ReadFile("projects/100/P2.REC"), Records(2));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

// A project prefix without its closing separator is joined by plain concatenation: project
// 100 is the directory store100, and no directory "store" is made on the way.
TEST(StoreSizedPump, APrefixWithoutSeparatorMakesNoDirectoryOfItsOwn) {
  Workspace ws;
  TestProgram t("Ann<Enter>100<Enter>Plant<Enter>P1<Enter>T1<Enter>T2<Enter>Y<Enter>N<Enter>");
  t.p.config.projectPath = "store";
  BuildNewPump(t.p, 2, 1);
  StoreSizedPump(t.p);
  EXPECT_EQ(ReadFile("store100/P1.REC"), Records(2));
  EXPECT_EQ(ReadFile("store100/PJNAME.DB"), "Plant" + std::string(20, ' ') + "\r\n");
  EXPECT_EQ(t.p.model.segmentFileName, "store100/P1.REC");
  EXPECT_FALSE(fs::exists("store"));
  EXPECT_EQ(EntryNames("."), (std::vector<std::string>{"data", "projects", "store100"}));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

TEST(SaveAndOfferBackup, SavesDeletesTheWorkingFilesAndKeepsTheSavedSetInUse) {
  Workspace ws;
  WriteFile("data/NEWPUMP.REC", "stale");
  TestProgram t("x<Enter>N<Enter>");  // the backup question asks again after "X"
  BuildNewPump(t.p, 3, 1);
  SaveAndOfferBackup(t.p);
  EXPECT_TRUE(fs::exists("projects/100/P1.REC"));
  for (const char* f : {"NEWPUMP.REC", "NEWPUMP.BRN", "NEWPUMP.DAT", "data/NEWPUMP.REC"}) {
    EXPECT_FALSE(fs::exists(f)) << f;
  }
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P1.REC");
  // The saved set stays open for the builder, which writes through to it.
  ASSERT_TRUE(IsOpen(t.p.model.segmentFile));
  ASSERT_TRUE(IsOpen(t.p.model.branchFile));
  EXPECT_EQ(fs::path(t.p.model.segmentFile.path).filename(), "P1.REC");
  EXPECT_EQ(fs::path(t.p.model.branchFile.path).filename(), "P1.BRN");
  EXPECT_EQ(t.console.screen.fg, 15);
  EXPECT_EQ(t.console.screen.bg, 4);
  EXPECT_GE(t.console.clock,
            9 * 3600.0 + 1.0);  // "Pump saved......" stood a second
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

TEST(Backup, CopiesThePumpAndItsProjectNameToTheConfirmedDirectory) {
  Workspace ws;
  // Backup: yes; the directory offered is kept with Enter, and confirmed.
  TestProgram t("Y<Enter><Enter>Y<Enter>");
  BuildNewPump(t.p, 3, 2);
  SaveAndOfferBackup(t.p);
  for (const char* f : {"P1.REC", "P1.BRN", "P1.DAT", "P1.DB", "PJNAME.DB"}) {
    EXPECT_EQ(ReadFile(std::string("projects/BACKUP/100/") + f),
              ReadFile(std::string("projects/100/") + f))
        << f;
  }
  EXPECT_EQ(t.p.projects.backupDirectory, "projects/BACKUP/");
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

// The error box of a backup as the log shows it at its key: the lines on rows 11 to 13 and
// the place on row 14, between the borders.
std::vector<std::string> BoxLinesAt(const std::string& log) {
  const size_t at = log.find("***   ERROR  ***");
  if (at == std::string::npos) return {};
  const size_t start = log.rfind("=== key", at);
  std::vector<std::string> rows;
  std::string screen = log.substr(log.find('\n', start) + 1);
  for (int r = 1; r <= 14; ++r) {
    const size_t end = screen.find('\n');
    std::string line = screen.substr(0, end);
    screen = screen.substr(end + 1);
    if (r < 11) continue;
    // Between the borders (columns 9 to 71): the UTF-8 border takes three bytes.
    line = line.substr(line.find("\u2551") + 3);
    line = line.substr(0, line.find("\u2551"));
    const size_t first = line.find_first_not_of(' ');
    rows.push_back(first == std::string::npos
                       ? ""
                       : line.substr(first, line.find_last_not_of(' ') - first + 1));
  }
  return rows;
}

TEST(Backup, AMissingDestinationShowsDiskNotReadyAndTheSaveGoesOn) {
  Workspace ws;
  // Another directory typed over the one offered: its parent does not exist.
  TestProgram t("Y<Enter>gone/drive/<Enter>Y<Enter><Space>");
  t.console.logScreens = true;
  BuildNewPump(t.p, 2, 1);
  SaveAndOfferBackup(t.p);
  EXPECT_EQ(BoxLinesAt(t.console.screenLog),
            (std::vector<std::string>{"DISK NOT READY", "Make sure diskette is properly inserted",
                                      "and press any key to continue", "gone/drive/"}));
  EXPECT_FALSE(fs::exists("gone"));
  EXPECT_TRUE(fs::exists("projects/100/P1.REC"));
  EXPECT_FALSE(fs::exists("NEWPUMP.REC"));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

// A destination that fills up while the pump is copied (a tmpfs of four pages, each file
// taking one, five files to copy): the DISK FULL box, the run goes on, and nothing of the
// set is left in the destination.
TEST(Backup, AFullDestinationShowsDiskFullLeavesNoPartialSetAndTheSaveGoesOn) {
  Workspace ws;
  fs::create_directories("usb");
  TmpfsMount small("usb", "16k");
  if (!small.Mounted()) GTEST_SKIP() << small.Why();
  WriteFile("usb/OTHER.TXT", "kept");
  TestProgram t("Y<Enter>usb/<Enter>Y<Enter><Space>");
  t.console.logScreens = true;
  BuildNewPump(t.p, 2, 1);
  SaveAndOfferBackup(t.p);
  const std::vector<std::string> box = BoxLinesAt(t.console.screenLog);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_EQ(box[0], "DISK FULL");
  EXPECT_EQ(box[1], "Free disk space, then ask TORVEX project support:");
  EXPECT_EQ(EntryNames("usb"), (std::vector<std::string>{"OTHER.TXT"}));
  EXPECT_TRUE(fs::exists("projects/100/P1.REC"));
  EXPECT_FALSE(fs::exists("NEWPUMP.REC"));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

// A backup made again over an earlier one replaces its files whole.
TEST(Backup, ABackupMadeAgainReplacesTheEarlierOne) {
  Workspace ws;
  WriteFile("usb/100/P1.REC", "old");
  WriteFile("usb/100/P1.DB", "old");
  TestProgram t("Y<Enter>usb/<Enter>Y<Enter>");
  BuildNewPump(t.p, 3, 1);
  SaveAndOfferBackup(t.p);
  EXPECT_EQ(ReadFile("usb/100/P1.REC"), ReadFile("projects/100/P1.REC"));
  EXPECT_EQ(ReadFile("usb/100/P1.DB"), ReadFile("projects/100/P1.DB"));
  EXPECT_EQ(EntryNames("usb/100"),
            (std::vector<std::string>{"P1.BRN", "P1.DAT", "P1.DB", "P1.REC", "PJNAME.DB"}));
}

TEST(Backup, NoAtTheDirectoryMakesNoBackup) {
  Workspace ws;
  TestProgram t("Y<Enter><Enter>N<Enter>");
  BuildNewPump(t.p, 2, 1);
  SaveAndOfferBackup(t.p);
  EXPECT_FALSE(fs::exists("projects/BACKUP"));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

TEST(StoreSizedPump, ANewPumpGetsItsProjectDataAndIsSaved) {
  Workspace ws;
  TestProgram t(
      "Ann<Enter>200<Enter>Plant<Enter>A1<Enter>T1<Enter>T2<Enter>Y<"
      "Enter>N<Enter>");
  BuildNewPump(t.p, 2, 1);
  StoreSizedPump(t.p);
  EXPECT_EQ(ReadFile("projects/200/PJNAME.DB"), "Plant" + std::string(20, ' ') + "\r\n");
  EXPECT_EQ(ReadFile("projects/200/A1.REC"), Records(2));
  EXPECT_EQ(ReadFile("projects/200/A1.DB"), PackPump(t.p.model.pump));
  EXPECT_EQ(TrimmedText(t.p.model.pump.pumpingTo), "T2");
  EXPECT_FALSE(fs::exists("NEWPUMP.REC"));
}

TEST(StoreSizedPump, AStoredPumpOnlyReviewedIsNotSavedAgain) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 1);
  TestProgram t;  // no keys: any question would end the run
  OpenStoredPump(t.p, "projects/100/P1");
  StoreSizedPump(t.p);
  EXPECT_EQ(t.p.model.segmentFileName, "data/NEWPUMP.Rec");
  EXPECT_TRUE(fs::exists("data/NEWPUMP.REC"));
}

TEST(StoreSizedPump, ARevisedStoredPumpIsOfferedToBeSavedUnderItsNumber) {
  struct Case {
    const char* keys;
    bool saved;
  } cases[] = {
      {"Y<Enter>Y<Enter>N<Enter>", true},  // save again, overwrite, no backup
      {"N<Enter>", false},                 // left as it was stored
  };
  for (const Case& c : cases) {
    Workspace ws;
    WritePumpSet("projects/100/P1", 3, 1);
    const std::string stored = ReadFile("projects/100/P1.REC");
    TestProgram t(c.keys);
    t.console.logScreens = true;
    OpenStoredPump(t.p, "projects/100/P1");
    SystemModel& m = t.p.model;
    m.branchPaths[1] = "|1|2|3|";  // the branch was extended
    OpenRecordFile(m.segmentFile, m.segmentFileName, kSegmentRecordBytes);
    WriteRecord(m.segmentFile, 4, PackSegment(Segment(4)));
    StoreSizedPump(t.p);
    EXPECT_NE(t.console.screenLog.find("Pump revised - SAVE it again (Y/N)?"), std::string::npos);
    if (c.saved) {
      EXPECT_EQ(ReadFile("projects/100/P1.REC"), Records(4));
      EXPECT_EQ(ReadFile("projects/100/P1.DAT"), "|1|2|3|\r\n");
      EXPECT_EQ(m.segmentFileName, "projects/100/P1.REC");
      EXPECT_FALSE(fs::exists("data/NEWPUMP.REC"));
      EXPECT_FALSE(StoredPumpChanged(t.p));
    } else {
      EXPECT_EQ(ReadFile("projects/100/P1.REC"), stored);
      EXPECT_EQ(m.segmentFileName, "data/NEWPUMP.Rec");
    }
    EXPECT_EQ(t.console.nextKey, t.console.keys.size());
    CloseRecordFile(m.segmentFile);
  }
}

namespace {

// While it lives, no file of the process may grow past `bytes`: a write beyond that fails as
// on a full disk. The limit is lifted again when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

// The four files of pump P1 of project 100 and what else the project directory holds.
std::map<std::string, std::string> ProjectFiles() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator("projects/100")) {
    files[e.path().filename().string()] = ReadFile(e.path().string());
  }
  return files;
}

}  // namespace

TEST(SavePumpSafety, ADiskFullAfterTheOverwriteAnswerLeavesAWholePump) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 9, 2);
  WriteFile("projects/100/PJNAME.DB", "Mill\r\n");
  const std::map<std::string, std::string> before = ProjectFiles();
  TestProgram t("Y<Enter>");
  BuildNewPump(t.p, 2, 1);
  std::optional<FileSizeLimit> full;
  // The disk fills up while the engineer answers the overwrite question.
  t.console.hookKey = 1;
  t.console.hook = [&] { full.emplace(1); };
  bool ended = false;
  try {
    SavePump(t.p, "projects/");
  } catch (const ProgramEnd&) {
    ended = true;  // a full disk ends the run
  }
  full.reset();
  const std::map<std::string, std::string> after = ProjectFiles();
  // Either the old pump stands as it was, or the new one stands whole: never a mixture.
  if (ended) {
    EXPECT_EQ(after, before);
  } else {
    EXPECT_EQ(after.at("P1.REC"), Records(2));
    EXPECT_EQ(after.at("P1.BRN"), PackBranch(Branch(1)));
    EXPECT_EQ(after.at("P1.DAT"), "|1|2|\r\n");
    EXPECT_EQ(after.at("P1.DB"), PackPump(t.p.model.pump));
    EXPECT_EQ(after.size(), 5u);  // the pump's four files and PJNAME.DB, nothing left over
  }
}

TEST(SavePumpSafety, ADiskFullWhileTheNewFilesAreWrittenKeepsTheStoredPumpAndLeavesNoRemains) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  WriteFile("projects/100/PJNAME.DB", "Mill\r\n");
  const std::map<std::string, std::string> before = ProjectFiles();
  TestProgram t("Y<Enter>");
  BuildNewPump(t.p, 2, 1);
  bool ended = false;
  {
    // The new segment file (two records) does not fit.
    FileSizeLimit full(100);
    try {
      SavePump(t.p, "projects/");
    } catch (const ProgramEnd&) {
      ended = true;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(ProjectFiles(), before);
}
