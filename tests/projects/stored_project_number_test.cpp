// A stored pump's own record names its project number, and that text comes from a file: it
// never leads a directory, a project name file, a saved pump or a backup out of the project
// root or the backup directory, and a revised pump goes back where it was loaded from.
#include <gtest/gtest.h>

#include "frame/traps.h"
#include "projects/backup.h"
#include "projects/pump_files.h"
#include "projects/save_pump.h"
#include "projects/stored_pumps.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

namespace {

// Project numbers a pump file made elsewhere may hold.
const char* const kForeignNumbers[] = {"../x", "../../x", "/tmp/x", "..\\x", "C:x"};

// A stored pump P1 of project 100 whose record holds `projectNo`, with the project root two
// levels down ("up/projects/"), copied into the working files as the main menu does.
void LoadForeignPump(TestProgram& t, const std::string& projectNo) {
  t.p.config.projectPath = "up/projects/";
  WritePumpSet("up/projects/100/P1", 2, 1, projectNo);
  WriteFile("up/projects/100/PJNAME.DB", "Mill" + std::string(21, ' ') + "\r\n");
  OpenStoredPump(t.p, "up/projects/100/P1");
}

// Nothing beside the workspace's data directory, the project root and its parent.
void ExpectNothingOutside(const Workspace& ws, const std::string& typed) {
  EXPECT_EQ(EntryNames(ws.Path()), (std::vector<std::string>{"data", "projects", "up"})) << typed;
  EXPECT_EQ(EntryNames("up"), std::vector<std::string>{"projects"}) << typed;
}

}  // namespace

TEST(StoredProjectNumber, TheProjectDirectoryStaysBelowTheRoot) {
  for (const char* number : kForeignNumbers) {
    TestProgram t;
    AssignText(t.p.model.pump.projectNo, number);
    std::string dir = ProjectDirectoryFor(t.p, "projects/");
    EXPECT_EQ(dir.rfind("projects/", 0), 0u) << number;
    EXPECT_EQ(dir.find_first_of(".\\:", 9), std::string::npos) << number << ": " << dir;
    EXPECT_EQ(dir.find('/', 9), std::string::npos) << number << ": " << dir;
  }
}

TEST(StoredProjectNumber, APathNotFoundWhileAStoredPumpIsReportedMakesNothingOutside) {
  for (const char* number : kForeignNumbers) {
    Workspace ws;
    TestProgram t("x");  // the key of the error box
    LoadForeignPump(t, number);
    // The report and save trap makes the project directory and its name file for a missing
    // path, and the error box does the same.
    int runs = 0;
    RunTrapped(t.p, Trap::kReportSave, [&] {
      if (++runs == 1) throw TrapError(ErrorCode::kPathNotFound, "a report step");
    });
    ShowErrorScreen(t.p, ErrorCode::kPathNotFound);
    // The error box writes its copy of the project name into the current directory, by design.
    EXPECT_TRUE(fs::exists("PJName"));
    fs::remove("PJName");
    ExpectNothingOutside(ws, number);
  }
}

TEST(StoredProjectNumber, ABackupStaysInTheBackupDirectory) {
  for (const char* number : kForeignNumbers) {
    Workspace ws;
    TestProgram t;
    LoadForeignPump(t, number);
    UseFileSet(t.p, "up/projects/100/P1");
    CopyPumpToBackup(t.p, "up/projects/BACKUP/");
    EXPECT_EQ(EntryNames("up/projects"), (std::vector<std::string>{"100", "BACKUP"})) << number;
    for (const std::string& project : EntryNames("up/projects/BACKUP")) {
      EXPECT_TRUE(fs::exists("up/projects/BACKUP/" + project + "/P1.REC")) << number;
    }
    ExpectNothingOutside(ws, number);
  }
}

TEST(StoredProjectNumber, ARevisedPumpIsSavedAgainWhereItWasLoadedFrom) {
  std::vector<std::string> numbers(std::begin(kForeignNumbers), std::end(kForeignNumbers));
  numbers.push_back("200");  // a record that names another project of the root
  for (const std::string& number : numbers) {
    Workspace ws;
    // Save again: yes; overwrite: yes; backup: no.
    TestProgram t("Y<Enter>Y<Enter>N<Enter>");
    LoadForeignPump(t, number);
    t.p.model.branchPaths[1] = "|1|2|7|";  // the branch was revised
    StoreSizedPump(t.p);
    EXPECT_EQ(TrimmedText(t.p.model.pump.projectNo), "100") << number;
    EXPECT_EQ(ReadFile("up/projects/100/P1.DAT"), "|1|2|7|\r\n") << number;
    EXPECT_EQ(UnpackPump(ReadFile("up/projects/100/P1.DB")).projectNo, t.p.model.pump.projectNo);
    EXPECT_EQ(EntryNames("up/projects"), std::vector<std::string>{"100"}) << number;
    ExpectNothingOutside(ws, number);
    EXPECT_EQ(t.console.nextKey, t.console.keys.size()) << number;
  }
}
