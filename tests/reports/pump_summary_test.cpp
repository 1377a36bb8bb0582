// Report 1 against the results screen of the same analysis, and its own rules: the fluid table
// of a stock, the dashes, the suction pressure and the overflow of its pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/pump_sizing.h"
#include "report_fixture.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

// Six rows down the selection screen, tag and Enter: the way out of the driver. Without it the
// script runs out of keys, which RunDriver reports as a failure.
const std::string kLeave = "<Down*6><Space><Enter>";

// Strips blanks only. Text of nothing but blanks returns early, because substr with npos as its
// start would throw.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The value of a report 1 line that holds `label`: columns 92 to 98.
std::string ReportValue(const std::vector<std::string>& lines, const std::string& label) {
  // The first line that has the label and reaches past column 91 wins; the length check keeps
  // substr from throwing on a shorter line.
  for (const std::string& line : lines)
    if (line.find(label) != std::string::npos && line.size() > 91) return Trim(line.substr(91, 7));
  // Cannot equal a number, so a missing line fails the comparison and names its label.
  return "(no line " + label + ")";
}

class PumpSummary : public ::testing::TestWithParam<void (*)(ReportModel&)> {};

TEST_P(PumpSummary, NumbersEqualTheResultsScreen) {
  ReportModel m;
  GetParam()(m);
  ComputePumpDuty(m.p);
  m.Keys("<Space>");
  ShowPumpResults(m.p);
  // Copied before the driver runs, because the driver draws on the same screen. RunDriver, unlike
  // Run, does not repeat the analysis, so screen and paper show the same totals.
  const TextScreen screen = m.console.screen;
  const std::vector<std::string> lines = PrintedLines(m.RunDriver("1<Enter>" + kLeave));
  const struct {
    int row;
    // Searched as an exact substring, so the uneven gaps between the letters must match the
    // printed line.
    const char* label;
  } items[] = {
      {7, "S T A T I C   H E A D"},
      {8, "T O T A L   P I P E   F R I C T I O N"},
      {9, "T O T A L   F I T T I N G S"},
      {10, "T O T A L   V A L V E S"},
      {11, "E Q U I P M E N T   L O S S E S"},
      {12, "E Q U I P   M I N    I N L E T"},
      {13, "V E L O C I T Y    H E A D"},
      {14, "C O N T R O L   V A L V E   L O S S"},
      {15, "E N T R A N C E   A N D   E X I T"},
      {16, "O F F S E T   S I P H O N"},
      {17, "P I P E   T O L E R A N C E"},
      {18, "B R A N C H   S T A R T   &   E N D"},
      {20, "T O T A L  P U M P   H E A D   R E Q U I R E D"},
  };
  for (const auto& item : items) {
    const std::string shown = Trim(ScreenChars(screen, item.row, 58, 7));
    const std::string printed = ReportValue(lines, item.label);
    // A zero that the report prints as a dash shows as 0.00 on the screen.
    EXPECT_EQ(printed == "-" ? "0.00" : printed, shown) << item.label;
  }
  // This value stands in columns 87 to 92, outside the window of ReportValue, so it is cut out
  // separately.
  std::string npsh;
  for (const std::string& line : lines)
    if (line.find("NET POSITIVE SUCTION HEAD") != std::string::npos) npsh = line.substr(86, 6);
  EXPECT_EQ(Trim(npsh), Trim(ScreenChars(screen, 21, 40, 7)));
}

INSTANTIATE_TEST_SUITE_P(BothSystems, PumpSummary,
                         ::testing::Values(BuildOneBranchOfWater, BuildThreeBranches));

// Report 1 printed alone from a hand-set duty.
class PumpSummaryLines : public ::testing::Test {
 protected:
  // The totals are set by hand and no analysis runs, so the expected numbers can be worked out on
  // paper.
  void SetUp() override {
    BuildOneBranchOfWater(m);
    SegmentRecord& pump = m.p.model.pumpSegment;
    pump.flowGpm = 500;
    // The leading blanks are deliberate: the report is expected to print the name without them.
    AssignText(pump.fluidName, "  Kraft (sulfate)");
    BranchTotals& t = m.p.analysis.totals;
    t = BranchTotals{};
    t.staticHead = 40;
    t.pipeFriction = 10;
    t.velocityHeadChange = 0.5f;
    t.entranceExit = 0;
    // Enters the discharge pressure, not the total head: the suction test expects 28.90 ft in
    // total but a pressure worked from 60.
    m.p.analysis.sizingHead = 60;
    // The model's nodes end at 6, so a printed 23 can come only from this field.
    m.p.analysis.endNode = 23;
  }
  std::vector<std::string> Print() {
    PumpSummaryReport(m.p);
    return PrintedLines(m.Printed());
  }
  // Gives an empty string when no line matches; a substr past its start then throws and the test
  // fails.
  std::string Line(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return line;
    return "";
  }
  ReportModel m;
};

