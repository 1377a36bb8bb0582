// The report document written beside the printer stream: a session from start-up to printed
// reports leaves <pump>.PDF in the pump's project directory (and the --pdf copy), whose pages
// are the data sheet, the chart of the curves, the isometric drawing and the printer pages of the reports, each read
// back as printed.
#include <gtest/gtest.h>

#include "../output/pdf_check.h"
#include "output/report_pages.h"
#include "session_support.h"

namespace {

using namespace e2e;

// Points per column of a report page: 137 columns across the page less its half-inch margins.
constexpr double kLetterPitch = (792.0 - 72) / 137;
constexpr double kA4Pitch = (297 / 25.4 * 72 - 72) / 137;

const std::string kAllReports = "6<Enter>7\n";
// The pages before the printed ones: the data sheet, the chart of the curves, the drawing.
constexpr int kLeadPages = 3;

// The values of the results screen rows 7 to 18 and 20 (column 58) and the NPSH (row 21).
std::vector<std::string> ResultsScreenValues(const std::string& log) {
  const std::string screen =
      FirstScreenWith(log, {"P U M P   S U M M A R Y", "Press Any Key To Continue"});
  std::vector<std::string> values;
  for (int row : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}) {
    std::string v = Columns(Row(screen, row), 58, 7);
    v.erase(0, v.find_first_not_of(' '));
    values.push_back(v);
  }
  std::string npsh = Columns(Row(screen, 21), 40, 7);
  npsh.erase(0, npsh.find_first_not_of(' '));
  values.push_back(npsh);
  return values;
}

TEST(ReportDocument, ASessionsReportsGoIntoThePumpsPdfPageForPage) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftoppm) missing";
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("four_branch_tree.keys") + kAllReports, true,
                                   kPinnedDate, "--pdf ../copy.pdf");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  const std::string pdf = (ws / "projects/200/P2.PDF").string();
  const std::vector<TextPage> printed = PrinterPages(run.printer);
  ASSERT_GE(printed.size(), 5u);
  // The data sheet, the chart, the drawing, then every printer page.
  ASSERT_EQ(PdfPageCount(pdf), kLeadPages + static_cast<int>(printed.size()));
  const auto pages = PdfPageLines(pdf, kLetterPitch);
  ASSERT_EQ(pages.size(), kLeadPages + printed.size());
  for (size_t i = 0; i < printed.size(); ++i)
    EXPECT_EQ(ReadBackLines(pages[kLeadPages + i], kLetterPitch), ReadBackLines(printed[i].lines, 1e9))
        << "printer page " << i + 1;

  // The data sheet holds the figures of the results screen.
  const auto sheet = PdfPageLines(pdf);
  std::string sheetText;
  for (const std::string& line : sheet[0]) sheetText += line + "\n";
  EXPECT_NE(sheetText.find("PUMP DATA SHEET"), std::string::npos);
  EXPECT_NE(sheetText.find("Total pump head required"), std::string::npos);
  for (const std::string& v : ResultsScreenValues(run.log)) {
    if (v == "-" || v == "0.00" || v.empty()) continue;
    EXPECT_NE(sheetText.find(v + " ft"), std::string::npos) << v << " not on\n" << sheetText;
  }
  EXPECT_NE(sheetText.find("600.00 gpm"), std::string::npos);
  EXPECT_NE(sheetText.find("25.04 psi"), std::string::npos);  // discharge, as report 1
  EXPECT_NE(sheetText.find("7.44 hp"), std::string::npos);

  EXPECT_EQ(PdfInfoField(pdf, "Title"), "Project 200 Paper Mill Loop, pump P2");
  EXPECT_EQ(PdfInfoField(pdf, "Author"), "A. Designer");
  EXPECT_NE(PdfInfoField(pdf, "CreationDate").find("Dec 22"), std::string::npos);
  const std::string raw = ReadFile(pdf);
  for (const char* entry : {"(Pump data sheet)", "(System and pump curves)", "(Isometric drawing)",
                            "(Report 1: Pump Summary)",
                            "(Report 5: Input Check Sheet)"})
    EXPECT_NE(raw.find(entry), std::string::npos) << entry;
  EXPECT_EQ(PdfPagesWithInk(pdf, (ws / "page").string()), PdfPageCount(pdf));
  // The copy the command line asked for is the same document.
  EXPECT_EQ(PdfPageCount((ws.Path() / "../copy.pdf").string()), PdfPageCount(pdf));
}

