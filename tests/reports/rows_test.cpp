// The rows of reports 2 to 5 for one segment, printed from a hand-set state of the loss pass:
// the columns, the pictures and their "%" overflow, the ditto marks and dashes, the labels of
// the pump, control valve and equipment segments, and the branch end rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "analysis/loss_pass.h"
#include "report_fixture.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    SegmentRecord pump = ReportModel::WaterSegment(kWater60, 300, "6", 6.065);
    m.p.model.pumpSegment = pump;
    s = ReportModel::WaterSegment(kWater60, 300, "4", 4.026);
    AssignText(s.description, "/100/G/");
    s.fromNode = 3;
    s.toNode = 4;
    s.moodyZone[0] = 'T';
    prev = ReportModel::WaterSegment(kWater60, 300, "6", 6.065);
    AssignText(prev.description, "/Mn/");
  }

  // The line printed by `print` for the segment s after prev, record number `record`.
  std::string Line(const std::function<void()>& print, int record = 3) {
    m.p.model.current = s;
    m.p.model.previous = prev;
    m.p.model.recordInBuffer = record;
    ClosePrinter(m.console.printer);
    std::filesystem::remove(m.console.printer.path);
    m.p.reports.column = 1;
    print();
    ReportLineEnd(m.p);
    return m.Printed();
  }
  std::string Summary() {
    return Line([&] { SegmentSummaryRow(m.p); });
  }

  static std::string At(const std::string& line, int column, int length) {
    return line.size() >= static_cast<size_t>(column - 1) ? line.substr(column - 1, length) : "";
  }
  struct Column {
    int at;  // print column
    std::string text;
  };
  // The texts expected from their print columns.
  static void ExpectColumns(const std::string& line, std::initializer_list<Column> columns) {
    for (const Column& c : columns)
      EXPECT_EQ(At(line, c.at, static_cast<int>(c.text.size())), c.text) << "column " << c.at;
  }

  ReportModel m;
  SegmentRecord s, prev;
};

TEST_F(Rows, SegmentSummaryColumns) {
  AnalysisResults& a = m.p.analysis;
  prev.flowGpm = 500;
  a.local.velocity = 7.5604f;
  a.previousVelocity = 3.33f;
  a.pump.velocityHeadChange = 0.7158f;
  a.pump.staticHead = 25;
  a.pump.pipeFriction = 1.7206f;
  a.components.fittings = 0.8213;
  a.components.valves = 1.7809;
  s.cvEqLossPsi = 2;
  a.pump.eqptMinInlet = 3.25f;
  s.balanceHead = 4.5f;
  a.pump.balance = 4.5f;
  a.pump.siphon = 1.5f;
  a.entranceExit = 0.8876f;
  a.totalPump = 30.04f;
  a.totalLocal = 30.05f;
  SegmentTableAt(m.p, 3).pressureHead = -22.86f;  // a deficit: the pump is not met yet
  const std::string line = Summary();
  ExpectColumns(line, {
                          {1, "        3   4"},
                          {14, "   300"},
                          {23, " 4.026"},
                          {31, "  7.56"},
                          {38, "  0.72"},
                          {45, "  25.00"},
                          {54, "  1.72"},
                          {62, "  0.82"},
                          {70, "  1.78"},
                          {77, "  4.62"},  // 2 PSI x 2.31 / 1.0
                          {84, "  3.25"},
                          {90, "  4.50"},
                          {97, "  1.50"},
                          {104, "  0.89"},
                          {112, "  30.04"},
                          {120, "  30.05"},
                          {128, "  22.86"},  // the gauge head before the pump
                          {136, "T\r\n"},
                      });
}

TEST_F(Rows, SegmentSummaryDittoDashAndOverflow) {
  AnalysisResults& a = m.p.analysis;
  s.insideDiameter = prev.insideDiameter;
  a.local.velocity = 3.33f;
  a.previousVelocity = 3.33f;
  a.pump.pipeFriction = 1234.5f;
  s.balanceHead = 0.004f;  // below a hundredth: no system balance
  a.pump.balance = 0.004f;
  s.fluidNo = 4;  // a stock: no flow-regime letter
  const std::string line = Summary();
  ExpectColumns(line, {
                          {14, "    \""},
                          {23, "  \""},
                          {31, "   \""},
                          {38, "   -"},
                          {45, "    -"},
                          {54, "%1234.50"},
                          {62, "   -"},  // no fittings: "-" in column 65
                          {77, "   -"},
                          {90, "   -"},
                          {105, "  -"},
                          {112, "    -"},  // the local total is zero
                          {120, "    -"},
                      });
  EXPECT_EQ(line.size(), 134u + 2);  // ends with the pressure head: no letter, then CR LF
}

