// The PUMP SELECTION window of the main menu's choice 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "projects/stored_pumps.h"
#include "projects_test_support.h"
#include "screen/screen_services.h"

namespace {

void Titles(Program& p) {
  p.screen.screenTitles[4] = "Enter Your Selection :";
  p.screen.screenTitles[7] = " P U M P   S E L E C T I O N ";
}

bool ScreenHas(const TextScreen& s, const std::string& text) {
  return ScreenDump(s).find(text) != std::string::npos;
}

// An empty window of the selection's frame as code page 437 rows 1 to 25 (index 0 unused):
// columns 7 to 72, rows 3 to 22, separators on rows 5 and 20.
std::vector<std::string> EmptyWindow() {
  std::vector<std::string> rows(26, std::string(80, ' '));
  auto rule = [&](int r, char l, char m, char rr) {
    rows[r].replace(6, 66, std::string(1, l) + std::string(64, m) + std::string(1, rr));
  };
  rule(3, '\xC9', '\xCD', '\xBB');
  rule(5, '\xCC', '\xCD', '\xB9');
  rule(20, '\xCC', '\xCD', '\xB9');
  rule(22, '\xC8', '\xCD', '\xBC');
  for (int r : {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}) {
    rows[r][6] = '\xBA';
    rows[r][71] = '\xBA';
  }
  return rows;
}

// `text` centred on the screen the way ShowCentred places it (a blank after it).
void Centred(std::vector<std::string>& rows, int r, const std::string& text) {
  const std::string t = text + " ";
  rows[r].replace(static_cast<size_t>((81 - static_cast<int>(t.size())) / 2 - 1), t.size(), t);
}

void ExpectRows(const TextScreen& s, const std::vector<std::string>& want) {
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(ScreenChars(s, r), want[r]) << "row " << r;
}

}  // namespace

// The window with two pumps, cell by cell as it waits for the first key: the column heading
// on row 6, the list from row 8, the key hint on row 19, all inside the frame, and the
// footer on row 21 saying what to do.
TEST(SelectStoredPump, TheWindowKeepsItsTextsInsideTheFrame) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  WritePumpSet("projects/100/P2", 1, 1);
  WriteFile("projects/100/PJNAME.DB", "Paper Mill               \r\n");
  TestProgram t("<Enter>");
  Titles(t.p);
  EXPECT_TRUE(SelectStoredPump(t.p));
  ASSERT_FALSE(t.console.shots.empty());
  const TextScreen& s = t.console.shots[0];
  std::vector<std::string> want = EmptyWindow();
  Centred(want, 4, " P U M P   S E L E C T I O N ");
  auto at13 = [&](int r, const std::string& text) { want[r].replace(12, text.size(), text); };
  at13(6, "  Project    Project Name                Pump No.");
  at13(8, "  100        Paper Mill                  P1");
  at13(9, "  100        Paper Mill                  P2");
  at13(10, "  Back to the main menu");
  Centred(want, 19, "\x18 \x19 PgUp PgDn Home End move through the list");
  Centred(want, 21, "Choose a pump and press Enter");
  ExpectRows(s, want);
  // The inside in white on red, the chosen line in white on blue, the heading and the hint
  // yellow on red, title and footer yellow on black.
  EXPECT_EQ(CellAt(s, 12, 30).attr, Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(CellAt(s, 8, 20).attr, Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(CellAt(s, 9, 20).attr, Attribute(Colour::kWhite, Colour::kRed));
  EXPECT_EQ(CellAt(s, 6, 15).attr, Attribute(Colour::kYellow, Colour::kRed));
  EXPECT_EQ(CellAt(s, 19, 30).attr, Attribute(Colour::kYellow, Colour::kRed));
  EXPECT_EQ(CellAt(s, 21, 30).attr, Attribute(Colour::kYellow, Colour::kBlack));
  EXPECT_EQ(CellAt(s, 5, 30).ch, 0xCD);
  EXPECT_EQ(CellAt(s, 20, 30).ch, 0xCD);
}

// Without a stored pump the message and the key hint stand inside the window.
TEST(SelectStoredPump, AnEmptyListSaysSoInsideTheWindow) {
  Workspace ws;
  TestProgram t("<Space>");
  Titles(t.p);
  EXPECT_FALSE(SelectStoredPump(t.p));
  ASSERT_EQ(t.console.shots.size(), 1u);
  std::vector<std::string> want = EmptyWindow();
  Centred(want, 4, " P U M P   S E L E C T I O N ");
  Centred(want, 11, "No pump has been stored yet.");
  Centred(want, 21, "Press Any Key To Continue");
  ExpectRows(t.console.shots[0], want);
  EXPECT_EQ(CellAt(t.console.shots[0], 11, 30).attr, Attribute(Colour::kWhite, Colour::kRed));
}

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
  EXPECT_EQ(t2.p.model.segmentFileName, "projects/100/P12.REC");  // 10 lines a page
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
