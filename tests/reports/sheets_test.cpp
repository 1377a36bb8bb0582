// The sheets of reports 2 to 5: the sheet rule of the driver's line counter, a full sheet head
// on every sheet, the sheet numbers, and the heads' own lines (project line, dates, lists).
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/report_printer.h"
#include "reports/reports.h"
#include "reports/sheet_header.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";

// The printed lines of each sheet: split at the form feeds.
std::vector<std::vector<std::string>> Sheets(const std::string& printed) {
  std::vector<std::vector<std::string>> sheets(1);
  for (const std::string& line : PrintedLines(printed)) {
    const size_t ff = line.find('\x0c');
    sheets.back().push_back(line.substr(0, ff));
    if (ff != std::string::npos) sheets.emplace_back();
  }
  return sheets;
}

bool IsSegmentRow(const std::string& line, int fromColumn) {
  // The node numbers through "###": digits in the last place of both fields.
  const size_t a = static_cast<size_t>(fromColumn + 1), b = static_cast<size_t>(fromColumn + 5);
  return line.size() > b && std::isdigit(static_cast<unsigned char>(line[a])) &&
         std::isdigit(static_cast<unsigned char>(line[b])) &&
         line.find_first_not_of(' ') >= static_cast<size_t>(fromColumn - 1);
}

int Rows(const std::vector<std::string>& sheet, int fromColumn) {
  int n = 0;
  for (const std::string& line : sheet) n += IsSegmentRow(line, fromColumn);
  return n;
}

struct SheetCase {
  int report;
  int headLines;       // lines of the sheet head
  int rowColumn;       // column of the FROM node
  int firstSheetRows;  // rows below the head of the first sheet
  const char* title;   // the title with the number of the second sheet
};

class SheetRule : public ::testing::TestWithParam<SheetCase> {};

// One branch of 60 segments: its rows and banner run over two sheets.
TEST_P(SheetRule, NewSheetWhenTheCounterReachesTheLimit) {
  const SheetCase& c = GetParam();
  ReportModel m;
  BuildLongBranch(m, 60);
  const std::vector<std::vector<std::string>> sheets =
      Sheets(m.Run(std::to_string(c.report) + "<Enter>" + kLeave));
  // Two sheets of the report, the form feed of the report and that of "Finished".
  ASSERT_EQ(sheets.size(), 4u);
  const std::vector<std::string>& first = sheets[0];
  const std::vector<std::string>& second = sheets[1];
  EXPECT_EQ(static_cast<int>(first.size()), c.headLines + c.firstSheetRows);
  EXPECT_EQ(Rows(first, c.rowColumn), c.firstSheetRows);
  EXPECT_TRUE(IsSegmentRow(first.back(), c.rowColumn)) << first.back();
  // The second sheet begins with the whole head again, numbered 2.
  ASSERT_GT(second.size(), static_cast<size_t>(c.headLines));
  EXPECT_EQ(second[0], first[0].substr(1));  // the heading; the first sheet starts with code 15
  for (int i = 1; i < c.headLines; ++i) {
    if (i == 3) continue;  // the title with the sheet number
    EXPECT_EQ(second[i], first[i]) << "head line " << i + 1;
  }
  EXPECT_NE(second[3].find(c.title), std::string::npos) << second[3];
  // Segments 1 to 59 have rows; the end segment has its branch end line.
  EXPECT_EQ(Rows(first, c.rowColumn) + Rows(second, c.rowColumn), 59);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SheetRule,
    ::testing::Values(
        // Report 2: 40 lines below its 23-line head.
        SheetCase{2, 23, 7, 40, "S U M M A R Y  -  SHEET  2 "},
        // Reports 3 and 4: 46 lines below their 17-line head.
        SheetCase{3, 17, 7, 46, "P U M P   C O N D I T I O N S  -  SHEET  2 "},
        SheetCase{4, 17, 7, 46, "L O C A L   C O N D I T I O N S  -  SHEET  2 "},
        // Report 5: its 24-line head counts 25 with its list of one fluid, so 38 rows.
        SheetCase{5, 24, 2, 38, "I N P U T  -  SHEET 2"}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
      return "Report" + std::to_string(info.param.report);
    });

TEST(Sheets, NumbersStartAtOneInEveryReport) {
  ReportModel m;
  BuildLongBranch(m, 60);
  const std::string printed = m.Run("<Down><Space><Down><Space><Enter>" + kLeave);
  std::vector<std::string> numbers;
  for (const std::string& line : PrintedLines(printed)) {
    const size_t at = line.find("-  SHEET ");
    if (at != std::string::npos) numbers.push_back(line.substr(at + 9));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{" 1 ", " 2 ", " 1 ", " 2 "}));
}

