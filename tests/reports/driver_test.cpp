// The report driver: the selection screen, tags and digits, the print runs with their form
// feeds, the exit item as a tag and as a digit, and the branch count of a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "model/loader.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"
#include "report_fixture.h"
#include "reports/report_driver.h"
#include "screen/screen_services.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The numbers of the reports whose titles were printed, in the order printed.
std::vector<int> ReportsPrinted(const std::string& printed) {
  const char* titles[] = {"R E P O R T   N O.  1", "R E P O R T   N O.  2", "R E P O R T   N O.  3",
                          "R E P O R T   N O.  4", "R E P O R T   NO.  5"};
  std::vector<int> order;
  for (const std::string& line : PrintedLines(printed))
    for (int k = 0; k < 5; ++k)
      if (line.find(titles[k]) != std::string::npos) order.push_back(k + 1);
  return order;
}

int Fg(const TextScreen& s, int row, int col) {
  return CellAt(s, row, col).attr & 0x0F;
}
int Bg(const TextScreen& s, int row, int col) {
  return (CellAt(s, row, col).attr >> 4) & 0x07;
}

// A row of a segment: its two node numbers through "###" at columns 7 and 11.
bool IsSegmentRow(const std::string& line) {
  if (line.size() < 13 || line.compare(0, 6, "      ") != 0) return false;
  for (int c : {8, 12})
    if (line[c] < '0' || line[c] > '9') return false;
  return true;
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override { BuildOneBranchOfWater(m); }
  ReportModel m;
};

TEST_F(Driver, SelectionScreenShowsTheMenuAndMovesTheHighlight) {
  m.Run("<Up><Down*9><Space><F3><Enter>");
  const std::vector<TextScreen>& shots = m.console.atKey;
  ASSERT_GE(shots.size(), 4u);
  const TextScreen& first = shots[0];
  const char* items[] = {
      "  1. Pump Summary                   ", "  2. Total Segment Summary, Pump SG ",
      "  3. Pump SG - Component Summary    ", "  4. Local SG - Component Summary   ",
      "  5. Input Check Sheet              ", "  6. All of the Above               ",
      "  7. Exit Program                   "};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ScreenChars(first, 6 + 2 * i, 23, 36), items[i]);
    EXPECT_EQ(Bg(first, 6 + 2 * i, 23), i == 0 ? Colour::kBlue : Colour::kRed) << i + 1;
    EXPECT_EQ(Fg(first, 6 + 2 * i, 23), Colour::kWhite) << i + 1;
  }
  EXPECT_EQ(ScreenChars(first, 21, 25, 30), "Tag or Enter your Selections :");
  EXPECT_EQ(ScreenChars(first, 22, 30, 20), "Press ENTER to print");
  EXPECT_EQ(Fg(first, 21, 25), Colour::kYellow);
  EXPECT_FALSE(first.cursorVisible);
  // Up on item 1 stays there; Down stops at item 7, where the space bar tags it.
  EXPECT_EQ(Bg(shots[1], 6, 23), Colour::kBlue);
  const TextScreen& tagged = shots[12];  // after <Up>, nine <Down> and <Space>
  EXPECT_EQ(ScreenChars(tagged, 18, 23, 36), "* 7. Exit Program                   ");
  EXPECT_EQ(Bg(tagged, 18, 23), Colour::kBlue);
  EXPECT_EQ(Bg(tagged, 16, 23), Colour::kRed);
  // An unknown key beeps.
  int beeps = 0;
  for (const std::string& t : m.console.tones) beeps += t == "BEEP";
  EXPECT_EQ(beeps, 1);
}

TEST_F(Driver, OneAndThreeTaggedPrintTwoReportsAndThreeFormFeeds) {
  const std::string printed = m.Run("<Space><Down*2><Space><Enter>" + kLeave);
  EXPECT_EQ(ReportsPrinted(printed), (std::vector<int>{1, 3}));
  // Report 1, a form feed, report 3, a form feed, and one more after "Finished".
  EXPECT_EQ(Count(printed, "\x0c"), 3);
  const size_t report3 = printed.find("R E P O R T   N O.  3");
  EXPECT_EQ(Count(printed.substr(0, report3), "\x0c"), 1);
  // Each pass begins in condensed print; leaving ends in normal print.
  EXPECT_EQ(printed.front(), '\x0f');
  EXPECT_EQ(Count(printed, "\x0f"), 2);
  EXPECT_EQ(printed.substr(printed.size() - 2), "\x0f\x12");
  EXPECT_EQ(printed.substr(printed.size() - 7), "\r\n\x0c\r\n\x0f\x12");
}

