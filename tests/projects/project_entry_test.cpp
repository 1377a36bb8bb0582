// The PROJECT DATA form: cleaning of the numbers, the project name file, the
// confirmation.
#include "projects/project_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "projects/pump_files.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the form on a fresh program with `keys`; the program is left for the
// checks.
struct Form {
  explicit Form(const std::string& keys, const std::string& root = "projects/") : t(keys) {
    t.p.config.projectPath = root;
    ProjectDataEntry(t.p);
  }
  TestProgram t;
  const PumpRecord& pump() const { return t.p.model.pump; }
};

}  // namespace

TEST(ProjectDataEntry, StoresTheCleanedNumbersAndWritesTheProjectNameFile) {
  Workspace ws;
  Form f(
      "Jane Doe<Enter>PRJ 1.A<Enter>Mill Three<Enter>ab*c<Enter>Stock "
      "chest<Enter>"
      "Headbox<Enter>Y<Enter>");
  EXPECT_EQ(FieldText(f.pump().userName), "Jane Doe" + std::string(17, ' '));
  EXPECT_EQ(FieldText(f.pump().projectNo), "PRJ1A   ");
  EXPECT_EQ(TrimmedText(f.pump().projectName), "Mill Three");
  EXPECT_EQ(TrimmedText(f.pump().pumpingFrom), "Stock chest");
  EXPECT_EQ(TrimmedText(f.pump().pumpingTo), "Headbox");
  EXPECT_EQ(f.t.p.projects.currentPumpNo, "ABC");
  EXPECT_EQ(f.t.p.projects.projectDirectory, "projects/PRJ1A");
  EXPECT_EQ(ReadFile("projects/PRJ1A/PJNAME.DB"), "Mill Three" + std::string(15, ' ') + "\r\n");
  // The cleaned pump number is shown in its field.
  EXPECT_EQ(ScreenChars(f.t.console.screen, 14, 37, 3), "ABC");
}

TEST(ProjectDataEntry, NoKeepsEveryEntryAndThePumpNumberStartsFromTheLastOne) {
  Workspace ws;
  Form f(
      "Jane<Enter>100<Enter>Mill<Enter>p7<Enter>Tank<Enter>Chest<Enter>N<Enter>"
      "<Enter><Enter><Enter><Enter><Enter><Enter>Y<Enter>");
  EXPECT_EQ(TrimmedText(f.pump().userName), "Jane");
  EXPECT_EQ(TrimmedText(f.pump().projectNo), "100");
  EXPECT_EQ(TrimmedText(f.pump().projectName), "Mill");
  EXPECT_EQ(TrimmedText(f.pump().pumpingFrom), "Tank");
  EXPECT_EQ(TrimmedText(f.pump().pumpingTo), "Chest");
  EXPECT_EQ(f.t.p.projects.currentPumpNo, "P7");
}

TEST(ProjectDataEntry, TheConfirmationTakesOnlyYOrN) {
  Workspace ws;
  // "YES" fills the three-character field and is refused, as are "X" and an
  // empty answer.
  Form f(
      "a<Enter>1<Enter>b<Enter>c<Enter>d<Enter>e<Enter>YES "
      "X<Enter><Enter>y<Enter>");
  EXPECT_EQ(TrimmedText(f.pump().pumpingTo), "e");
  EXPECT_EQ(f.t.console.nextKey, f.t.console.keys.size());
}

TEST(ProjectDataEntry, AnExistingProjectOffersItsNameAndAChangeRewritesIt) {
  struct Case {
    const char* nameKeys;
    const char* stored;
  } cases[] = {
      {"<Enter>", "Old Name"},  // Enter keeps the name read from PJNAME.DB
      {"New Name<Enter>", "New Name"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    WriteFile("projects/100/PJNAME.DB", "Old Name" + std::string(17, ' ') + "\r\n");
    Form f(std::string("u<Enter>100<Enter>") + c.nameKeys + "P1<Enter>a<Enter>b<Enter>Y<Enter>");
    EXPECT_EQ(TrimmedText(f.pump().projectName), c.stored);
    EXPECT_EQ(ReadFile("projects/100/PJNAME.DB"),
              std::string(c.stored) + std::string(25 - std::string(c.stored).size(), ' ') + "\r\n");
  }
}

TEST(ProjectDataEntry, NumbersWithNothingUsableAreAskedAgain) {
  Workspace ws;
  // Project: empty, then only points and separators; pump: blank, then only
  // wildcards, then the working files' own name, then the one of the project name file.
  Form f(
      "u<Enter><Enter> ./\\:<Enter>100<Enter>n<Enter>"
      "<Enter>  <Enter>*?. "
      "?<Enter>newpump<Enter>PjName<Enter>P1<Enter>a<Enter>b<Enter>Y<Enter>");
  EXPECT_EQ(TrimmedText(f.pump().projectNo), "100");
  EXPECT_EQ(f.t.p.projects.currentPumpNo, "P1");
  EXPECT_EQ(f.t.console.nextKey, f.t.console.keys.size());
}

TEST(ProjectDataEntry, ANumberNeverReachesOutsideTheProjectRoot) {
  for (const char* typed : {"../x", "..\\x", "../../x", "a/b", "/tmp", "C:x"}) {
    Workspace ws;
    // The project root two levels down, so that a way up out of it would show beside it.
    WriteFile("up/projects/.keep", "");
    Form f(
        std::string("u<Enter>") + typed + "<Enter>n<Enter>../../P<Enter>a<Enter>b<Enter>Y<Enter>",
        "up/projects/");
    std::string project = TrimmedText(f.pump().projectNo);
    EXPECT_EQ(project.find_first_of("/\\:."), std::string::npos) << typed;
    EXPECT_EQ(f.t.p.projects.currentPumpNo, "P");
    EXPECT_TRUE(fs::exists("up/projects/" + project + "/PJNAME.DB")) << typed;
    // Nothing was made beside the project root or the data directory.
    EXPECT_EQ(EntryNames(ws.Path()), (std::vector<std::string>{"data", "projects", "up"})) << typed;
    EXPECT_EQ(EntryNames("up"), std::vector<std::string>{"projects"}) << typed;
  }
}

TEST(ProjectDataEntry, AMissingProjectRootIsMadeWithTheFirstProject) {
  Workspace ws;
  TestProgram t("u<Enter>100<Enter>Mill<Enter>P1<Enter>a<Enter>b<Enter>Y<Enter>");
  t.p.config.projectPath = "newroot/";
  ProjectDataEntry(t.p);
  EXPECT_EQ(ReadFile("newroot/100/PJNAME.DB"), "Mill" + std::string(21, ' ') + "\r\n");
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}