TEST(Sheets, ProjectLineKeepsItsColumns) {
  ReportModel m;
  BuildOneBranchOfWater(m);
  AssignText(m.p.model.pump.projectName, "SHORT");
  m.p.model.pump.userName = {};  // never entered: printed as blanks
  SheetHeader(m.p, 2);
  ReportLineEnd(m.p);
  const std::vector<std::string> lines = PrintedLines(m.Printed());
  ASSERT_GE(lines.size(), 8u);
  const std::string& project = lines[7];
  EXPECT_EQ(project.substr(0, 14), "PROJECT NO. : ");
  EXPECT_EQ(project.substr(61, 12), "      USER: ");
  EXPECT_EQ(project.find('\0'), std::string::npos);
  EXPECT_EQ(project.substr(113), "PUMP NO.  CW101");
  EXPECT_EQ(lines[5], std::string(59, ' ') + "12-22-2026");
  EXPECT_EQ(lines[3].substr(0, 27), std::string(27, ' '));
}

TEST(Sheets, LongHeadingStartsAtColumnOne) {
  ReportModel m;
  m.p.config.reportHeading = std::string(134, 'H');
  PrintReportHeading(m.p);
  m.p.config.reportHeading = "ABCD";
  PrintReportHeading(m.p);
  const std::vector<std::string> lines = PrintedLines(m.Printed());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(134, 'H'));
  EXPECT_EQ(lines[1], std::string(65, ' ') + "ABCD");  // column INT((136 - 4) / 2) = 66
}

TEST(Sheets, FooterLineIsOurMakersLine) {
  const std::string& footer = FooterLine();
  EXPECT_EQ(footer.size(), 135u);
  EXPECT_EQ(footer.rfind("+ Software used for these results was <TORVEX> from ", 0), 0u);
  EXPECT_EQ(footer.substr(133), " +");
}

TEST(Sheets, InputCheckHeadListsTheSpecificationsAndFluids) {
  ReportModel m;
  BuildOneBranchOfWater(m);
  ReportState& r = m.p.reports;
  for (int i = 1; i <= 6; ++i) r.specList[i] = i;
  r.stockList[1] = "WATER" + std::string(16, ' ');
  r.lineCount = 24;
  SheetHeader(m.p, 5);
  // Specifications 5 and 6 add 1 each; the one fluid adds its line.
  EXPECT_EQ(r.lineCount, 24 + 2 + 1);
  EXPECT_EQ(r.sheetNo, 1);
  const std::vector<std::string> lines = PrintedLines(m.Printed());
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[3].substr(24),
            "R E P O R T   NO.  5  -  C O N F I R M A T I O N   R E P O R T  -  "
            "I N P U T  -  SHEET 1");
  // Five specifications fill a line; the sixth does not fit and starts the next.
  EXPECT_EQ(lines[16].substr(0, 25), "MAT'L SPEC  1 = CS SCH 40");
  EXPECT_NE(lines[16].find("MAT'L SPEC  5 = SS SCH 40S"), std::string::npos);
  EXPECT_EQ(lines[17].substr(0, 26), "MAT'L SPEC  6 = PVC SCH 40");
  EXPECT_EQ(lines[18], "STOCK/LIQUID  = WATER" + std::string(16, ' ') + "  ");
  EXPECT_EQ(lines[19], std::string(137, '+'));
}

TEST(Sheets, EmptySpecificationListStillPrintsTheFluidLine) {
  ReportModel m;
  m.p.reports.lineCount = 24;
  SheetHeader(m.p, 5);
  const std::vector<std::string> lines = PrintedLines(m.Printed());
  ASSERT_GE(lines.size(), 18u);
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], "STOCK/LIQUID  = ");
  EXPECT_EQ(m.p.reports.lineCount, 25);
}

TEST(Sheets, OtherNumbersPrintNoHead) {
  ReportModel m;
  SheetHeader(m.p, 1);
  SheetHeader(m.p, 6);
  EXPECT_EQ(m.Printed(), "");
  EXPECT_EQ(m.p.reports.sheetNo, 0);
}

}  // namespace

namespace {

// Zero bytes of texts that come from files (the configured heading, a short name of a pipe
// specification, a pump number) and values that are not numbers never reach the printer (the
// values the report works out itself are checked as they are stored).
TEST(PrinterBytes, NoZeroByteNorInvalidNumberIsPrinted) {
  {
    ReportModel m;
    BuildThreeBranches(m);
    m.p.config.reportHeading = std::string("TORVEX\0PUMPS", 12);
    m.p.projects.currentPumpNo = std::string("SP2\0", 4);
    m.p.ref.specList[1].shortName += std::string("\0\0", 2);
    const std::string printed = m.Run("6<Enter>" + kLeave);
    EXPECT_EQ(printed.find('\0'), std::string::npos);
    EXPECT_NE(printed.find("TORVEX PUMPS"), std::string::npos);
  }
  ReportModel m;
  BuildOneBranchOfWater(m);
  ComputePumpDuty(m.p);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  m.p.model.pumpSegment.temperatureF = nan;
  m.p.model.pumpSegment.viscosity = inf;
  m.p.model.pumpSegment.vaporPressurePsia = -inf;
  m.p.analysis.npshAvailable = nan;
  m.p.analysis.maxPumpInletPsig = -inf;
  PumpSummaryReport(m.p);
  std::string printed = m.Printed();
  for (char& c : printed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(printed.find("nan"), std::string::npos);
  EXPECT_EQ(printed.find("inf"), std::string::npos);
  for (const std::string& line : PrintedLines(printed)) EXPECT_LE(line.size(), 137u) << line;
}

}  // namespace