TEST_F(Rows, SegmentSummaryLabelsOfSpecialSegments) {
  const struct {
    const char* description;
    const char* label;
  } cases[] = {{"/Mn/", "PUMP"}, {"/V/", "CTRL"}, {"/Qn/", "EQUIP"}};
  for (const auto& c : cases) {
    AssignText(s.description, c.description);
    s.insideDiameter = prev.insideDiameter;
    m.p.reports.pumpMet = false;
    SegmentTableAt(m.p, 3).pressureHead = 50;
    const std::string line = Summary();
    EXPECT_EQ(At(line, 24, 5), std::string(c.label) + (c.label[4] ? "" : " ")) << c.description;
    const bool pump = c.label[0] == 'P';
    EXPECT_EQ(m.p.reports.pumpMet, pump) << c.description;
    // From the pump on, heads are printed as stored; before it, with the sign reversed.
    EXPECT_EQ(At(line, 128, 7), pump ? "  50.00" : " -50.00") << c.description;
    if (pump) {
      EXPECT_EQ(At(line, 31, 4), "   -");  // no velocity for the pump
    }
  }
}

TEST_F(Rows, PumpSegmentOfItsOwnDiameterStillEndsTheSuctionSide) {
  AssignText(s.description, "/Mn/");
  SegmentTableAt(m.p, 3).pressureHead = 50;
  const std::string line = Summary();
  EXPECT_EQ(At(line, 23, 6), " 4.026");
  EXPECT_TRUE(m.p.reports.pumpMet);
  EXPECT_EQ(At(line, 128, 7), "  50.00");
}

TEST_F(Rows, SegmentSummaryBranchEndLine) {
  AssignText(s.description, "/E/");
  s.nodeElevation = Feet(25);
  s.siphonHead = 1.25f;
  m.p.model.branch.endPressurePsig = 5;
  m.p.model.branch.endLevel = Feet(30);
  SegmentTableAt(m.p, 3).pressureHead = 16.55f;
  EXPECT_EQ(Summary(), std::string(13, ' ') +
                           "Branch end pressure head =    5.00 PSIG +   5.00 ' Static Head +  1.25 "
                           "' added for siphon protection =  17.80\r\n");
}

TEST_F(Rows, ComponentLossColumns) {
  AnalysisResults& a = m.p.analysis;
  a.pump.pipeFriction = 2.4f;
  a.local.pipeFriction = 2.0f;
  m.p.hydraulics.frictionGradient = 2.0;
  s.specificGravity = 1.2f;  // the pump pumps water of SG 1.0
  a.components.losses[Kind::kElbow90] = 0.561;
  a.components.losses[Kind::kGateValve] = 123.4567;  // overflows "##.###"
  a.components.losses[Kind::kDiaphragmValve] = 0.5;
  const std::string pump = Line([&] { ComponentLossRow(m.p, 3); });
  ExpectColumns(pump, {
                          {1, "        3   4"},
                          {15, " 2.400"},  // 2.0 ft per 100 ft x 1.2 / 1.0
                          {23, "   2.40"},
                          {32, " 0.561"},
                          {40, "   -"},
                          {75, "%123.457"},
                          {83, "   -"},
                          {131, " 0.500\r\n"},
                      });
  const std::string local = Line([&] { ComponentLossRow(m.p, 4); });
  EXPECT_EQ(At(local, 15, 6), " 2.000");
  EXPECT_EQ(At(local, 23, 7), "   2.00");
}

TEST_F(Rows, ComponentLossWithoutPipe) {
  const struct {
    const char* description;
    const char* text;  // from column 15
  } cases[] = {
      {"/Mn/", "       PUMP"},
      {"/V/", "       CTRL"},
      {"/Qn/", "       EQUIP"},
      {"/G/", "    -       -"},
  };
  for (const auto& c : cases) {
    AssignText(s.description, c.description);
    const std::string line = Line([&] { ComponentLossRow(m.p, 3); });
    EXPECT_EQ(At(line, 15, std::string(c.text).size()), c.text) << c.description;
    EXPECT_EQ(At(line, 32, 4), "   -") << c.description;
  }
  AssignText(s.description, "/E/");
  EXPECT_EQ(Line([&] { ComponentLossRow(m.p, 4); }), "        End of Branch\r\n");
}

TEST_F(Rows, InputCheckFirstSegmentPrintsEverything) {
  prev = SegmentRecord{};  // the blank previous segment of a branch start
  s.flowGpm = 0;           // equal to the blank one, still printed
  AssignText(s.startDirection, "UNE ");
  AssignText(s.description, "/4/G/6/Ns/3/");
  s.fromNode = 1;
  s.toNode = 2;
  s.nodeElevation = Feet(-1.5);
  m.p.model.branch.suctionPressurePsig = 2;
  m.p.model.branch.suctionLevelMin = Feet(10.25);
  const std::string line = Line([&] { InputCheckRow(m.p); }, 1);
  EXPECT_EQ(line,
            "   1   2    4         0    60.0  1.000    1.12   0.2564   2.0      10.25   -1.50  "
            "   1     -  une/4/G/6/Ns/3/\r\n");
  // The size is printed as stored, without its trailing blanks only.
  AssignText(s.nominalSize, " 1/2");
  EXPECT_EQ(At(Line([&] { InputCheckRow(m.p); }, 1), 12, 6), "  1/2 ");
}

