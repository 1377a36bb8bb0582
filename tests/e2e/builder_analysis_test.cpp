// Models built by keys up to F9, headless on the torvex binary: the analysis runs on what the
// builder left in the working files, read off the results screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// A tee right after the pump: branch 2 leaves at the tee node with its own flow. Water at 60 F
// (SG 1.000, 1.12109 cP, 0.25639 PSIA) in 6.065 in pipe, roughness 0.00015 ft; levels and end
// pressures 0, every node at 0 ft.
//   1 /12/ 500 gpm   2 /Me/   3 /T/400/ 300 gpm   4 /E/          branch 1 |1|2|3|4|
//                             5 /Ss/300/ 200 gpm  6 /E/          branch 2 |1|2|5|6|
// By the friction rules: 500 gpm V 5.5527, hv 0.47876, 1.6571 ft/100; 300 gpm V 3.3316, hv
// 0.17235, Re 139512, 0.63431 ft/100; 200 gpm hv 0.07660, Re 93008, 0.29894 ft/100.
// Thru tee K = 150 / Re + 0.05 (1 + 1 / 6.065) = 0.05932; side out tee K = 800 / Re + 0.8
// (1 + 1 / 6.065) = 0.94049.
//   head of branch 1 at the pump = (0.17235 - 0.47876) + 0.17235 + 4 x 0.63431 + 0.05932 x
//     0.17235 = 2.41; of branch 2 = (0.07660 - 0.47876) + 0.07660 + 3 x 0.29894 + 0.94049 x
//     0.07660 = 0.64: branch 1 sizes the pump, its end node is 4.
//   pipe friction = 0.12 x 1.6571 + 4 x 0.63431 = 2.74; fittings 0.05932 x 0.17235 = 0.01
//   velocity head change = the velocity head leaving branch 1, 0.17
//   entrance and exit = 0.5 x 0.47876 + 0.17235 = 0.41; tolerance 0.15 x (2.736 + 0.010) = 0.41
//   total pump head = 2.736 + 0.010 + 0.172 + 0.412 + 0.412 = 3.74
//   NPSH = (14.696 - 0.25639) x 2.31 - (0.47876 + 0.23938 + 0.19885) = 32.44
TEST(BuilderAnalysis, TeeRightAfterThePumpSizedByHand) {
  const std::string keys = std::string(kToTheBuilder) + "12<Enter>" + kPump +
                           "T<Enter>300<Enter>Y<Enter>400<Enter>E<Enter>" + kEndAnswers +
                           "Y<Enter>s<Enter>200<Enter><Enter>300<Enter>E<Enter>" + kEndAnswers +
                           "<F9>";
  Workspace ws;
  const RunResult run = ws.RunKeys(keys, false);
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_FALSE(SanitizerReported(run.errors)) << run.errors;
  EXPECT_EQ(ReadLines(FindFile(ws.Path(), "NEWPUMP.DAT")),
            (std::vector<std::string>{"|1|2|3|4|", "|1|2|5|6|"}));
  const std::vector<SegmentRecord> segments = ReadSegments(FindFile(ws.Path(), "NEWPUMP.REC"));
  ASSERT_EQ(segments.size(), 6u);
  EXPECT_EQ(TrimmedText(segments[4].description), "/Ss/300/");
  EXPECT_EQ(segments[4].fromNode, 3);  // the tee node, where the pump segment ends
  EXPECT_FLOAT_EQ(segments[4].flowGpm, 200);

  const std::string& screen = run.screen;
  EXPECT_NE(Row(screen, 5).find("Branch No. 1 sizes the pump and ends with node 4"),
            std::string::npos)
      << screen;
  const struct {
    int row;
    const char* value;
  } expected[] = {
      {7, "   0.00"},  {8, "   2.74"},  {9, "   0.01"},  {10, "   0.00"}, {11, "   0.00"},
      {12, "   0.00"}, {13, "   0.17"}, {14, "   0.00"}, {15, "   0.41"}, {16, "   0.00"},
      {17, "   0.41"}, {18, "   0.00"}, {20, "   3.74"},
  };
  for (const auto& e : expected) EXPECT_EQ(Columns(Row(screen, e.row), 58, 7), e.value) << e.row;
  EXPECT_EQ(Columns(Row(screen, 21), 40, 7), "  32.44");
}

}  // namespace
