// F5 in a headless session of the one-branch water system: the SYSTEM CURVE screen with the
// chart's axes and labels at their cells, the panel's figures (the design point is F9's total
// head), the pump curve form with its refusals, the curve stored as NEWPUMP.CRV, and the
// building screen the same, byte for byte, after Esc.
#include <gtest/gtest.h>

#include <filesystem>

#include "../e2e/session_support.h"
#include "../model/builder_test_support.h"
#include "curves/curve_screen.h"

namespace {

// The one-branch water session up to the F9 that sizes its pump.
std::string UpToResults() {
  const std::string all = e2e::SessionKeys("one_branch_water.keys");
  const size_t cut = all.find("# F9:");
  EXPECT_NE(cut, std::string::npos);
  return all.substr(0, cut);
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The pump curve form: a head that is no number, an efficiency above 100, then flows that do
// not rise, each refused and typed again; then the curve saved.
const char* kFormKeys =
    "P\n"
    "0<Enter>x<Enter>20<Enter>150<Enter><Enter>\n"
    "300<Enter>18<Enter>60<Enter><Enter>\n"
    "200<Enter>12<Enter>70<Enter>8<Enter>\n"
    "<Enter>\n"
    // Refused: point 1's efficiency. Point 1 again, the rest kept.
    "<Enter><Enter>75<Enter><Enter>\n"
    "<Enter><Enter><Enter><Enter>\n"
    "<Enter><Enter><Enter><Enter>\n"
    "<Enter>\n"
    // Refused: point 3's flow. Typed again as 600.
    "<Enter><Enter><Enter><Enter>\n"
    "<Enter><Enter><Enter><Enter>\n"
    "600<Enter><Enter><Enter><Enter>\n"
    "<Enter>\n"
    "Y<Enter>\n";

TEST(SystemCurveScreen, F5ShowsTheChartThePanelAndTheFormAndEscRestoresTheBuildingScreen) {
  e2e::Workspace ws;
  const e2e::RunResult results = ws.RunKeys(UpToResults() + "<F9>\n", false);
  ASSERT_EQ(results.status, 3);  // the keys run out at the results screen
  const std::string f9Head = Trimmed(e2e::Columns(e2e::Row(results.screen, 20), 58, 7));
  ASSERT_FALSE(f9Head.empty());

  e2e::Workspace ws2;
  const e2e::RunResult run = ws2.RunKeys(UpToResults() + "<F5>\n" + kFormKeys + "<Esc>\n");
  ASSERT_EQ(run.status, 3);  // the keys run out on the building screen
  EXPECT_FALSE(e2e::SanitizerReported(run.errors)) << run.errors;
  const std::vector<std::string> screens = e2e::Screens(run.log);
  size_t first = 0;
  while (first < screens.size() && screens[first].find("S Y S T E M") == std::string::npos) ++first;
  ASSERT_LT(first, screens.size());
  ASSERT_GT(first, 0u);
  const std::string& chart = screens[first];

  // The chart: captions, the head tick labels ending at column 6, the flow labels on row 15
  // from column 8, the panel below it.
  EXPECT_EQ(e2e::Columns(e2e::Row(chart, 1), 28, 23), "S Y S T E M   C U R V E");
  EXPECT_EQ(e2e::Columns(e2e::Row(chart, 2), 1, 8), "HEAD, FT");
  EXPECT_EQ(e2e::Columns(e2e::Row(chart, 14), 1, 6), "     0");
  EXPECT_EQ(e2e::Columns(e2e::Row(chart, 15), 8, 1), "0");
  EXPECT_NE(e2e::Row(chart, 15).find("500"), std::string::npos);
  EXPECT_NE(e2e::Row(chart, 16).find("FLOW, GPM"), std::string::npos);
  EXPECT_EQ(e2e::Columns(e2e::Row(chart, 18), 2, 16), "Design point   :");
  EXPECT_EQ(Trimmed(e2e::Columns(e2e::Row(chart, 18), 18, 9)), "500.0");
  EXPECT_EQ(Trimmed(e2e::Columns(e2e::Row(chart, 18), 31, 10)), f9Head);
  EXPECT_NE(e2e::Row(chart, 23).find("No pump curve: press P"), std::string::npos);
  EXPECT_NE(e2e::Row(chart, 25).find("Esc or Enter - Back to model"), std::string::npos);

  // The form and its refusals, named by the point.
  EXPECT_NE(e2e::FirstScreenWith(run.log, {"P U M P   C U R V E", "Point   Flow gpm"}), "");
  for (const char* refusal : {"Point 1: the head must be a number",
                              "Point 1: efficiency above 100 %", "Point 3: flow not above point 2"})
    EXPECT_NE(e2e::FirstScreenWith(run.log, {refusal}), "") << refusal;
  EXPECT_EQ(e2e::ReadFile(ws2 / "NEWPUMP.CRV"), "0,20,75,\r\n300,18,60,\r\n600,12,70,8\r\n");

  // With the curve: the operating point in the panel.
  std::string last;
  for (const std::string& s : screens)
    if (s.find("S Y S T E M") != std::string::npos) last = s;
  EXPECT_EQ(e2e::Columns(e2e::Row(last, 19), 2, 16), "Operating point:");
  EXPECT_NE(e2e::Row(last, 19).find("% of design flow"), std::string::npos);
  EXPECT_EQ(e2e::Columns(e2e::Row(last, 22), 2, 16), "Shut-off head  :");
  EXPECT_EQ(Trimmed(e2e::Columns(e2e::Row(last, 22), 18, 10)), "20.00");

  // Esc: the building screen exactly as it was before F5.
  EXPECT_EQ(run.screen, screens[first - 1]);
}

}  // namespace

namespace {

class CurveScreenBuilder : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    BindFunctionKey(P(), 5, ShowSystemCurveScreen);
  }
};

TEST_F(CurveScreenBuilder, F5OnABranchWithoutItsEndIsRefusedAsF9Is) {
  ASSERT_TRUE(Build("12<Enter>G<Enter>20<Enter>"));
  const std::string listing = ListingText(P(), 1);
  Console().logScreens = true;
  const double clock = Console().clock;
  ASSERT_TRUE(Build("<F5>"));
  // "You must end this branch before you can leave it..." stands for its 3 seconds and goes.
  EXPECT_GE(Console().clock, clock + 3);
  EXPECT_EQ(Console().screenLog.find("S Y S T E M"), std::string::npos);
  EXPECT_EQ(ListingText(P(), 1), listing);
  EXPECT_FALSE(std::filesystem::exists("NEWPUMP.CRV"));
}

}  // namespace