TEST(ReportDocument, APdfThatCannotBeWrittenShowsThePrinterBoxAndThePrintingGoesOn) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  Workspace ws;
  const std::string keys = SessionKeys("four_branch_tree.keys");
  const RunResult plain = ws.RunKeys(keys + kAllReports, false);
  ASSERT_EQ(plain.status, 0) << plain.errors;
  // The box waits for its key; the same reports are printed again in a second workspace.
  Workspace second;
  const RunResult run = second.RunKeys(keys + "6<Enter><Space>7\n", true,
                                       kPinnedDate, "--pdf /nonexistent/dir/r.pdf");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(FirstScreenWith(run.log, {"PRINTER NOT AVAILABLE"}), "") << "no printer box";
  EXPECT_EQ(run.printer, plain.printer);  // the printer stream is complete
  EXPECT_GT(PdfPageCount((second / "projects/200/P2.PDF").string()), kLeadPages);
}

TEST(ReportDocument, A4PaperAndSiUnitsFromTheCommandLine) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("four_branch_tree.keys") + "1<Enter>7\n", false,
                                   kPinnedDate, "--paper a4 --units si");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string pdf = (ws / "projects/200/P2.PDF").string();
  EXPECT_NE(PdfInfoField(pdf, "Page size").find("(A4)"), std::string::npos);
  const auto pages = PdfPageLines(pdf, kA4Pitch);
  const std::vector<TextPage> printed = PrinterPages(run.printer);
  ASSERT_EQ(pages.size(), kLeadPages + printed.size());
  EXPECT_EQ(ReadBackLines(pages[kLeadPages], kA4Pitch), ReadBackLines(printed[0].lines, 1e9));
  std::string sheet;
  const auto sheetPages = PdfPageLines(pdf);
  for (const std::string& line : sheetPages[0]) sheet += line + "\n";
  // 600 gpm x 0.227124707 = 136.27 m3/h; 49.12 ft x 0.3048 = 14.97 m.
  EXPECT_NE(sheet.find("136.27 m\u00b3/h"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("14.97 m"), std::string::npos) << sheet;
}

}  // namespace

namespace {

// A pump with its vendor's curve stored beside it: the data sheet states where the pump runs,
// and the chart page carries the pump curve.
TEST(ReportDocument, TheDataSheetGivesTheOperatingPointOfAStoredPumpCurve) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  Workspace ws;
  const RunResult run = ws.RunKeys(SessionKeys("four_branch_tree.keys") + "1<Enter>7\n", false);
  ASSERT_EQ(run.status, 0) << run.errors;
  // The design point is 600 gpm at 49.12 ft; the curve falls through it, from 80 ft at shut-off.
  WriteFile(ws / "projects/200/P2.CRV", "0,80,,\r\n400,70,70,8\r\n800,40,75,12\r\n");
  ASSERT_EQ(Shell("cd '" + ws.Path().string() + "' && '" + TORVEX_BINARY +
                  "' report projects/200/P2 --reports 1 --printer r.prn --date " + kPinnedDate +
                  " >/dev/null 2>&1"),
            0);
  const std::string pdf = (ws / "projects/200/P2.PDF").string();
  const std::string sheet = CommandOutput("pdftotext -layout -l 1 '" + pdf + "' -");
  for (const char* text : {"On the pump's own curve", "Operating point", "Efficiency",
                           "Brake horsepower", "NPSH required", "NPSH margin"})
    EXPECT_NE(sheet.find(text), std::string::npos) << text << "\n" << sheet;
  const std::string chart = CommandOutput("pdftotext -layout -f 2 -l 2 '" + pdf + "' -");
  EXPECT_NE(chart.find("SYSTEM CURVE"), std::string::npos) << chart;
}

}  // namespace