TEST_F(Rows, InputCheckDittoAndEndBranch) {
  prev = s;
  AssignText(s.description, "/E/");
  s.nodeElevation = Feet(25);
  prev.nodeElevation = Feet(25);
  s.bhStockNo = prev.bhStockNo = 3;
  m.p.model.branch.endPressurePsig = 5;
  m.p.model.branch.endLevel = Feet(30);
  const std::string line = Line([&] { InputCheckRow(m.p); });
  EXPECT_EQ(line,
            " End Branch \"       \"       \"      \"       \"      \"       5.0      30.00     "
            "\"       \"     \"  /E/\r\n");
  // A branch end below its last node shows the node's elevation.
  m.p.model.branch.endLevel = Feet(20);
  EXPECT_EQ(At(Line([&] { InputCheckRow(m.p); }), 66, 7), "  25.00");
}

TEST_F(Rows, InputCheckStocksAndSpecialSegments) {
  s.duffyStockNo = 16;
  AssignText(s.description, "/V/");
  s.cvEqLossPsi = 7.5f;
  std::string line = Line([&] { InputCheckRow(m.p); });
  ExpectColumns(line, {
                          {90, "D16"},
                          {95, "/V/"},
                          {100, "INPUT CONTROL VALVE LOSS=  7.5 PSI\r\n"},
                      });
  // The equipment text starts on a new line at column 100 after a long description.
  AssignText(s.description, "/Qn/10/Ne/10/Nn/10/Ne/10/Nn/");
  s.eqptMinInletPsig = 30;
  s.cvEqLossPsi = 5;
  prev.duffyStockNo = 16;
  line = Line([&] { InputCheckRow(m.p); });
  const std::vector<std::string> lines = PrintedLines(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(At(lines[0], 90, 3), "  \"");
  EXPECT_EQ(lines[1], std::string(99, ' ') + "MIN IN= 30.0 PSIG    LOSS =  5.0 PSI");
}

// Where the report writer puts a text: on the line when it fits the rest of it, the line
// ended by the width when the text reaches column 137, a new line first when it does not fit
// (and the line holds something), a text longer than a line running on; zero bytes print as
// blanks, and the fields, marks and texts the rows use all follow the same rule.
TEST_F(Rows, TextsFitTheLineOrBeginANewOne) {
  const std::string wide(130, 'w');
  struct Case {
    const char* what;
    std::function<void()> print;
    std::string printed;
  } cases[] = {
      {"room to spare", [&] { ReportAt(m.p, 10, "abc"); }, std::string(9, ' ') + "abc\r\n"},
      {"zero bytes", [&] { ReportAt(m.p, 3, std::string_view("a\0b", 3)); }, "  a b\r\n"},
      {"reaching the width",
       [&] { ReportAt(m.p, 135, "xyz"); },
       std::string(134, ' ') + "xyz\r\n\r\n"},  // the width ended the line: the end makes an empty one
      {"one too many",
       [&] { ReportAt(m.p, 135, "wxyz"); },
       std::string(134, ' ') + "\r\nwxyz\r\n"},
      {"longer than a line",
       [&] { ReportText(m.p, std::string(140, 'L')); },
       std::string(137, 'L') + "\r\nLLL\r\n"},
      {"a field with room",
       [&] {
         ReportText(m.p, wide);
         ReportPicture(m.p, 131, 12.5, "###.##");
       },
       wide + " 12.50\r\n"},
      {"a field reaching the width",
       [&] {
         ReportText(m.p, wide);
         ReportPicture(m.p, 131, 12.5f, "####.##");
       },
       wide + "  12.50\r\n\r\n"},
      {"a field that does not fit",
       [&] {
         ReportText(m.p, wide);
         ReportPicture(m.p, 131, 12.5f, "#####.##");
       },
       wide + "\r\n   12.50\r\n"},
      {"a field past the print position",
       [&] {
         ReportText(m.p, wide);
         ReportPicture(m.p, 20, 7, "###");
       },
       wide + "\r\n" + std::string(19, ' ') + "  7\r\n"},
      {"marks", [&] {
         ReportDash(m.p, 5, 3);
         ReportDitto(m.p, 10, 2);
         ReportDash(m.p, 14, 0);
       },
       "       -   \" -\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.print), c.printed) << c.what;
}

}  // namespace
