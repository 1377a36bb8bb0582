// The fixed screens: title animation, welcome pages, main menu, building help, closing screen
// and the copy of a stored pump into the working files.
#include "frame/frame_screens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/files.h"
#include "frame_test_support.h"
#include "screen/screen_services.h"

namespace {

// One expected line of a screen. The text keeps its leading and trailing blanks, because they
// count towards its length and so move the column it is centred at.
struct PlacedLine {
  int row;
  std::string text;
};

// The column at which a line typed centred begins: (80 - length) / 2, halves to even.
int TypedColumn(const std::string& text) {
  // The opening line of page 1 has 43 characters: (80 - 43) / 2 is 18.5, which goes to the even
  // 18. A length of 45 gives 17.5 and ends at 18 too. This relies on the default rounding mode,
  // which nearbyint follows.
  return static_cast<int>(std::nearbyint((80.0 - static_cast<double>(text.size())) / 2.0));
}

// Compares exactly as many characters as the text has, starting at its computed column, so a line
// shifted by one column fails even if its words are right. The colour is checked at the first cell
// alone, which may be a blank.
void ExpectTypedLines(const TextScreen& s, const std::vector<PlacedLine>& lines) {
  for (const PlacedLine& l : lines) {
    int col = TypedColumn(l.text);
    EXPECT_EQ(ScreenChars(s, l.row, col, static_cast<int>(l.text.size())), l.text) << l.row;
    EXPECT_EQ(CellAt(s, l.row, col).attr, Attribute(Colour::kWhite, Colour::kRed)) << l.row;
  }
}

TEST(Welcome, BothPagesTypeTheirLinesAtTheirRows) {
  // One key for each page. The screen is saved at the key wait, before the key is taken, so shot 0
  // is page 1 complete and shot 1 is page 2.
  HeadlessRun run("ab");
  EXPECT_EQ(run.Run(ShowWelcome), -1);
  ASSERT_EQ(run.console->shots.size(), 2u);
  const TextScreen& page1 = run.console->shots[0];
  EXPECT_EQ(RowText(page1, 3, 2, 78), "** Welcome to TORVEX **");
  ExpectTypedLines(page1,
                   {{5, " TORVEX WILL DO ALL OF THIS AND THEN SOME !"},
                    {7, "Automatically balances all branches and tells you how much head to add"},
                    {8, "to each branch to maintain the design flow rate."},
                    {10, "Determines pressure drop required across control valves in order to "},
                    {11, "meet ISA recommendations of 1/3 of dynamic head."},
                    {13, "Allows you to change viscosity, specific gravity, pipe size, piping"},
                    {14, "specs, stock consistency, type of fluid, flow rate and temperature"},
                    {15, "at any point in the system."},
                    {17, "Allows you to edit technical data and revise the model."}});
  EXPECT_EQ(RowText(page1, 22, 2, 78), "Press Any Key To Continue");
  // The prompt has 25 characters, so centring gives 27.5, rounded to column 28. Unlike the text
  // lines it is yellow on black.
  EXPECT_EQ(CellAt(page1, 22, 28).attr, Attribute(Colour::kYellow, Colour::kBlack));

  const TextScreen& page2 = run.console->shots[1];
  // The comparison is exact: this title has a capital "To" where page 1 has "to".
  EXPECT_EQ(RowText(page2, 3, 2, 78), "** Welcome To TORVEX **");
  ExpectTypedLines(
      page2, {{6, "TORVEX keeps you constantly informed of velocity and head loss per "},
              {7, "hundred feet of pipe as you build the model. "},
              {9, "TORVEX lets you model through multi-outlet equipment with different "},
              {10, "head losses through each outlet. "},
              {12, "You can even store pumps in project files for later review and revision. "}});
  // Page 1 had text on row 5, so a blank row here shows that nothing of it remains under page 2.
  EXPECT_EQ(RowText(page2, 5, 2, 78), "");
  EXPECT_EQ(RowText(page2, 22, 2, 78), "Press Any Key To Continue");
}

TEST(Welcome, FunctionKeysTurnThePageAndEscAsksToLeave) {
  HeadlessRun run("<F2><F9>");
  EXPECT_EQ(run.Run(ShowWelcome), -1);
  EXPECT_TRUE(run.AllKeysUsed());

  // Esc does not count as a page turn: confirmed with Y, it ends the program with status 0, where
  // a finished page sequence gives -1.
  HeadlessRun leave("<Esc>Y");
  EXPECT_EQ(leave.Run(ShowWelcome), 0);
}

TEST(BuildingHelp, TypesItsLinesAndWaitsForAKey) {
  HeadlessRun run("x");
  EXPECT_EQ(run.Run(ShowBuildingHelp), -1);
  ASSERT_EQ(run.console->shots.size(), 1u);
  const TextScreen& s = run.console->shots[0];
  EXPECT_EQ(RowText(s, 3, 2, 78), "** Building The Model **");
  // The trailing blanks matter here. The last line has 47 characters with its blank and begins at
  // 16 (16.5 to even); without it, 46 characters would begin at 17.
  ExpectTypedLines(s,
                   {{6, "Elevations are entered by typing in three separate entries; "},
                    {7, "feet, inches and 16ths of an inch. Press <Enter> after each entry. "},
                    {9, "The system model is built by attaching components and pipe together "},
                    {10, "as the pipefitter would weld them when building the actual system. "},
                    {12, "Components are attached by pressing the appropriate key and then "},
                    {13, "pressing <Enter>.  See the Component Key Index attached or press F1. "},
                    {15, "Lengths of pipe are attached by typing the number of feet and pressing "},
                    {16, "<Enter>. "},
                    {18, "After model is complete, press F9 for results. "}});
  EXPECT_EQ(RowText(s, 22, 2, 78), "Press Any Key To Continue");
}

TEST(MainMenu, NewPumpSetsTheWorkingFileNames) {
  HeadlessRun run("1<Enter>");
  // A value other than 1, so that the check below proves the menu resets the branch.
  run.p().model.currentBranch = 7;
  EXPECT_EQ(run.Run(ShowMainMenu), -1);
  const SystemModel& m = run.p().model;
  EXPECT_EQ(m.segmentFileName, "NEWPUMP.Rec");
  EXPECT_EQ(m.branchFileName, "NEWPUMP.BRN");
  EXPECT_EQ(m.pathFileName, "NEWPUMP.DAT");
  EXPECT_EQ(m.pumpFileName, "NEWPUMP.DB");
  EXPECT_EQ(m.currentBranch, 1);
  const TextScreen& s = run.console->shots[0];
  EXPECT_EQ(RowText(s, 10, 22, 58), "1. Enter New Pump");
  // RowText strips the blanks at both ends and so cannot tell the column; this check fixes the
  // start at column 30.
  EXPECT_EQ(ScreenChars(s, 10, 30, 17), "1. Enter New Pump");
  EXPECT_EQ(ScreenChars(s, 12, 30, 21), "2. Load Existing Pump");
}

TEST(MainMenu, RefusesEverythingButOneAndTwo) {
  // The last two answers have no <Enter>: the second character has to end the entry by itself, or
  // the "1" appended below would join it.
  const char* refused[] = {"3<Enter>", "0<Enter>", "<Enter>", "a<Enter>",
                           "X<Enter>", "-<Enter>", "12",      " 3"};
  for (const char* answer : refused) {
    // The refused answer alone: the menu asks again and the keys run out.
    HeadlessRun alone(answer);
    // Status -3 means the menu was waiting for another key when the script ran out, so it neither
    // accepted the answer nor left.
    EXPECT_EQ(alone.Run(ShowMainMenu), -3) << answer;
    EXPECT_TRUE(alone.p().model.segmentFileName.empty()) << answer;

    HeadlessRun then(std::string(answer) + "1<Enter>");
    EXPECT_EQ(then.Run(ShowMainMenu), -1) << answer;
    // The refused answer must use up just its own keys, leaving the following 1 and <Enter> to be
    // read as a fresh answer.
    EXPECT_TRUE(then.AllKeysUsed()) << answer;
    EXPECT_EQ(then.p().model.segmentFileName, "NEWPUMP.Rec") << answer;
  }
}

TEST(MainMenu, StoredPumpWithoutProjectsComesBackToTheMenu) {
  TempWorkspace ws;
  HeadlessRun run("2<Enter>x1<Enter>");
  EXPECT_EQ(run.Run(ShowMainMenu), -1);
  EXPECT_TRUE(run.AllKeysUsed());
  // One shot per key: 0 and 1 for "2<Enter>", 2 for the message that x dismisses, 3 and 4 for the
  // menu shown again.
  ASSERT_EQ(run.console->shots.size(), 5u);
  EXPECT_NE(ScreenRowUtf8(run.console->shots[2], 11).find("No pump has been stored yet."),
            std::string::npos);
  EXPECT_EQ(ScreenChars(run.console->shots[3], 12, 30, 21), "2. Load Existing Pump");
  EXPECT_EQ(run.p().model.segmentFileName, "NEWPUMP.Rec");
}

TEST(Logo, EscEndsTheProgramAtOnceWithTheWorkingFilesDeleted) {
  TempWorkspace ws;
  ws.Put("data/NEWPUMP.REC", "old");
  // Lower case on purpose: the deletion has to find the working files whatever the case of their
  // names.
  ws.Put("data/newpump.brn", "old");
  ws.Put("NEWPUMP.DB", "old");
  ws.Put("data/WATER.DAT", "kept");
  HeadlessRun run("<Esc>Y");
  EXPECT_EQ(run.Run(ShowLogo), 0);
  // The Y stays unread. An exit question would have taken it and moved the index to 2.
  EXPECT_EQ(run.console->nextKey, 1u);  // no exit question
  EXPECT_FALSE(ws.Exists("data/NEWPUMP.REC"));
  EXPECT_FALSE(ws.Exists("data/newpump.brn"));
  // The working files of a new pump live in the current directory: they go as well.
  EXPECT_FALSE(ws.Exists("NEWPUMP.DB"));
  EXPECT_TRUE(ws.Exists("data/WATER.DAT"));
  EXPECT_EQ(RowText(run.screen(), 12), "");
}

TEST(Logo, EscWithNoWorkingFilesStillEnds) {
  TempWorkspace ws;
  HeadlessRun run("<Esc>");
  // Run does not catch a TrapError, so an error raised for files that are not there would fail the
  // test here.
  EXPECT_EQ(run.Run(ShowLogo), 0);
}

TEST(Logo, AKeyEndsTheTitleEarlyOtherwiseFourSeconds) {
  HeadlessRun key("x");
  // Time is measured on the console's own clock, not the system's.
  double start = key.console->clock;
  EXPECT_EQ(key.Run(ShowLogo), -1);
  EXPECT_LT(key.console->clock - start, 1.0);
  EXPECT_EQ(RowText(key.screen(), 24), "");  // back to a clear text screen

  HeadlessRun none;
  start = none.console->clock;
  EXPECT_EQ(none.Run(ShowLogo), -1);
  // The bound lies just under 4 seconds to leave room for rounding in the clock's sum.
  EXPECT_GE(none.console->clock - start, 3.999);
  EXPECT_LT(none.console->clock - start, 4.5);
}

TEST(Logo, TitleShowsNameVersionAndABlinkingHub) {
  // Keep the title screens as they are shown between polls.
  struct Frames : HeadlessConsole {
    std::vector<TextScreen> shown;
    void Present() override { shown.push_back(screen); }
  };
  // Declared before the Program, which holds a plain pointer to it, so the console is destroyed
  // last.
  Frames console;
  Program p;
  p.console = &console;
  // No keys are scripted, so the title runs its full time and presents more than one frame.
  ShowLogo(p);
  ASSERT_GE(console.shown.size(), 2u);
  const TextScreen& first = console.shown[0];
  EXPECT_EQ(RowText(first, 24), "Version 1.40");
  EXPECT_EQ(RowText(first, 25), "The TORVEX project");
  // The title picture fills the screen with half blocks of our drawing.
  int halfBlocks = 0;
  for (const Cell& c : first.cells) halfBlocks += (c.ch == 223 || c.ch == 220 || c.ch == 219);
  EXPECT_GT(halfBlocks, 100);
  // Only a small part of the picture changes between two frames.
  int changed = 0;
  // Equal indexes are the same screen position in both frames. A cell counts once, even if its
  // character and colour both changed.
  for (size_t i = 0; i < first.cells.size(); ++i) {
    changed += first.cells[i].attr != console.shown[1].cells[i].attr ||
               first.cells[i].ch != console.shown[1].cells[i].ch;
  }
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 20);
}

