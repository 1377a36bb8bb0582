// torvex report: the reports of a stored pump printed without the screen are the bytes the
// report driver printed for the same pump on the same date, and the stored files stay as
// they were.
#include <gtest/gtest.h>

#include "../output/pdf_check.h"
#include "output/report_pages.h"
#include "session_pumps.h"

using namespace cli_test;

TEST(ReportVerb, PrintsWhatTheReportDriverPrintedForEachSessionsPump) {
  for (const SessionPump& pump : StoreSessionPumps()) {
    SCOPED_TRACE(pump.session);
    const std::string before = ProjectBytes(*pump.ws);
    Command c = Torvex(pump.ws->Path(), "report " + pump.base + " --date " + e2e::kPinnedDate +
                                            " --printer cli.prn");
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.err, "");
    ASSERT_FALSE(pump.run.printer.empty());
    EXPECT_TRUE(e2e::ReadFile(*pump.ws / "cli.prn") == pump.run.printer)
        << "the printer streams differ";
    EXPECT_EQ(ProjectBytes(*pump.ws), before) << "a stored file was changed";
  }
}

TEST(ReportVerb, TheChosenReportsAsTaggedWithTheSpaceBar) {
  e2e::Workspace ws;
  // Reports 1 and 3 tagged with the space bar, Enter, then the exit digit.
  e2e::RunResult run = ws.RunKeys(
      e2e::SessionKeys("one_branch_water.keys") + "<Space><Down><Down><Space><Enter>7\n", false);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Given in any order and to standard output; the extension of the segment file names the
  // same pump, in any case.
  Command c = Torvex(ws.Path(), "report projects/100/p1.rec --reports 3,1 --printer - --date " +
                                    e2e::kPinnedDate);
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_TRUE(c.out == run.printer) << "the printer streams differ";
  // Without --printer the reports are added to the workspace's printer file.
  Command again = Torvex(ws.Path(), "report projects/100/P1 --reports 1");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(e2e::ReadFile(ws / "TORVEX.PRN").find("P U M P   S U M M A R Y"), std::string::npos);
}

TEST(ReportVerb, RefusalsAndFailures) {
  e2e::Workspace ws;
  ExpectRefusals(ws.Path(), {
      {"report", 2, "names the pump to report"},
      {"report projects/100/P1 --reports 6", 2, "--reports takes report numbers 1 to 5"},
      {"report projects/100/P1 --reports 1,,2", 2, "--reports takes report numbers"},
      {"report projects/100/P1 --date 13-01-2026", 2, "--date takes a real date"},
      {"report projects/100/P9", 4, "projects/100/P9: is no stored pump"},
      {"report projects", 4, "projects: holds no stored pump"},
      {"report NEWPUMP", 4, "no working files NEWPUMP.*"},
      {"report projects/100/P1 --workspace nowhere", 1, "cannot enter the workspace nowhere"},
      {"report projects/100/P1 --workspace data", 1, "TORVEX.CFG: File not found"},
  });
}

// The report document of a print without the screen: beside the stored pump and in --pdf, in
// A4 and SI when asked; --pdf names one file, so it takes one pump.
TEST(ReportVerb, WritesTheReportDocumentBesideThePumpAndToPdf) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  e2e::Workspace ws;
  e2e::RunResult run =
      ws.RunKeys(e2e::SessionKeys("one_branch_water.keys") + "1<Enter>7\n", false);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string stored = (ws / "projects/100/P1.PDF").string();
  std::remove(stored.c_str());
  Command c = Torvex(ws.Path(), "report projects/100/P1 --reports 1,2 --printer r.prn --date " +
                                    e2e::kPinnedDate + " --pdf out.pdf --paper a4 --units si");
  ASSERT_EQ(c.status, 0) << c.err;
  const int printerPages =
      static_cast<int>(PrinterPages(e2e::ReadFile(ws / "r.prn")).size());
  // The data sheet, the chart, the drawing and the printed pages.
  EXPECT_EQ(PdfPageCount((ws / "out.pdf").string()), 3 + printerPages);
  EXPECT_EQ(PdfPageCount(stored), 3 + printerPages);
  EXPECT_NE(PdfInfoField(stored, "Page size").find("(A4)"), std::string::npos);
  EXPECT_NE(CommandOutput("pdftotext -l 1 '" + stored + "' -").find(" m\u00b3/h"),
            std::string::npos);
  Command two = Torvex(ws.Path(), "report projects/100 projects/100/P1 --pdf x.pdf");
  EXPECT_EQ(two.status, 2);
  EXPECT_NE(two.err.find("--pdf names one file"), std::string::npos) << two.err;
}
