// Faults of the storage met in whole headless sessions on the binary: a project root that
// cannot be written, a project prefix whose directories are missing, and a disk that fills up
// at the save. Each shows the box of its cause at its rows and leaves the sized model whole in
// the working files, for the next start to give back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../support/mounts.h"
#include "session_support.h"

namespace {

using namespace e2e;

// The key script up to and including its first line `line`.
std::string KeysThrough(const std::string& script, const std::string& line) {
  const size_t at = script.find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  return script.substr(0, at + line.size() + 2);
}

// The screens of the log that wait at the error box (not at the exit question over it).
std::vector<std::string> BoxScreens(const std::string& log) {
  std::vector<std::string> boxes;
  for (const std::string& s : Screens(log)) {
    if (Row(s, 8).find("***   ERROR  ***") != std::string::npos &&
        Row(s, 12).find("EXIT to DOS") == std::string::npos)
      boxes.push_back(s);
  }
  return boxes;
}

// The text of a box row between the borders, without the blanks around it.
std::string BoxRow(const std::string& screen, int row) {
  std::string text = Columns(Row(screen, row), 9, 63);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ExpectPathFileBox(const std::string& box, const std::string& named) {
  EXPECT_EQ(BoxRow(box, 11), "PATH/FILE ERROR");
  EXPECT_EQ(BoxRow(box, 12), "Make sure the TORVEX files are");
  EXPECT_EQ(BoxRow(box, 13), "all located within this path");
  EXPECT_EQ(BoxRow(box, 14), named);
  EXPECT_EQ(BoxRow(box, 16), "Press Any Key To Continue");
}

// The working files hold the sized model of session (a): six segments, one branch with its
// path, and a pump record that counts them.
void ExpectSizedModelInTheWorkingFiles(const Workspace& ws) {
  ExpectWorkingFilesHoldAModel(ws);
  EXPECT_EQ(ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC")).size(), 6u);
  EXPECT_EQ(ReadLines(FindFile(ws.Path(), "NEWPUMP.DAT")),
            (std::vector<std::string>{"|1|2|3|4|5|6|"}));
  EXPECT_EQ(ReadPump(FindFile(ws.Path(), "NEWPUMP.DB")).lastSegmentNo, 6);
  EXPECT_GE(ReadBranches(FindFile(ws.Path(), "NEWPUMP.BRN")).size(), 1u);
}

// The engineer leaves at the box: a key (the box comes again), then Esc and Y.
const char kLeaveAtTheBox[] = "<Space><Space><Esc>Y\n";

TEST(StorageFaults, AProjectRootThatCannotBeWrittenShowsItsCauseAndKeepsTheModel) {
  Workspace ws;
  const std::string root = (ws / "projects").string();
  // Root cannot write into a directory without write permission: a read-only tmpfs
  // stands in for it then.
  TmpfsMount readOnly(root, "64k", true);
  if (!readOnly.Mounted()) chmod(root.c_str(), 0555);
  if (CanWriteIn(root)) {
    chmod(root.c_str(), 0755);
    GTEST_SKIP() << "no read-only project root can be made here: " << readOnly.Why();
  }
  const RunResult run =
      ws.RunKeys(KeysThrough(SessionKeys("one_branch_water.keys"), "100<Enter>") + kLeaveAtTheBox);
  chmod(root.c_str(), 0755);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> boxes = BoxScreens(run.log);
  ASSERT_GE(boxes.size(), 2u) << "the box, and again after its key";
  for (const std::string& box : boxes) ExpectPathFileBox(box, "projects/100");
  ExpectSizedModelInTheWorkingFiles(ws);
}

TEST(StorageFaults, AProjectPrefixInMissingDirectoriesShowsItsCauseAndMakesNoneOfThem) {
  Workspace ws;
  WriteFile(ws / "TORVEX.CFG", "\"TORVEX\",\"data/\",\"site/plant/projects/\",\"OFF\",\"H\"\r\n");
  const RunResult run =
      ws.RunKeys(KeysThrough(SessionKeys("one_branch_water.keys"), "100<Enter>") + kLeaveAtTheBox);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> boxes = BoxScreens(run.log);
  ASSERT_GE(boxes.size(), 2u);
  for (const std::string& box : boxes) ExpectPathFileBox(box, "site/plant/projects/100");
  EXPECT_FALSE(fs::exists(ws / "site"));
  ExpectSizedModelInTheWorkingFiles(ws);
}

TEST(StorageFaults, ADiskFullAtTheSaveShowsTheBoxNamesTheFileAndKeepsTheModel) {
  Workspace ws;
  const std::string root = (ws / "projects").string();
  // Three pages: two taken by a file of someone else's, one left for PJNAME.DB.
  TmpfsMount small(root, "12k");
  if (!small.Mounted()) GTEST_SKIP() << small.Why();
  WriteFile(ws / "projects" / "FILLER", std::string(8192, 'x'));
  const RunResult run =
      ws.RunKeys(KeysThrough(SessionKeys("one_branch_water.keys"), "# No backup.") + "<Space>\n");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("torvex: Disk full: projects/100/NEWPUMP.REC (error 61)"),
            std::string::npos)
      << run.errors;
  const std::vector<std::string> boxes = BoxScreens(run.log);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(BoxRow(boxes[0], 11), "DISK FULL");
  EXPECT_EQ(BoxRow(boxes[0], 14), "projects/100/NEWPUMP.REC");
  // Nothing of the new set is left in the project; the model with its project data is in
  // the working files.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(ws / "projects" / "100"))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"PJNAME.DB"}));
  ExpectSizedModelInTheWorkingFiles(ws);
  EXPECT_EQ(TrimmedText(ReadPump(FindFile(ws.Path(), "NEWPUMP.DB")).projectName), "Mill Water");
}

}  // namespace
