// The lists of report 5 (the fluids with the prefixes of the stocks, the pipe specifications)
// and the stock coefficient page.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

std::string Padded(const std::string& text) {
  std::string s = text;
  s.resize(21, ' ');
  return s;
}

// One branch of 13 segments, each of its own pipe specification 1 to 12 (the last two share
// 12), carrying a liquid, a user-defined Brecht and Heller stock, a standard and a user-defined
// Duffy stock and seven more liquids: ten fluids in all.
class FluidLists : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<int> path;
    for (int n = 1; n <= 13; ++n) {
      SegmentRecord s = ReportModel::WaterSegment(kWater60, 300, "6", 6.065);
      s.specNo = static_cast<int16_t>(n < 13 ? n : 12);
      const int liquid = n <= 2 || n == 6 ? 1 : n - 5;
      AssignText(s.fluidName, "LIQUID " + std::to_string(liquid));
      if (n == 3) {
        AssignText(s.fluidName, "MY STOCK");
        s.fluidNo = 4;
        s.bhStockNo = 10;
        s.stockFactor = 1.35f;
      } else if (n == 4) {
        AssignText(s.fluidName, "LF kraft ND 550 CSF");
        s.fluidNo = 5;
        s.duffyStockNo = 4;
      } else if (n == 5) {
        AssignText(s.fluidName, "USERSTOCK");
        s.fluidNo = 5;
        s.duffyStockNo = 16;
      }
      m.Segment(n, s, n, n + 1, n == 2 ? "/Mn/" : n == 13 ? "/E/" : "/10/", n == 13 ? 0 : 10, 0);
      path.push_back(n);
    }
    m.Branch(1, path, ReportModel::Suction(0, 5, 5), 10, 0);
  }
  ReportModel m;
};

TEST_F(FluidLists, EightFluidsAreListedWithTheirPrefixes) {
  StockLiquidList(m.p);
  const ReportState& r = m.p.reports;
  const std::string expected[] = {Padded("LIQUID 1"),
                                  "B10 " + Padded("MY STOCK"),
                                  "D4 " + Padded("LF kraft ND 550 CSF"),
                                  "U2 " + Padded("USERSTOCK"),
                                  Padded("LIQUID 2"),
                                  Padded("LIQUID 3"),
                                  Padded("LIQUID 4"),
                                  Padded("LIQUID 5")};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(r.stockList[i], expected[i - 1]) << i;
  EXPECT_EQ(r.stockList[9], "");
  EXPECT_EQ(r.stockList[10], "");
  EXPECT_FLOAT_EQ(r.userStockFactor[2], 1.35f);
  EXPECT_TRUE(r.stockFlag);
}

TEST_F(FluidLists, TenSpecificationsAreListed) {
  SpecificationList(m.p);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(m.p.reports.specList[i], i);
}

TEST_F(FluidLists, LiquidsAloneSetNoStockFlag) {
  BuildOneBranchOfWater(m);  // the same working files, now one branch of water
  m.p.reports.stockFlag = false;
  StockLiquidList(m.p);
  EXPECT_EQ(m.p.reports.stockList[1], Padded("WATER"));
  EXPECT_EQ(m.p.reports.stockList[2], "");
  EXPECT_FALSE(m.p.reports.stockFlag);
}

// A segment whose fluid name was never filled (zero bytes) or is blank makes no entry: a blank
// entry would end the list before the fluids that follow it.
TEST_F(FluidLists, SegmentWithoutAFluidNameMakesNoEntry) {
  BuildOneBranchOfWater(m);
  for (int n : {1, 3}) {
    SegmentRecord s;
    ReadSegment(m.p, n, s);
    s.fluidName = {};
    if (n == 3) AssignText(s.fluidName, "   ");
    WriteSegment(m.p, n, s);
  }
  StockLiquidList(m.p);
  EXPECT_EQ(m.p.reports.stockList[1], Padded("WATER"));
  EXPECT_EQ(m.p.reports.stockList[2], "");
  EXPECT_EQ(m.p.reports.stockCount, 1);
}

TEST_F(FluidLists, CoefficientPageShowsTheStocksOnly) {
  // Two user-defined Duffy stocks, entries 15 and 16.
  std::ofstream("data/USRDUFFY.DAT", std::ios::binary)
      << "FIRST\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"
      << "USERSTOCK\r\n1\r\n.9\r\n1.1\r\n1\r\n.75\r\n1.5\r\n12.25\r\n.31\r\n1.81\r\n-1.34\r\n";
  StockLiquidList(m.p);
  m.p.reports.lineCount = 30;
  StockCoefficientPage(m.p);
  EXPECT_EQ(m.p.reports.lineCount, 30 + 4 + 8);
  const std::vector<std::string> lines = PrintedLines(m.Printed());
  ASSERT_EQ(lines.size(), 6u);  // the three heads and the three stocks
  EXPECT_EQ(lines[0], std::string(120, ' ') + "STOCK");
  EXPECT_EQ(lines[1].substr(0, 30), "Stock                       F2");
  EXPECT_EQ(lines[2], std::string(136, '-'));
  std::string bh = "MY STOCK" + std::string(18, ' ');
  for (int r = 1; r <= 10; ++r) bh += "  -" + std::string(r < 10 ? 6 : 10, ' ');
  EXPECT_EQ(lines[3], bh + " 1.35 ");  // the user's factor for stock 10
  EXPECT_EQ(lines[4].substr(0, 19), "LF kraft ND 550 CSF");
  EXPECT_EQ(lines[4].substr(26, 45), " 1.00     1.00     1.00     1.00     0.75    ");
  EXPECT_EQ(lines[4].substr(117), "     -");
  EXPECT_EQ(lines[5], "USERSTOCK" + std::string(17, ' ') +
                          " 1.00     0.90     1.10     1.00     0.75     1.50    12.25     0.31"
                          "     1.81    -1.34" +
                          std::string(8, ' ') + "  -");
}

TEST_F(FluidLists, CoefficientPageOnANewSheetWhenFull) {
  StockLiquidList(m.p);
  m.p.reports.lineCount = 52;  // 52 + 4 + 8 is above 63
  StockCoefficientPage(m.p);
  const std::string printed = m.Printed();
  EXPECT_EQ(printed.rfind("\x0c\r\n", 0), 0u);
  EXPECT_NE(printed.find("R E P O R T   NO.  5"), std::string::npos);
  EXPECT_LT(printed.find("R E P O R T   NO.  5"), printed.find("STOCK\r\n"));
}

}  // namespace
