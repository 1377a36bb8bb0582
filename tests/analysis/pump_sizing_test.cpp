#include "analysis/pump_sizing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/balancing.h"
#include "analysis_fixture.h"
#include "base/errors.h"

namespace {

// One branch of water, 500 gpm in 6.065 in pipe throughout (SG 1.0, 1 cP, 0.00015 ft):
//   V = 0.4085 x 500 / 6.065^2 = 5.5527 FPS, hv = V^2 / 64.4 = 0.47876 ft,
//   Re = 3162 x 500 / 6.065 = 260 676, friction 1.638 ft per 100 ft.
// A gate valve with K1 = 300, Kinf = 0.1: K = 300 / Re + 0.1 (1 + 1 / 6.065) = 0.117639,
// loss = 0.47876 x 0.117639 = 0.05632 ft.
//   suction liquid level: minimum 10 ft, maximum 12 ft, not pressurized
//   1 /100/    node 1 at 0 ft: 100 ft of suction pipe
//   2 /Mn/     node 2 at 0 ft: the pump
//   3 /200/G/  node 3 at 0 ft: 200 ft of pipe and a gate valve, rising to node 4
//   4 /E/      node 4 at 50 ft; liquid level at the branch end 55 ft, 10 PSIG
class OneBranchWater : public ::testing::Test {
 protected:
  void SetUp() override { WriteOneBranchWater(m); }
  AnalysisModel m;
};

TEST_F(OneBranchWater, DutyOfThePump) {
  Program& p = m.p;
  ComputePumpDuty(p);
  const AnalysisResults& a = p.analysis;
  ASSERT_TRUE(a.valid);
  EXPECT_EQ(a.sizingBranch, 1);
  EXPECT_EQ(a.endNode, 4);  // toNode of the end segment (5) less 1

  // Segment 1: vhc = hv = 0.47876, entrance 0.5 hv = 0.23938, friction 1.638: total 2.3561.
  // Suction head available S = 10 - 0 = 10 ft: deficit at node 2 = 2.3561 - 10 = -7.6439.
  // NPSH available = (14.696 - 0.26) x 2.31 - (-7.6439) = 33.3472 + 7.6439 = 40.991 ft.
  EXPECT_NEAR(a.npshAvailable, 40.991, 0.01);
  // Maximum inlet pressure = 0 + (12 - 0) x 1.0 / 2.31 = 5.1948 PSIG.
  EXPECT_NEAR(a.maxPumpInletPsig, 5.1948, 0.001);

  // Head at the branch end H(4) = 10 x 2.31 + (55 - 50) = 28.1 ft. Segment 3: static 50,
  // friction 3.276, gate 0.0563, exit hv 0.4788: total 53.811. Pump head = 81.911 ft.
  EXPECT_NEAR(a.branchHeads[1], 81.911, 0.01);
  EXPECT_FLOAT_EQ(a.sizingHead, 81.91f);

  // Totals of the branch in pump conditions (SGp = 1.0):
  //   static = (0 - 10) + 50 + (55 - 50) = 45; friction 4.914; valves 0.0563;
  //   velocity head change 0.4788; entrance and exit 0.2394 + 0.4788 = 0.7181.
  const BranchTotals& t = a.totals;
  EXPECT_NEAR(t.staticHead, 45.0, 1e-4);
  EXPECT_NEAR(t.pipeFriction, 4.914, 0.005);
  EXPECT_NEAR(t.valves, 0.05632, 0.0005);
  EXPECT_EQ(t.fittings, 0);
  EXPECT_NEAR(t.velocityHeadChange, 0.47876, 0.0005);
  EXPECT_NEAR(t.entranceExit, 0.71814, 0.0005);
  EXPECT_EQ(t.balance, 0);  // one branch: nothing to balance

  // Pipe tolerance = 0.15 x (4.914 + 0.0563) = 0.7455. End pressure head 23.1, start 0.
  EXPECT_NEAR(a.pipeTolerance, 0.7455, 0.001);
  EXPECT_NEAR(a.pressureDifference, 23.1, 1e-4);
  // Total pump head = 0.4788 + 45 + 4.914 + 23.1 + 0.0563 + 0.7181 + 0.7455 = 75.013 ft
  // (= pump head 81.911 - suction head at the inlet 7.644 + tolerance 0.7455).
  EXPECT_NEAR(a.totalPumpHead, 75.013, 0.01);
  EXPECT_NEAR(a.totalDynamicHead, 75.013 - 0.7455, 0.01);
  // Discharge pressure = (0.7455 + 81.91) x 1.0 / 2.31 = 35.782 PSIG.
  EXPECT_NEAR(a.dischargePsig, 35.782, 0.005);
  // Hydraulic horsepower = 500 x 75.013 x 1.0 / 3960 = 9.4713.
  EXPECT_NEAR(a.hydraulicHorsepower, 9.4713, 0.002);

  // Pressure heads: the deficit at the end of segment 1, gauge heads from the pump on.
  EXPECT_NEAR(a.segmentTable[1].pressureHead, -7.6439, 0.005);
  EXPECT_NEAR(a.segmentTable[2].pressureHead, 81.911, 0.01);
  EXPECT_NEAR(a.segmentTable[3].pressureHead, 28.1, 1e-4);
  EXPECT_NEAR(a.segmentTable[4].pressureHead, 28.1, 1e-4);
}

// The same pipe, level all the way (nodes 1 to 4 at 0 ft), from a suction vessel whose liquid
// stands at 55 to 57 ft to a tank at 5 ft, open to the air: the system flows by gravity.
//   static = (0 - 55) + 0 + (5 - 0) = -50; friction 4.914; gate valve 0.0563; velocity head
//   change 0.4788; entrance and exit 0.7181; tolerance 0.7455; pressure difference 0:
//   total pump head = 0.4788 - 50 + 4.914 + 0.0563 + 0.7181 + 0.7455 = -43.087 ft.
// The head stays negative (the head to spare); the hydraulic horsepower is 0, not negative.
TEST(GravityFlow, NeedsNoHorsepowerAndKeepsItsNegativeHead) {
  AnalysisModel m;
  m.SetFitting(6, 300, 0.1);
  const SegmentRecord water = AnalysisModel::Liquid(500, 6.065);
  m.Segment(1, water, "/100/", 100, 0);
  m.Segment(2, water, "/Mn/", 0, 0);
  m.Segment(3, water, "/200/G/", 200, 0);
  m.Segment(4, water, "/E/", 0, 0);
  m.Branch(1, {1, 2, 3, 4}, 5, 0, 55, 57);
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  ASSERT_TRUE(a.valid);
  EXPECT_NEAR(a.totals.staticHead, -50.0, 1e-4);
  EXPECT_NEAR(a.totalPumpHead, -43.087, 0.01);
  EXPECT_NEAR(a.totalDynamicHead, -43.087 - 0.7455, 0.01);
  EXPECT_EQ(a.hydraulicHorsepower, 0.0f);
}

TEST_F(OneBranchWater, PressurizedSuctionTakesItsHeadOffThePumpHead) {
  // 10 PSIG on the suction vessel: 23.1 ft less pump head, the same sum of the other heads.
  m.Branch(1, {1, 2, 3, 4}, 55, 10, 10, 12, 10);
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_NEAR(a.startPressureHead, 23.1, 1e-4);
  EXPECT_NEAR(a.pressureDifference, 0, 1e-4);
  EXPECT_NEAR(a.totalPumpHead, 75.013 - 23.1, 0.01);
  EXPECT_NEAR(a.totalHeadSum, 75.013, 0.01);
  // The suction head available grows by 23.1 ft, and so do NPSH and the maximum inlet.
  EXPECT_NEAR(a.npshAvailable, 40.991 + 23.1, 0.01);
  EXPECT_NEAR(a.maxPumpInletPsig, 15.1948, 0.001);
  // The head needed at the pump's outlet stays what it was.
  EXPECT_NEAR(a.branchHeads[1], 81.911, 0.01);
}

TEST_F(OneBranchWater, ModelThatCannotBeComputedRaisesAnArithmeticError) {
  // A flow beyond any pipe: its velocity head overflows the program's numbers.
  SegmentRecord flood = AnalysisModel::Liquid(3e30, 6.065);
  m.Segment(3, flood, "/200/G/", 200, 0);
  try {
    ComputePumpDuty(m.p);
    FAIL() << "no error raised";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kOverflow);
  }
  EXPECT_FALSE(m.p.analysis.valid);
  for (int n = 1; n <= 4; ++n) {
    const SegmentRecord s = m.Read(n);
    EXPECT_TRUE(std::isfinite(s.balanceHead) && std::isfinite(s.siphonHead) &&
                std::isfinite(s.eqptInletHead));
  }
}

}  // namespace
