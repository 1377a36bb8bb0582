// A printer that cannot be written to: the report trap shows its box over the screen, waits for
// a key and sends the failed item again, so that the paper holds every line once and in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "report_fixture.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(TORVEX_SOURCE_DIR) + "/tests/reports/golden/" + name + ".prn",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ShowsPrinterBox(const TextScreen& s) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (ScreenChars(s, row).find("PRINTER NOT AVAILABLE") != std::string::npos) return true;
  return false;
}

TEST(PrinterErrors, MissingDirectoryIsShownAndTheRunGoesOnOnceItIsThere) {
  ReportModel m;
  BuildOneBranchOfWater(m);
  m.console.printer.path = "out/TORVEX.PRN";
  // The engineer makes the destination while the box waits for the key.
  m.console.onKey = [&] {
    if (ShowsPrinterBox(m.console.screen)) std::filesystem::create_directory("out");
  };
  const std::string printed = m.Run("<Space>1<Enter>" + kLeave);
  ASSERT_TRUE(ShowsPrinterBox(m.console.atKey.front()));
  // The selection screen is back after the box.
  EXPECT_EQ(ScreenChars(m.console.atKey[1], 21, 25, 30), "Tag or Enter your Selections :");
  EXPECT_EQ(printed, Golden("water_report1"));
}

TEST(PrinterErrors, FailureInsideAReportLosesNothingAndRepeatsNothing) {
  ReportModel m;
  BuildThreeBranches(m);
  const std::string path = m.console.printer.path;
  int dates = 0;
  // At the date of the second sheet head the printer goes away; the key of its box brings it
  // back, and report 3 goes on from the item that failed.
  m.console.onDate = [&] {
    if (++dates == 1) {
      ClosePrinter(m.console.printer);
      m.console.printer.path = "gone/TORVEX.PRN";
    }
  };
  m.console.onKey = [&] {
    if (ShowsPrinterBox(m.console.screen)) m.console.printer.path = path;
  };
  const std::string printed = m.Run("3<Enter><Space>" + kLeave);
  int boxes = 0;
  for (const TextScreen& s : m.console.atKey) boxes += ShowsPrinterBox(s);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(printed, Golden("three_report3"));
}

}  // namespace
