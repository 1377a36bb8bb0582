// The system curves of hand-made models: each point against the static head and every loss
// term worked out here from its formula at that flow, the design point against the head F9
// gives, and the design losses held at their opening when the flow comes back to the design.
#include "curves/system_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../analysis/analysis_fixture.h"
#include "analysis/pump_sizing.h"

namespace {

constexpr double kD = 6.065;  // in
constexpr double kDesignGpm = 500;

// Water at 60 F as the fixture gives it: SG 1, 1 cP, roughness 0.00015 ft.
struct Terms {
  double hv, friction100, re;
};
Terms At(double q) {
  const double v = 0.4085 * q / (kD * kD);
  const double re = 3162 * q / kD;
  // Churchill's friction factor.
  const double r = 3.24 * 0.00015 / kD;
  const double a = std::pow(2.457 * std::log(1 / (std::pow(7 / re, 0.9) + r)), 16);
  const double b = std::pow(37530 / re, 16);
  const double f = 8 * std::pow(std::pow(8 / re, 12) + 1 / std::pow(a + b, 1.5), 1.0 / 12);
  return {v * v / 64.4, 3.112 * f * q * q / std::pow(kD, 5), re};
}

// One branch of water, 500 gpm in 6.065 in pipe: 100 ft of suction pipe from a vessel at 10 ft
// to the pump at 0 ft, 200 ft of discharge pipe with a gate valve (K1 300, Kinf 0.1) rising to
// 50 ft, a control valve the system sizes, and the end vessel's liquid at 55 ft under 10 PSIG.
void WriteModel(AnalysisModel& m) {
  m.SetFitting(6, 300, 0.1);
  const SegmentRecord water = AnalysisModel::Liquid(kDesignGpm, kD);
  m.Segment(1, water, "/100/", 100, 0);
  m.Segment(2, water, "/Mn/", 0, 0);
  m.Segment(3, water, "/200/G/", 200, 0);
  m.Segment(4, water, "/V/", 0, 50);
  m.Segment(5, water, "/E/", 0, 50);
  m.Branch(1, {1, 2, 3, 4, 5}, 55, 10, 10, 12);
}

TEST(SystemCurve, PointsOfAOneBranchWaterModelFromTheFormulas) {
  AnalysisModel m;
  WriteModel(m);
  const SystemCurves s = ComputeSystemCurves(ReadAnalysisInput(m.p));
  ASSERT_EQ(s.error, 0) << s.errorText;
  ASSERT_TRUE(s.failedPercents.empty());
  ASSERT_EQ(s.designOpening.points.size(), 14u);
  ASSERT_EQ(s.wideOpen.points.size(), 14u);
  EXPECT_DOUBLE_EQ(s.designFlowGpm, kDesignGpm);

  // The control valve at design: the dynamic losses 2.5 hv + friction + gate valve, about
  // 6.2 ft, a third of which is raised to the 10 ft least.
  const Terms d = At(kDesignGpm);
  const double dynamic =
      2.5 * d.hv + 3 * d.friction100 + d.hv * (300 / d.re + 0.1 * (1 + 1 / kD));
  ASSERT_LT(dynamic / 3, 10);
  const double valveAtDesign = 10;

  // Static: (0 - 10) + 50 + (55 - 50) = 45 ft; pressure difference 10 x 2.31 = 23.1 ft.
  EXPECT_NEAR(s.zeroFlowHeadFt, 68.1, 1e-4);
  for (size_t i = 0; i < 14; ++i) {
    const double fraction = 0.1 * static_cast<double>(i);
    const double q = kDesignGpm * fraction;
    EXPECT_NEAR(s.designOpening.points[i].flowGpm, q, 1e-9);
    double head = 68.1;
    double npsh = (14.696 - 0.26) * 2.31 + 10;
    if (i > 0) {
      const Terms t = At(q);
      const double friction = 3 * t.friction100;  // 300 ft of pipe
      const double gate = t.hv * (300 / t.re + 0.1 * (1 + 1 / kD));
      // Velocity head change hv (the first segment), entrance 0.5 hv, exit hv, friction and
      // the gate valve with the 15 % pipe tolerance on them.
      head += 2.5 * t.hv + 1.15 * (friction + gate);
      npsh -= 1.5 * t.hv + t.friction100;  // the suction pipe's losses
    }
    EXPECT_NEAR(s.wideOpen.points[i].headFt, head, 0.005) << i * 10 << " %";
    EXPECT_NEAR(s.designOpening.points[i].headFt, head + valveAtDesign * fraction * fraction,
                0.005)
        << i * 10 << " %";
    EXPECT_NEAR(s.designOpening.points[i].npshAvailableFt, npsh, 0.005) << i * 10 << " %";
  }

  // The design point is the total pump head F9 states.
  ComputePumpDuty(m.p);
  ASSERT_TRUE(m.p.analysis.valid);
  EXPECT_DOUBLE_EQ(s.designHeadFt, m.p.analysis.totalPumpHead);
  EXPECT_DOUBLE_EQ(s.designOpening.points[10].headFt, m.p.analysis.totalPumpHead);
}

TEST(SystemCurve, TheLossesOfTheDesignRunHeldAtTheirOpeningGiveTheDesignHeadAgain) {
  // Two branches: the second, shorter and lower, is balanced at its control valve; the first
  // ends at a user-set control valve of 5 PSI. Both valves and the balancing head are fixed
  // into the records and the analysis sizes nothing: at the design flow the head is F9's.
  AnalysisModel m;
  m.SetFitting(6, 300, 0.1);
  const SegmentRecord water = AnalysisModel::Liquid(kDesignGpm, kD);
  SegmentRecord userValve = water;
  userValve.cvEqLossPsi = 5;
  SegmentRecord half = AnalysisModel::Liquid(250, kD);
  m.Segment(1, water, "/100/", 100, 0);
  m.Segment(2, water, "/Mn/", 0, 0);
  m.Segment(3, half, "/200/G/", 200, 0);
  m.Segment(4, userValve, "/V/", 0, 50);
  m.Segment(5, half, "/E/", 0, 50);
  m.Segment(6, half, "/40/", 40, 0);
  m.Segment(7, half, "/V/", 0, 10);
  m.Segment(8, half, "/E/", 0, 10);
  m.Branch(1, {1, 2, 3, 4, 5}, 55, 10, 10, 12);
  m.Branch(2, {1, 2, 6, 7, 8}, 12, 0, 10, 12);

  const AnalysisInput input = ReadAnalysisInput(m.p);
  const AnalysisOutcome design = RunAnalysis(input);
  ASSERT_EQ(design.error, 0) << design.errorText;
  ASSERT_GT(design.segments[7].balanceHead, 10);  // the system-sized valve and the balancing
  const AnalysisOutcome again = RunAnalysis(PointInput(input, design, 1.0, false));
  ASSERT_EQ(again.error, 0) << again.errorText;
  EXPECT_NEAR(again.duty.totalPumpHead, design.duty.totalPumpHead, 0.01);
  EXPECT_NEAR(again.branchHeads[2], design.branchHeads[2], 0.02);
  EXPECT_NEAR(again.branchHeads[2], again.branchHeads[1], 0.02);  // balanced as at design

  // Wide open, the first branch loses its 5 PSI (11.55 ft) and sizes the pump still.
  const AnalysisOutcome open = RunAnalysis(PointInput(input, design, 1.0, true));
  ASSERT_EQ(open.error, 0);
  EXPECT_EQ(open.duty.sizingBranch, 1);
  EXPECT_NEAR(open.duty.totalPumpHead, design.duty.totalPumpHead - 11.55, 0.01);

  const SystemCurves s = ComputeSystemCurves(input);
  ASSERT_EQ(s.error, 0);
  EXPECT_DOUBLE_EQ(s.designOpening.points[10].headFt, design.duty.totalPumpHead);
  for (size_t i = 1; i < s.designOpening.points.size(); ++i) {
    EXPECT_GT(s.designOpening.points[i].headFt, s.designOpening.points[i - 1].headFt);
    EXPECT_LE(s.wideOpen.points[i].headFt, s.designOpening.points[i].headFt + 1e-6);
  }
}

TEST(SystemCurve, AModelThatCannotBeComputedGivesItsError) {
  AnalysisModel m;
  WriteModel(m);
  AnalysisInput input = ReadAnalysisInput(m.p);
  input.branchPaths[1] = "|1|2|9|";  // names a record the model does not hold
  const SystemCurves s = ComputeSystemCurves(input);
  EXPECT_EQ(s.error, 63);
  EXPECT_TRUE(s.designOpening.points.empty());
}

}  // namespace
