// The reports reach the printer file in pieces: whole at every key wait, and a printer that
// goes away in the middle of a long report shows its box once, after which the piece that
// failed is printed again, so the paper holds every line once and in order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";

bool ShowsPrinterBox(const TextScreen& s) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (ScreenChars(s, row).find("PRINTER NOT AVAILABLE") != std::string::npos) return true;
  return false;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr int kLongBranch = 1000;  // report 3 of this branch is more than two pieces

TEST(PrinterPieces, TheFileHoldsEverythingPrintedAtEveryKeyWait) {
  ReportModel m;
  BuildLongBranch(m, kLongBranch);
  std::vector<std::string> onFile;
  m.console.onKey = [&] { onFile.push_back(FileText(m.console.printer.path)); };
  const std::string printed = m.Run("3<Enter>" + kLeave);
  ASSERT_GT(printed.size(), 2 * kPrinterPiece);
  ASSERT_GE(onFile.size(), 3u);
  // At the selection screen's first key the condensed print code is on the file; at the first
  // key after the report everything but the normal print code of the leaving.
  EXPECT_EQ(onFile[0], "\x0F");
  ASSERT_EQ(printed.back(), '\x12');
  EXPECT_TRUE(onFile[2] == printed.substr(0, printed.size() - 1)) << onFile[2].size();
}

TEST(PrinterPieces, APrinterGoneInsideALongReportLosesNothingAndRepeatsNothing) {
  std::string clean;
  {
    ReportModel m;
    BuildLongBranch(m, kLongBranch);
    clean = m.Run("3<Enter>" + kLeave);
  }
  ReportModel m;
  BuildLongBranch(m, kLongBranch);
  const std::string path = m.console.printer.path;
  int dates = 0;
  size_t heldAtBox = 0;
  std::string onFileAtBox;
  // At the date of the first sheet head the printer goes away; the first full piece after it
  // fails and its box brings the printer back.
  m.console.onDate = [&] {
    if (++dates == 1) {
      ClosePrinter(m.console.printer);
      m.console.printer.path = "gone/TORVEX.PRN";
    }
  };
  m.console.onKey = [&] {
    if (!ShowsPrinterBox(m.console.screen)) return;
    heldAtBox = m.console.printer.held.size();
    onFileAtBox = FileText(path);
    m.console.printer.path = path;
  };
  // The key after 3 and Enter is the box's.
  const std::string printed = m.Run("3<Enter><Space>" + kLeave);
  int boxes = 0;
  for (const TextScreen& s : m.console.atKey) boxes += ShowsPrinterBox(s);
  EXPECT_EQ(boxes, 1);
  // The box came with the first piece, not at the end of the report.
  EXPECT_GE(heldAtBox, kPrinterPiece);
  EXPECT_LT(heldAtBox, kPrinterPiece + 2 * kReportWidth);
  EXPECT_TRUE(clean.compare(0, onFileAtBox.size(), onFileAtBox) == 0);
  EXPECT_TRUE(printed == clean) << printed.size() << " bytes printed, " << clean.size()
                                << " without the failure";
}

}  // namespace