TEST_F(Driver, SixTaggedPrintsAllFiveAndAFormFeedOfItsOwn) {
  const std::string tagged = m.Run("<Down*5><Space><Enter>" + kLeave);
  EXPECT_EQ(ReportsPrinted(tagged), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Count(tagged, "\x0c"), 7);  // five reports, item 6, "Finished"
}

TEST_F(Driver, SixTypedTagsTheFiveReportsOnly) {
  const std::string typed = m.Run("6<Enter>" + kLeave);
  EXPECT_EQ(ReportsPrinted(typed), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Count(typed, "\x0c"), 6);
  EXPECT_EQ(ScreenChars(m.console.atKey[1], 21, 56, 1), "6");
}

TEST_F(Driver, DigitAfterTagsPrintsThatReportAlone) {
  const std::string printed = m.Run("<Space><Down*2><Space>2<Enter>" + kLeave);
  EXPECT_EQ(ReportsPrinted(printed), (std::vector<int>{2}));
  EXPECT_EQ(Count(printed, "\x0c"), 2);
  // The digit is echoed, and the marks of the tags it cleared are gone.
  const TextScreen& after = m.console.atKey[5];
  EXPECT_EQ(ScreenChars(after, 21, 56, 1), "2");
  EXPECT_EQ(ScreenChars(after, 6, 23, 1), " ");
  EXPECT_EQ(ScreenChars(after, 10, 23, 1), " ");
}

TEST_F(Driver, ExitTaggedWithOthersPrintsThemAndReturns) {
  const std::string printed = m.Run("<Down><Space><Down*5><Space><Enter>");
  EXPECT_EQ(ReportsPrinted(printed), (std::vector<int>{2}));
  // Report 2 and its form feed; no "Finished" and no second pass: normal print at the end.
  EXPECT_EQ(Count(printed, "\x0c"), 1);
  EXPECT_EQ(Count(printed, "\x0f"), 1);
  EXPECT_EQ(printed.back(), '\x12');
  // While report 2 prints, its number shows at column 50 without "Processing Report No.".
  ASSERT_FALSE(m.console.atDate.empty());
  const TextScreen& printing = m.console.atDate.front();
  EXPECT_EQ(ScreenChars(printing, 22, 25, 30), std::string(25, ' ') + " 2   ");
  // Back to the caller on a cleared grey screen, with the keys all used.
  EXPECT_EQ(m.console.nextKey, m.console.keys.size());
  EXPECT_EQ(ScreenChars(m.console.screen, 12, 1, 80), std::string(80, ' '));
  EXPECT_EQ(m.console.screen.fg, Colour::kGrey);
}

TEST_F(Driver, ProcessingMessageWhileReportsPrint) {
  m.Run("2<Enter>" + kLeave);
  ASSERT_FALSE(m.console.atDate.empty());
  EXPECT_EQ(ScreenChars(m.console.atDate.front(), 22, 29, 23), "Processing Report No. 2");
  // After the run: "Finished" until the next pass draws the screen again.
  EXPECT_EQ(ScreenChars(m.console.atKey[2], 22, 30, 20), "Press ENTER to print");
}

TEST_F(Driver, SevenTypedEndsTheProgram) {
  ComputePumpDuty(m.p);
  m.Keys("<Space>7");
  try {
    ReportDriver(m.p);
    ADD_FAILURE() << "the driver returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(m.Printed(), "\x0f\x12");
  EXPECT_EQ(m.console.screen.fg, Colour::kGrey);
  EXPECT_EQ(ScreenChars(m.console.screen, 6, 1, 80), std::string(80, ' '));
}

TEST_F(Driver, EnterWithNothingTaggedBeepsAndStartsOver) {
  const std::string printed = m.Run("<Enter>" + kLeave);
  EXPECT_TRUE(ReportsPrinted(printed).empty());
  EXPECT_EQ(printed, "\x0f\x0f\x12");
  int beeps = 0;
  for (const std::string& t : m.console.tones) beeps += t == "BEEP";
  EXPECT_EQ(beeps, 1);
}

TEST_F(Driver, BranchCountZeroIsOneBranch) {
  ComputePumpDuty(m.p);
  m.p.model.branchCount = 0;
  const std::string printed = m.RunDriver("2<Enter>" + kLeave);
  EXPECT_EQ(m.p.model.branchCount, 1);
  const std::vector<std::string> lines = PrintedLines(printed);
  int rows = 0;
  for (const std::string& line : lines) rows += IsSegmentRow(line);
  EXPECT_EQ(rows, 4);  // segments 1 to 4; the end segment prints its branch end line
  EXPECT_NE(
      printed.find(std::string(55, '+') + " Branch No.   1 ends here " + std::string(55, '+')),
      std::string::npos);
}

}  // namespace