TEST(ClosingScreen, ThanksVersionContactPauseAndNormalPrint) {
  TempWorkspace ws;
  struct Peek : HeadlessConsole {
    std::string atPause;
    void Sleep(double s) override {
      // Keeps the first pause alone, so a later one cannot overwrite the closing text with a
      // cleared screen.
      if (atPause.empty()) atPause = ScreenDump(screen);
      HeadlessConsole::Sleep(s);
    }
  };
  Peek console;
  console.printer.path = "TORVEX.PRN";
  Program p;
  p.console = &console;
  // A leftover title, set so that its clearing by the closing screen can be seen.
  p.screen.screenTitles[1] = "Fluid Selection";
  double start = console.clock;
  ShowClosingScreen(p);
  EXPECT_GE(console.clock - start, 3.999);
  EXPECT_NE(console.atPause.find("Torvex 1.40"), std::string::npos);
  EXPECT_NE(console.atPause.find("The TORVEX project"), std::string::npos);
  EXPECT_TRUE(p.screen.screenTitles[1].empty());
  EXPECT_EQ(RowText(console.screen, 10), "");
  EXPECT_EQ(CellAt(console.screen, 10, 40).attr, Attribute(Colour::kGrey, Colour::kBlack));
  // The printer is closed before its file is read back, so that what was printed is in it.
  ClosePrinter(console.printer);
  EXPECT_EQ(ws.Get("TORVEX.PRN"), "\x12");
}