TEST_F(PumpSummaryLines, SuctionPressureReducesTheTotalHead) {
  m.p.model.branch.suctionPressurePsig = 10;
  m.p.model.branch.endPressurePsig = 0;
  const std::vector<std::string> lines = Print();
  // Gross head = 0.5 + 40 + 10 + tolerance 1.5 = 52.00; less 10 x 2.31 = 23.10: 28.90.
  EXPECT_EQ(ReportValue(lines, "P I P E   T O L E R A N C E"), "1.50");
  EXPECT_EQ(ReportValue(lines, "B R A N C H   S T A R T"), "-23.10");
  EXPECT_EQ(ReportValue(lines, "T O T A L  P U M P"), "28.90");
  // The total without the tolerance: 28.90 - 1.50.
  EXPECT_EQ(ReportValue(lines, "TOTAL DYNAMIC HEAD"), "27.40");
  // Numbers that are zero: dashes, except those that always print a number.
  EXPECT_EQ(ReportValue(lines, "E Q U I P M E N T"), "-");
  EXPECT_EQ(ReportValue(lines, "E N T R A N C E"), "0.00");
  // 500 x 28.90 x 1.000 / 3960 = 3.649, printed as 3.65.
  EXPECT_EQ(Line(lines, "HYDRAULIC HORSEPOWER"),
            std::string(19, ' ') +
                "HYDRAULIC HORSEPOWER =   500 GPM X  28.90 FT OF TOTAL PUMP HEAD X SG OF 1.000 "
                "/ 3960 =    3.65");
  // Discharge pressure (1.5 + 60) x 1.0 / 2.31.
  EXPECT_EQ(Line(lines, "PUMP DISCHARGE PRESSURE").substr(86), " 26.62 PSIG");
  EXPECT_EQ(Line(lines, "FROM NODE NO.").substr(8),
            "THE BRANCH THAT SIZES THE PUMP IS FROM NODE NO. 1 TO NODE NO. 23 . THE SUMMARY OF "
            "THAT BRANCH IS SHOWN ON REPORT NO. 2");
  EXPECT_EQ(Line(lines, "THE FLUID BEING PUMPED"),
            "     THE FLUID BEING PUMPED IS Kraft (sulfate) AND HAS THE FOLLOWING CHARACTERISTICS "
            "AT THE PUMP:");
}

TEST_F(PumpSummaryLines, GravityFlowPrintsItsNegativeHeadAndNoHorsepower) {
  m.p.analysis.totals.staticHead = -60;
  m.p.model.branch.suctionPressurePsig = 0;
  m.p.model.branch.endPressurePsig = 0;
  const std::vector<std::string> lines = Print();
  // 0.5 - 60 + 10 + tolerance 1.5 = -48.00; without the tolerance -49.50.
  EXPECT_EQ(ReportValue(lines, "T O T A L  P U M P"), "-48.00");
  EXPECT_EQ(ReportValue(lines, "TOTAL DYNAMIC HEAD"), "-49.50");
  // The formula would give 500 x -48 / 3960 = -6.06; a negative head must print as zero power.
  EXPECT_EQ(Line(lines, "HYDRAULIC HORSEPOWER"),
            std::string(19, ' ') +
                "HYDRAULIC HORSEPOWER =   500 GPM X -48.00 FT OF TOTAL PUMP HEAD X SG OF 1.000 "
                "/ 3960 =    0.00");
}

TEST_F(PumpSummaryLines, StockAtThePumpShowsItsConsistency) {
  SegmentRecord& pump = m.p.model.pumpSegment;
  pump.fluidNo = 4;
  // For a stock this field holds the consistency in percent, printed here to three decimals.
  pump.viscosity = 3.12345f;
  const std::vector<std::string> lines = Print();
  const std::string labels = Line(lines, "TEMPERATURE");
  EXPECT_EQ(labels.substr(48, 11), "CONSISTENCY");
  const std::string values = Line(lines, "DEGREES F");
  // "3.123 %" is 7 characters: centred from column (30 - 7) / 2 + 6 + 32 = 49.
  EXPECT_EQ(values.substr(48, 7), "3.123 %");
  // The column borders stand 32 columns apart, and centring the values must not move them.
  EXPECT_EQ(values.substr(4, 1) + values.substr(36, 1) + values.substr(68, 1) +
                values.substr(100, 1) + values.substr(132, 1),
            ":::::");
}

TEST_F(PumpSummaryLines, HeadsBeyondThePictureOverflow) {
  // Too wide for its picture, the number is printed whole behind a percent sign. That makes nine
  // characters, more than ReportValue cuts out, so the lines are read directly.
  m.p.analysis.totals.staticHead = 12000;
  const std::vector<std::string> lines = Print();
  EXPECT_EQ(Line(lines, "S T A T I C").substr(91), "%12000.00");
  // 0.5 + 12000 + 10 + tolerance 1.5 = 12012.00.
  EXPECT_EQ(Line(lines, "T O T A L  P U M P").substr(92, 9), "%12012.00");
}

TEST_F(PumpSummaryLines, ClosingNoteIsBrokenByTheWidth) {
  const std::vector<std::string> lines = Print();
  // Guards the index below: size() - 2 would wrap round on fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  const std::string& first = lines[lines.size() - 2];
  EXPECT_EQ(first.size(), 137u);
  // The blanks before the break stay at the end of the first line, and the next word opens the
  // last one.
  EXPECT_EQ(first.substr(first.size() - 14), "TO DETERMINE  ");
  EXPECT_EQ(lines.back().rfind("BRAKE HORSEPOWER", 0), 0u);
}

}  // namespace