namespace {

// The banners printed in a printer stream, each as its branch numbers.
std::vector<std::string> Banners(const std::string& printed) {
  std::vector<std::string> banners;
  for (const std::string& line : PrintedLines(printed)) {
    const size_t at = line.find(" Branch No. ");
    if (at == std::string::npos || line[0] != '+') continue;
    std::string text;
    for (char c : line.substr(at))
      if (c != '+' && c != '\x0c') text.push_back(c);
    banners.push_back(text);
  }
  return banners;
}

TEST(DriverBranches, OpenBranchHasNoRowsButABannerInTheComponentReports) {
  ReportModel m;
  BuildThreeBranches(m);
  BranchRecord open;
  ReadBranch(m.p, 2, open);
  open.complete = 0;
  WriteBranch(m.p, 2, open);
  const std::string printed = m.Run("<Down><Space><Down><Space><Enter>" + kLeave);
  const size_t report3 = printed.find("R E P O R T   N O.  3");
  ASSERT_NE(report3, std::string::npos);
  const std::string two = printed.substr(0, report3), three = printed.substr(report3);
  EXPECT_EQ(Banners(two),
            (std::vector<std::string>{" Branch No.  1 ends here  Branch No.  2 continues below ",
                                      " Branch No.   3 ends here "}));
  EXPECT_EQ(Banners(three),
            (std::vector<std::string>{" Branch No.  1 ends here  Branch No.  2 continues below ",
                                      " Branch No.  2 ends here  Branch No.  3 continues below ",
                                      " Branch No.   3 ends here "}));
  // No row of segments 8 to 11, which only branch 2 holds.
  EXPECT_EQ(printed.find("        9  10"), std::string::npos);
}

TEST(DriverBranches, EmptyPathEndsTheBranchList) {
  ReportModel m;
  BuildThreeBranches(m);
  ComputePumpDuty(m.p);
  m.p.model.branchPaths[2].clear();
  const std::string printed = m.RunDriver("3<Enter>" + kLeave);
  EXPECT_EQ(Banners(printed),
            (std::vector<std::string>{" Branch No.  1 ends here  Branch No.  3 continues below "}));
  EXPECT_EQ(printed.find("       13  14"), std::string::npos);
}

}  // namespace

namespace {

// A stored pump opened from the main menu: its files are copied into the working files, whose
// path file keeps the working name, and the model is loaded from them. The reports of it print
// every branch, exactly as those of the pump when it was built.
TEST(DriverBranches, StoredPumpOpenedFromTheMenuPrintsEveryBranch) {
  const std::string reports = "2<Enter>3<Enter>4<Enter>5<Enter>" + kLeave;
  std::string built;
  {
    ReportModel m;
    BuildThreeBranches(m);
    built = m.Run(reports);
  }
  ReportModel m;
  BuildThreeBranches(m);
  CloseWorkingFiles(m.p);
  const std::string project = m.Dir() + "projects/P-2040/";
  std::filesystem::create_directories(project);
  for (const char* ext : {".REC", ".BRN", ".DAT"}) {
    const std::string working = ext == std::string(".REC")   ? m.p.model.segmentFileName
                                : ext == std::string(".BRN") ? m.p.model.branchFileName
                                                             : m.p.model.pathFileName;
    std::filesystem::copy_file(working, project + "SP2" + ext);
    std::filesystem::remove(working);
  }
  std::ofstream(project + "SP2.DB", std::ios::binary) << PackPump(m.p.model.pump);

  // A fresh run: nothing of the model is left in memory.
  m.p.model = SystemModel{};
  m.p.model.currentBranch = 1;  // as the main menu leaves it
  m.p.projects.currentPumpNo.clear();
  UseFileSet(m.p, "projects/P-2040/SP2");
  CopyStoredPump(m.p);
  ASSERT_EQ(UpperCase(m.p.model.pathFileName), "DATA/NEWPUMP.DAT");
  LoadModel(m.p);
  const std::string printed = m.Run(reports);
  EXPECT_EQ(Count(printed, " Branch No.  2 ends here "), 4);  // one in each report
  EXPECT_EQ(Count(printed, " Branch No.   3 ends here "), 4);
  EXPECT_EQ(printed, built);
}

}  // namespace
