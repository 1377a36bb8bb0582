#include "analysis/balancing.h"

#include <gtest/gtest.h>

#include "analysis/pump_sizing.h"
#include "analysis_fixture.h"

namespace {

// The flow of these models is 1 gpm in 6.065 in pipe: its velocity heads (2e-6 ft) and friction
// (5e-5 ft per 100 ft) are far below the hundredth of a foot, so the heads come from the
// elevations and pressures alone.
constexpr double kTrickle = 1;
constexpr double kHeadTolerance = 0.005;

SegmentRecord Water() {
  return AnalysisModel::Liquid(kTrickle, 6.065);
}

// Two branches sharing the suction pipe, the pump and a tee (suction level at node 1, 0 ft):
//   branch 1: 4 /100/ at 0 ft, rising 60 ft to 5 /E/; end level 100 ft:
//             H(end) = 100 - 60 = 40, pump head = 40 + 60 = 100 ft.
//   branch 2: 6 /100/ at 0 ft, rising 50 ft to 7 (the balancing valve `valve`) at 50 ft,
//             8 /E/ at 50 ft; end level `end2` ft, end pressure `end2Psig`:
//             pump head = (end2 - 50) + end2Psig x 2.31 + 50 + the valve's own loss.
void TwoBranches(AnalysisModel& m, const std::string& valve, double valvePsi, double end2,
                 double end2Psig = 0) {
  const SegmentRecord w = Water();
  m.Segment(1, w, "/10/", 10, 0);
  m.Segment(2, w, "/Mn/", 0, 0);
  m.Segment(3, w, "/T/", 0, 0);
  m.Segment(4, w, "/100/", 100, 0);
  m.Segment(5, w, "/E/", 0, 60);
  m.Segment(6, w, "/100/", 100, 0);
  SegmentRecord v = w;
  v.cvEqLossPsi = static_cast<float>(valvePsi);
  m.Segment(7, v, valve, 0, 50);
  m.Segment(8, w, "/E/", 0, 50);
  m.Branch(1, {1, 2, 3, 4, 5}, 100);
  m.Branch(2, {1, 2, 3, 6, 7, 8}, end2, end2Psig);
}

TEST(BalanceBranches, TheBranchBelowTheSizingHeadGetsItsExcessAtItsValve) {
  struct Case {
    const char* what;
    std::string valve;
    double valvePsi;
    double end2;
    double valveHead;  // balanceHead of segment 7 after the balancing
  } cases[] = {
      // Branch 2 needs 30 + 50 = 80 ft: its last segment before the end takes 100 - 80 = 20.
      {"no control valve", "/10/", 0, 80, 20},
      // A control valve sized by the system: its dynamic losses are nil, so one third is
      // raised to 10 ft; the branch needs 20 + 50 + 10 = 80 ft and the 20 ft come on top.
      {"system-sized control valve", "/V/", 0, 70, 30},
      // A control valve of 5 PSI set by the engineer: 11.55 ft of equipment loss, the branch
      // needs 20 + 50 + 11.55 = 81.55 ft and the valve takes 18.45 ft of balance.
      {"user-set control valve", "/V/", 5, 70, 18.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisModel m;
    TwoBranches(m, c.valve, c.valvePsi, c.end2);
    Balance(m.p);
    const AnalysisResults& a = m.p.analysis;
    EXPECT_EQ(a.sizingBranch, 1);
    EXPECT_FLOAT_EQ(a.sizingHead, 100.0f);
    EXPECT_NEAR(m.Read(7).balanceHead, c.valveHead, kHeadTolerance);  // written to the file
    // Both branches now need the same head at the pump.
    EXPECT_NEAR(a.branchHeads[1], 100, kHeadTolerance);
    EXPECT_NEAR(a.branchHeads[2], 100, kHeadTolerance);
    // The sizing branch gets nothing.
    for (int n : {1, 2, 3, 4, 5}) EXPECT_EQ(m.Read(n).balanceHead, 0) << "segment " << n;
  }
}

// A branch ended from its end line carries the end item in its last segment: when that segment
// holds the control valve, it is the balancing valve.
TEST(BalanceBranches, AControlValveInTheEndSegmentIsTheBalancingValve) {
  AnalysisModel m;
  TwoBranches(m, "/10/", 0, 80);
  SegmentRecord v = Water();
  v.cvEqLossPsi = 5;  // 11.55 ft: the branch needs 30 + 50 + 11.55 = 91.55 ft
  m.Segment(8, v, "/V/E/", 0, 50);
  Balance(m.p);
  EXPECT_EQ(m.p.analysis.sizingBranch, 1);
  EXPECT_NEAR(m.Read(8).balanceHead, 8.45, kHeadTolerance);
  EXPECT_EQ(m.Read(7).balanceHead, 0);
  EXPECT_NEAR(m.p.analysis.branchHeads[2], 100, kHeadTolerance);
}

TEST(BalanceBranches, HeadsEqualToTheHundredthTie) {
  struct Case {
    double extraFt;  // branch 2 needs 100 ft + this, through its end pressure
    int sizing;
    double balance7;  // balancing head on branch 2's valve
    double balance4;  // balancing head on branch 1's last segment before its end
  } cases[] = {
      {0.004, 1, 0, 0},     // 100.00 both: the lower number sizes, nobody is balanced
      {0.006, 2, 0, 0.01},  // 100.01 sizes; branch 1 (100.00) takes the 0.01 ft it lacks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extraFt);
    AnalysisModel m;
    TwoBranches(m, "/10/", 0, 100, c.extraFt / 2.31);
    Balance(m.p);
    EXPECT_EQ(m.p.analysis.sizingBranch, c.sizing);
    EXPECT_NEAR(m.Read(7).balanceHead, c.balance7, 0.001);
    EXPECT_NEAR(m.Read(4).balanceHead, c.balance4, 0.001);
  }
}

// Equipment needing 20 PSIG at its inlet (46.2 ft of water) on a branch of level pipe whose end
// level is 10 ft above the pipe: without help its inlet would see 10 ft.
//   1 /10/  2 /Mn/  3 /10/  4 /Q/ (minimum inlet 20 PSIG)  5 /10/  6 /E/, all at 0 ft.
TEST(EquipmentMinimumInlet, OnTheSizingBranchTheSegmentAfterTheEquipmentMakesItUp) {
  AnalysisModel m;
  const SegmentRecord w = Water();
  SegmentRecord q = w;
  q.eqptMinInletPsig = 20;
  m.Segment(1, w, "/10/", 10, 0);
  m.Segment(2, w, "/Mn/", 0, 0);
  m.Segment(3, w, "/10/", 10, 0);
  m.Segment(4, q, "/Q/", 0, 0);
  m.Segment(5, w, "/10/", 10, 0);
  m.Segment(6, w, "/E/", 0, 0);
  m.Branch(1, {1, 2, 3, 4, 5, 6}, 10);
  Balance(m.p);
  const AnalysisResults& a = m.p.analysis;
  // Head to add in segment 5 = (20 x 2.31 / 1.0 - H(3) = 10) x 1.0 / 1.0 = 36.2 ft.
  EXPECT_NEAR(m.Read(5).eqptInletHead, 36.2, kHeadTolerance);
  for (int n : {1, 2, 3, 4, 6}) EXPECT_EQ(m.Read(n).eqptInletHead, 0) << "segment " << n;
  // The equipment inlet (end of segment 3) now has its 46.2 ft, and the pump delivers it.
  EXPECT_NEAR(a.segmentTable[3].pressureHead, 46.2, kHeadTolerance);
  EXPECT_NEAR(a.branchHeads[1], 46.2, kHeadTolerance);
  EXPECT_FLOAT_EQ(a.sizingHead, 46.2f);
}

TEST(EquipmentMinimumInlet, OnABranchThatDoesNotSizeThePumpAddsNothing) {
  AnalysisModel m;
  TwoBranches(m, "/Q/", 0, 80);
  SegmentRecord q = m.Read(7);
  q.eqptMinInletPsig = 40;  // 92.4 ft, far above the 30 ft at its inlet
  WriteRecord(m.p.model.segmentFile, 7, PackSegment(q));
  SegmentRecord after = Water();
  m.Segment(8, after, "/10/", 10, 50);
  m.Segment(9, after, "/E/", 0, 50);
  m.Branch(2, {1, 2, 3, 6, 7, 8, 9}, 80);
  Balance(m.p);
  EXPECT_EQ(m.p.analysis.sizingBranch, 1);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(m.Read(n).eqptInletHead, 0) << "segment " << n;
  // Balanced as any branch: 20 ft at its last segment before the end.
  EXPECT_NEAR(m.Read(8).balanceHead, 20, kHeadTolerance);
}

// Cold water (0.26 PSIA) over a hump: the pipe rises 60 ft from the pump, then falls 40 ft to
// the branch end, whose liquid level is at the end node (20 ft).
//   1 /10/ at 0  2 /Mn/ at 0  3 /60/ at 0 (rises to 60)  4 /40/ at 60 (falls to 20)  5 /E/ at 20
// The top of the hump (end of segment 3) needs 0 - 40 = -40 ft. Its minimum head is
// m = (1.1 x 0.26 x 2.31 - 33.94776) / 1.0 = -33.2871 ft; deficit 6.7129 ft.
class ColdWaterSiphon : public ::testing::Test {
 protected:
  void Build(double sg3, double sg4) {
    const SegmentRecord w = Water();
    m.Segment(1, w, "/10/", 10, 0);
    m.Segment(2, w, "/Mn/", 0, 0);
    m.Segment(3, AnalysisModel::Liquid(kTrickle, 6.065, sg3), "/60/", 60, 0);
    m.Segment(4, AnalysisModel::Liquid(kTrickle, 6.065, sg4), "/40/", 40, 60);
    m.Segment(5, AnalysisModel::Liquid(kTrickle, 6.065, sg4), "/E/", 0, 20);
    m.Branch(1, {1, 2, 3, 4, 5}, 20);
  }
  AnalysisModel m;
};

TEST_F(ColdWaterSiphon, TheSegmentBelowTheTopCarriesTheDeficitAndTheBalancingRunsAgain) {
  Build(1.0, 1.0);
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_NEAR(m.Read(4).siphonHead, 6.7129, kHeadTolerance);
  for (int n : {1, 2, 3, 5}) EXPECT_EQ(m.Read(n).siphonHead, 0) << "segment " << n;
  EXPECT_TRUE(a.siphonMode);
  EXPECT_EQ(a.siphonRestarts, 1);  // one correction, one more balancing, then no deficit
  // The top is now at its minimum head, and the pump delivers the difference.
  EXPECT_NEAR(a.segmentTable[3].pressureHead, -33.2871, kHeadTolerance);
  EXPECT_NEAR(a.branchHeads[1], 60 - 33.2871, kHeadTolerance);
  EXPECT_NEAR(a.totals.siphon, 6.7129, kHeadTolerance);
}

TEST_F(ColdWaterSiphon, DifferentGravitiesAcrossTheTopStillEndTheRestarts) {
  // Segment 3 carries SG 0.8, segment 4 SG 1.2: the top needs -40 x 1.2 / 0.8 = -60 ft of the
  // lighter fluid, its minimum is -33.2871 / 0.8 = -41.609 ft, the deficit 18.391 ft of it.
  // Segment 4 makes it up with 18.391 x 0.8 / 1.2 = 12.261 ft of its own fluid. Taking the
  // deficit as feet of segment 4's fluid would leave the top short at every run.
  Build(0.8, 1.2);
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_NEAR(m.Read(4).siphonHead, 12.261, kHeadTolerance);
  EXPECT_NEAR(a.segmentTable[3].pressureHead, -41.609, kHeadTolerance);
  EXPECT_EQ(a.siphonRestarts, 1);
}

TEST(SegmentTable, HoldsRecordNumbersBeyondAHundred) {
  AnalysisModel m;
  const SegmentRecord w = Water();
  m.Segment(1, w, "/10/", 10, 0);
  m.Segment(2, w, "/Mn/", 0, 0);
  m.Segment(150, w, "/100/", 100, 0);
  m.Segment(151, w, "/E/", 0, 30);
  m.Branch(1, {1, 2, 150, 151}, 40);
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  ASSERT_GT(a.segmentTable.size(), 151u);
  EXPECT_NEAR(a.segmentTable[151].pressureHead, 10, kHeadTolerance);
  EXPECT_NEAR(a.segmentTable[150].pressureHead, 10, kHeadTolerance);
  EXPECT_NEAR(a.segmentTable[2].pressureHead, 40, kHeadTolerance);
  EXPECT_EQ(a.endNode, 151);
}

}  // namespace

namespace {

// The siphon humps of WriteSiphonHumps: the restarts stop at their limit.
TEST(ColdWaterSiphonRestarts, EndAtTheirLimit) {
  AnalysisModel m;
  const int n = WriteSiphonHumps(m, Water());
  ComputePumpDuty(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_EQ(a.siphonRestarts, kMaxSiphonRestarts);
  // The 20 tops nearest the end are mended: their falling segments carry siphon heads.
  int mended = 0;
  for (int k = 1; k <= n; ++k)
    if (m.Read(k).siphonHead > 0) ++mended;
  EXPECT_EQ(mended, kMaxSiphonRestarts);
  EXPECT_TRUE(a.valid);
}

}  // namespace

namespace {

// A control valve sized by the system right after the pump feeds a header of tees (suction
// level at node 1, 0 ft; trickle flow, so the heads come from the levels and the valve):
//   1 /10/  2 /Mn/  3 /V/ (sized by the system: no dynamic losses, so its 10 ft minimum)
//   4 /T/ (tee A), all at 0 ft.
//   branch 1 (main run): 5 `tee` at 0 ft, 6 /100/ at 0 ft, 7 /E/ at 0 ft, end level 5 ft:
//            needs 5 + 10 = 15 ft at the pump.
//   branch 2 (tee A):    8 /100/ at 0 ft rising to 9 /E/ at 40 ft, end level 43.5 ft:
//            needs 3.5 + 40 + 10 = 53.5 ft: it sizes the pump.
//   branch 3 (tee B, with `threeBranches`): 10 /100/ at 0 ft rising to 11 /E/ at 20 ft, end
//            level 22 ft: needs 2 + 20 + 10 = 32 ft.
// The valve lies on every path: a head added there for branch 1 raises branch 2 as much, the
// next pass adds the gap again, and the pump head runs away. Each branch is throttled on its own
// part instead, after its last branching from the others: branch 1 in segment 6 (the last
// segment before its end; segment 5 is branch 3's too), by 53.5 - 15 = 38.5 ft; branch 3 in
// segment 10, by 53.5 - 32 = 21.5 ft. The valve keeps its 10 ft.
void SharedValveHeader(AnalysisModel& m, bool threeBranches) {
  const SegmentRecord w = Water();
  m.Segment(1, w, "/10/", 10, 0);
  m.Segment(2, w, "/Mn/", 0, 0);
  m.Segment(3, w, "/V/", 0, 0);
  m.Segment(4, w, "/T/", 0, 0);
  m.Segment(5, w, threeBranches ? "/T/" : "/10/", 0, 0);
  m.Segment(6, w, "/100/", 100, 0);
  m.Segment(7, w, "/E/", 0, 0);
  m.Segment(8, w, "/100/", 100, 0);
  m.Segment(9, w, "/E/", 0, 40);
  m.Branch(1, {1, 2, 3, 4, 5, 6, 7}, 5);
  m.Branch(2, {1, 2, 3, 4, 8, 9}, 43.5);
  if (threeBranches) {
    m.Segment(10, w, "/100/", 100, 0);
    m.Segment(11, w, "/E/", 0, 20);
    m.Branch(3, {1, 2, 3, 4, 5, 10, 11}, 22);
  }
}

TEST(BalanceBranches, AValveSharedByOtherBranchesIsNeverTheBalancingValve) {
  for (bool three : {false, true}) {
    SCOPED_TRACE(three ? "three branches" : "two branches");
    AnalysisModel m;
    SharedValveHeader(m, three);
    ComputePumpDuty(m.p);
    const AnalysisResults& a = m.p.analysis;
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(a.sizingBranch, 2);
    EXPECT_FLOAT_EQ(a.sizingHead, 53.5f);
    EXPECT_NEAR(m.Read(3).balanceHead, 10, kHeadTolerance);  // the valve's own minimum
    EXPECT_NEAR(m.Read(6).balanceHead, 38.5, kHeadTolerance);
    EXPECT_EQ(m.Read(5).balanceHead, 0);
    if (three) {
      EXPECT_NEAR(m.Read(10).balanceHead, 21.5, kHeadTolerance);
    }
    // Balanced: every branch needs the pump's head, none has an excess left.
    for (int b = 1; b <= (three ? 3 : 2); ++b) {
      EXPECT_NEAR(a.branchHeads[b], 53.5, kHeadTolerance) << "branch " << b;
      EXPECT_EQ(a.excessHeads[b], 0) << "branch " << b;
    }
    // The duty: static 43.5 + the valve's 10 ft, friction and velocity heads below 0.01 ft.
    EXPECT_NEAR(a.totalPumpHead, 53.5, 0.01);
    EXPECT_NEAR(a.hydraulicHorsepower, 1 * 53.5 / 3960, 0.0001);
  }
}

// Branch 1 ends right at tee A (its end segment 7 follows segment 4): its whole path but the
// end segment is branch 2's too, so it has no valve of its own. It keeps its 38.5 ft of excess
// as a result and nothing is added anywhere; branch 2 and the valve are as before.
TEST(BalanceBranches, ABranchWithoutAValveOfItsOwnKeepsItsExcess) {
  AnalysisModel m;
  SharedValveHeader(m, false);
  m.Branch(1, {1, 2, 3, 4, 7}, 5);
  Balance(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_EQ(a.sizingBranch, 2);
  EXPECT_FLOAT_EQ(a.sizingHead, 53.5f);
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(m.Read(n).balanceHead, 0) << "segment " << n;
  EXPECT_NEAR(m.Read(3).balanceHead, 10, kHeadTolerance);
  EXPECT_NEAR(a.branchHeads[1], 15, kHeadTolerance);
  EXPECT_NEAR(a.excessHeads[1], 38.5, kHeadTolerance);
  EXPECT_NEAR(a.branchHeads[2], 53.5, kHeadTolerance);
  EXPECT_EQ(a.excessHeads[2], 0);
}

// The same header with a control valve on each branch's own part and none shared (segment 3 a
// plain fitting-free segment): every branch is balanced at its own valve, as it always was.
//   branch 1: segment 6 /V/ (system-sized, 10 ft): needs 5 + 10 = 15, takes 53.5 - 15 = 38.5;
//   branch 2: segment 8 /V/ (system-sized, 10 ft): needs 3.5 + 40 + 10 = 53.5: sizes the pump;
//   branch 3: segment 10 /V/ (set at 5 PSI: 11.55 ft): needs 2 + 20 + 11.55 = 33.55, takes
//             53.5 - 33.55 = 19.95.
// Branch 1's system-sized valve carries its 10 ft and the 38.5 ft of balance: 48.5 ft.
TEST(BalanceBranches, ValvesOnTheirOwnBranchesBalanceAsBefore) {
  AnalysisModel m;
  SharedValveHeader(m, true);
  const SegmentRecord w = Water();
  m.Segment(3, w, "/0/", 0, 0);
  m.Segment(6, w, "/100/V/", 100, 0);
  m.Segment(8, w, "/100/V/", 100, 0);
  SegmentRecord set = w;
  set.cvEqLossPsi = 5;
  m.Segment(10, set, "/100/V/", 100, 0);
  Balance(m.p);
  const AnalysisResults& a = m.p.analysis;
  EXPECT_EQ(a.sizingBranch, 2);
  EXPECT_FLOAT_EQ(a.sizingHead, 53.5f);
  EXPECT_NEAR(m.Read(6).balanceHead, 48.5, kHeadTolerance);
  EXPECT_NEAR(m.Read(8).balanceHead, 10, kHeadTolerance);
  EXPECT_NEAR(m.Read(10).balanceHead, 19.95, kHeadTolerance);
  for (int b = 1; b <= 3; ++b) EXPECT_NEAR(a.branchHeads[b], 53.5, kHeadTolerance) << b;
}

}  // namespace