TEST(ClosingScreen, TextsAtTheirRows) {
  TempWorkspace ws;
  struct Peek : HeadlessConsole {
    TextScreen atPause;
    // A TextScreen cannot show by being empty that nothing was saved yet, as the string in the
    // test above can, so a flag records it.
    bool seen = false;
    void Sleep(double s) override {
      // The comma joins both assignments into one statement, so the if governs the two of them.
      if (!seen) atPause = screen, seen = true;
      HeadlessConsole::Sleep(s);
    }
  };
  Peek console;
  Program p;
  p.console = &console;
  ShowClosingScreen(p);
  ASSERT_TRUE(console.seen);
  const TextScreen& s = console.atPause;
  // Columns 14 to 66 lie inside the frame, whose sides are at 13 and 67, so border characters stay
  // out of the text.
  EXPECT_EQ(RowText(s, 10, 14, 66), "Torvex 1.40");
  EXPECT_FALSE(RowText(s, 8, 14, 66).empty());
  for (int row = 12; row <= 15; ++row) EXPECT_FALSE(RowText(s, row, 14, 66).empty()) << row;
  EXPECT_EQ(CellAt(s, 4, 13).ch, 0xC9);  // a window of 55 columns from column 13, rows 4 to 19
  // The right side is at 13 + 55 - 1 = 67.
  EXPECT_EQ(CellAt(s, 19, 67).ch, 0xBC);
}

}  // namespace
