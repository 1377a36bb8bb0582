// The PUMP SELECTION window of the main menu's choice 2.
#include <gtest/gtest.h>

#include <cstdio>

#include "projects/stored_pumps.h"
#include "projects_test_support.h"

namespace {

void Titles(Program& p) {
  p.screen.screenTitles[4] = "Enter Your Selection :";
  p.screen.screenTitles[7] = " P U M P   S E L E C T I O N ";
}

bool ScreenHas(const TextScreen& s, const std::string& text) {
  return ScreenDump(s).find(text) != std::string::npos;
}

}  // namespace

TEST(SelectStoredPump, ListsProjectNamesAndPumpsAndSetsTheChosenPumpsFiles) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  WritePumpSet("projects/100/P2", 1, 1);
  WriteFile("projects/100/PJNAME.DB", "Paper Mill               \r\n");
  TestProgram t("<Down>x<Enter>");
  Titles(t.p);
  t.p.model.currentBranch = 4;
  EXPECT_TRUE(SelectStoredPump(t.p));
  const TextScreen& s = t.console.screen;
  EXPECT_TRUE(ScreenHas(s, " P U M P   S E L E C T I O N "));
  EXPECT_TRUE(ScreenHas(s, "Enter Your Selection :"));
  EXPECT_TRUE(ScreenHas(s, "100        Paper Mill                  P1"));
  EXPECT_TRUE(ScreenHas(s, "Back to the main menu"));
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P2.REC");
  EXPECT_EQ(t.p.model.branchFileName, "projects/100/P2.BRN");
  EXPECT_EQ(t.p.model.pathFileName, "projects/100/P2.DAT");
  EXPECT_EQ(t.p.model.pumpFileName, "projects/100/P2.DB");
  EXPECT_EQ(t.p.model.currentBranch, 1);
  EXPECT_EQ(t.console.tones.back(), "BEEP");  // "x" is no key of the window
}

TEST(SelectStoredPump, ALongListScrolls) {
  Workspace ws;
  char name[16];
  for (int i = 1; i <= 30; ++i) {
    std::snprintf(name, sizeof name, "P%02d", i);
    WritePumpSet(std::string("projects/100/") + name, 1, 1);
  }
  TestProgram t("<End><Up><Enter>");
  Titles(t.p);
  EXPECT_TRUE(SelectStoredPump(t.p));
  EXPECT_EQ(t.p.model.segmentFileName, "projects/100/P30.REC");
  EXPECT_TRUE(ScreenHas(t.console.screen, "P30"));
  EXPECT_FALSE(ScreenHas(t.console.screen, "P01 "));
  EXPECT_TRUE(ScreenHas(t.console.screen, "more above"));

  TestProgram t2("<PgDn><PgDn><PgUp><Down><Enter>");
  Titles(t2.p);
  EXPECT_TRUE(SelectStoredPump(t2.p));
  EXPECT_EQ(t2.p.model.segmentFileName, "projects/100/P14.REC");
  EXPECT_TRUE(ScreenHas(t2.console.screen, "more below"));
}

TEST(SelectStoredPump, GoingBackOrHavingNoPumpReturnsFalse) {
  Workspace ws;
  {
    TestProgram t("<Space>");
    Titles(t.p);
    EXPECT_FALSE(SelectStoredPump(t.p));
    EXPECT_TRUE(ScreenHas(t.console.screen, "No pump has been stored yet."));
    EXPECT_TRUE(t.p.model.segmentFileName.empty());
  }
  WritePumpSet("projects/100/P1", 1, 1);
  TestProgram t("<End><Enter>");
  Titles(t.p);
  EXPECT_FALSE(SelectStoredPump(t.p));
  EXPECT_TRUE(t.p.model.segmentFileName.empty());
}
