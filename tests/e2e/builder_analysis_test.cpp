// Models built by keys up to F9, headless on the torvex binary: the analysis runs on what the
// builder left in the working files, read off the results screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "session_support.h"

namespace {

using namespace e2e;

// The pump right after the start, leaving east, in 6 inch pipe at elevation 0.
const std::string kPump = "M<Enter>e<Enter><Enter><Enter><Enter><Enter>\n";
// An end at 0 PSIG with its level at 0 ft, confirmed.
const std::string kEndAnswers = "0<Enter>0<Enter><Enter><Enter>y<Enter>\n";

// The figure at columns 58 to 64 of a results screen row, as a number.
double Figure(const std::string& screen, int row) {
  return std::atof(Columns(Row(screen, row), 58, 7).c_str());
}

TEST(BuilderAnalysis, AFullBranchEndedWithEOrHomeIsAnalysed) {
  // The pump and 498 ft of pipe in lengths of 1 ft: 499 items, the end item on line 500.
  std::string full = std::string(kToTheBuilder) + kPump;
  for (int i = 0; i < 498; ++i) full += i % 20 == 19 ? "1<Enter>\n" : "1<Enter>";
  for (const char* end : {"E<Enter>", "<Home>"}) {
    SCOPED_TRACE(end);
    Workspace ws;
    // The script ends at the key wait of the results screen.
    const RunResult run = ws.RunKeys(full + end + kEndAnswers + "<F9>", false);
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
    EXPECT_NE(Row(run.screen, 5).find("Branch No. 1 sizes the pump"), std::string::npos)
        << run.screen;
    // 498 ft of 6 inch pipe at 500 gpm, 1.656 ft per 100 ft: 8.25 ft.
    EXPECT_NEAR(Figure(run.screen, 8), 8.25, 0.011) << Row(run.screen, 8);
    EXPECT_EQ(Columns(Row(run.screen, 7), 58, 7), "   0.00");  // no static head
  }
}

}  // namespace
