#include <gtest/gtest.h>

#include "analysis/pump_sizing.h"
#include "analysis_fixture.h"

namespace {

// The one-branch water system of the pump sizing tests (its figures are derived there):
// static 45, friction 4.914, valves 0.0563, velocity head 0.4788, entrance and exit 0.7181,
// tolerance 0.7455, pressure difference 23.1, total pump head 75.013, NPSH 40.991.
class ResultsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteOneBranchWater(m);
    m.InstallImage("SUM3.BSV");
  }
  AnalysisModel m;
};

int savesCalled = 0;
void CountSave(Program&) {
  ++savesCalled;
}

TEST_F(ResultsScreen, EveryValueAtItsRowInThePicture) {
  Program& p = m.p;
  p.projects.currentPumpNo = "P7";
  m.Keys("x");
  ComputePumpDuty(p);
  ShowPumpResults(p);
  // The labels come with the image.
  EXPECT_EQ(m.Text(7, 4, 11), "Static head");
  EXPECT_EQ(m.Text(3, 35, 11), "Pump No. P7");
  EXPECT_EQ(m.Text(5, 16, 48), "Branch No. 1 sizes the pump and ends with node 4");
  const struct {
    int row;
    const char* value;
  } rows[] = {
      {7, "  45.00"},  {8, "   4.91"},  {9, "   0.00"},  {10, "   0.06"}, {11, "   0.00"},
      {12, "   0.00"}, {13, "   0.48"}, {14, "   0.00"}, {15, "   0.72"}, {16, "   0.00"},
      {17, "   0.75"}, {18, "  23.10"}, {20, "  75.01"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(m.Text(r.row, 58, 7), r.value) << "row " << r.row;
    EXPECT_EQ(CellAt(m.console.screen, r.row, 58).attr, 0x4F) << "row " << r.row;
  }
  EXPECT_EQ(m.Text(21, 40, 7), "  40.99");
  // After the key the second message stands where the first stood.
  EXPECT_EQ(m.console.nextKey, 1u);
  EXPECT_EQ(m.Text(23, 27, 26), "Make sure printer is ready");
  EXPECT_EQ(CellAt(m.console.screen, 23, 27).attr, 0x0E);
}

TEST_F(ResultsScreen, KeyWaitShowsPressAnyKey) {
  Program& p = m.p;
  m.console.logScreens = true;
  m.Keys("x");
  ComputePumpDuty(p);
  ShowPumpResults(p);
  EXPECT_NE(m.console.screenLog.find("Press Any Key To Continue"), std::string::npos);
}

TEST_F(ResultsScreen, TheSizedPumpIsHandedOverAfterTheKey) {
  Program& p = m.p;
  p.analysis.storeSizedPump = CountSave;
  savesCalled = 0;
  m.Keys("x");
  SizePump(p);
  EXPECT_EQ(savesCalled, 1);
  EXPECT_TRUE(p.analysis.valid);
  EXPECT_EQ(m.console.nextKey, 1u);
}

TEST_F(ResultsScreen, EachStepOfTheAnalysisIsAnnouncedWithItsTone) {
  Program& p = m.p;
  p.config.soundOn = -1;
  m.Keys("x");
  SizePump(p);
  // Balancing, pressure heads, the sizing branch: one tone each, then the results screen.
  EXPECT_EQ(m.console.tones, (std::vector<std::string>{"O4 T250 A", "O4 T250 A", "O4 T250 A"}));
  // The analysis without its screen announces nothing.
  m.console.tones.clear();
  ComputePumpDuty(p);
  EXPECT_TRUE(m.console.tones.empty());
}

TEST_F(ResultsScreen, AModelThatCannotBeComputedShowsTheErrorBoxAndNoResults) {
  Program& p = m.p;
  m.Segment(3, AnalysisModel::Liquid(3e30, 6.065), "/200/G/", 200, 0);
  p.analysis.storeSizedPump = CountSave;
  savesCalled = 0;
  m.console.logScreens = true;
  m.Keys("x");
  SizePump(p);
  EXPECT_FALSE(p.analysis.valid);
  EXPECT_EQ(savesCalled, 0);
  // The box's message was shown and its key taken; the results screen never came.
  EXPECT_NE(m.console.screenLog.find("You have entered a value which this"), std::string::npos);
  EXPECT_EQ(m.console.screenLog.find("P U M P   S U M M A R Y"), std::string::npos);
  EXPECT_EQ(m.console.nextKey, 1u);
  EXPECT_EQ(m.console.screenLog.find("nan"), std::string::npos);
}

}  // namespace
