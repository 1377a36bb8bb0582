// The operating point of a pump curve on a system curve, worked by hand: system head
// 20 + 0.0002 q^2 and pump head 150 - 0.00005 q^2 meet where 130 = 0.00025 q^2, at
// q = sqrt(520000) = 721.11 gpm and 124 ft.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "curves/operating_point.h"

namespace {

SystemCurve System(std::function<double(double)> head, std::function<double(double)> npsha) {
  SystemCurve s;
  for (int pct = 0; pct <= 130; pct += 10) {
    const double q = 10.0 * pct;  // design flow 1000 gpm
    s.points.push_back({q, head(q), npsha(q)});
  }
  return s;
}

PumpCurve Pump(std::function<double(double)> head, double lastFlow = 1200) {
  PumpCurve c;
  for (double q = 0; q <= lastFlow + 1e-9; q += lastFlow / 6) {
    // Efficiency 75 % everywhere, NPSH required 5 + 0.01 q: both straight, so the curves
    // between the points give them exactly.
    c.points.push_back({q, head(q), 75.0, 5 + 0.01 * q});
  }
  return c;
}

PumpCurvePoint Pt(double q, double h, std::optional<double> eff = std::nullopt) {
  return PumpCurvePoint{q, h, eff, std::nullopt};
}

const auto kSystem = [](double q) { return 20 + 0.0002 * q * q; };
const auto kPump = [](double q) { return 150 - 0.00005 * q * q; };
const auto kGoodNpsh = [](double q) { return 30 - 0.01 * q; };

TEST(OperatingPoint, HandWorkedCase) {
  const OperatingPoint op = FindOperatingPoint(Pump(kPump), System(kSystem, kGoodNpsh), 1000, 1.0);
  ASSERT_EQ(op.verdict, MeetVerdict::kMet);
  const double q = std::sqrt(520000.0);
  EXPECT_NEAR(op.flowGpm, q, 0.5);
  EXPECT_NEAR(op.headFt, 124, 0.1);
  EXPECT_NEAR(op.percentOfDesign, 72.11, 0.05);
  EXPECT_DOUBLE_EQ(*op.efficiencyPct, 75);
  // Hydraulic hp = q x H x SG / 3960; brake hp = hydraulic / 0.75.
  EXPECT_NEAR(op.hydraulicHorsepower, op.flowGpm * op.headFt / 3960, 1e-9);
  EXPECT_NEAR(op.hydraulicHorsepower, 22.58, 0.01);
  EXPECT_NEAR(*op.brakeHorsepower, 30.11, 0.01);
  EXPECT_NEAR(*op.npshRequiredFt, 5 + 0.01 * op.flowGpm, 1e-9);
  EXPECT_NEAR(op.npshAvailableFt, 30 - 0.01 * op.flowGpm, 1e-9);
  EXPECT_TRUE(*op.npshMarginMet);  // 22.8 ft against 12.2 ft
  EXPECT_DOUBLE_EQ(*op.shutOffHeadFt, 150);

  // Heavier fluid: the horsepower grows with the specific gravity, the point stays.
  const OperatingPoint heavy =
      FindOperatingPoint(Pump(kPump), System(kSystem, kGoodNpsh), 1000, 1.2);
  EXPECT_NEAR(heavy.flowGpm, op.flowGpm, 1e-9);
  EXPECT_NEAR(*heavy.brakeHorsepower, 1.2 * *op.brakeHorsepower, 1e-9);

  // Too little NPSH there: 14 - 0.001 q = 13.3 ft against 12.2 ft is short of 12.2 + 3.
  const OperatingPoint starved = FindOperatingPoint(
      Pump(kPump), System(kSystem, [](double q) { return 14 - 0.001 * q; }), 1000, 1.0);
  EXPECT_FALSE(*starved.npshMarginMet);
}

TEST(OperatingPoint, NpshMarginNeedsBothRules) {
  const struct {
    double available, required;
    bool met;
  } cases[] = {
      {13.0, 10, true},   // 1.1 x 10 = 11 and 10 + 3 = 13
      {12.9, 10, false},  // short of NPSHr + 3 only
      {44.0, 40, true},   // 1.1 x 40 = 44 and 43
      {43.5, 40, false},  // short of 1.1 x NPSHr only
      {2.9, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NpshMarginMet(c.available, c.required), c.met) << c.available << " " << c.required;
}

TEST(OperatingPoint, CurvesThatDoNotMeet) {
  const struct {
    const char* name;
    PumpCurve pump;
    SystemCurve system;
    MeetVerdict verdict;
  } cases[] = {
      {"pump below the system everywhere",
       Pump([](double q) { return 18 - 0.00001 * q * q; }), System(kSystem, kGoodNpsh),
       MeetVerdict::kPumpTooSmall},
      {"downhill system with no head at the design flow",
       Pump(kPump), System([](double q) { return -30 + 0.00002 * q * q; }, kGoodNpsh),
       MeetVerdict::kNoPumpNeeded},
      {"pump above the system where its curve ends", Pump(kPump),
       System([](double q) { return 20 + 0.00002 * q * q; }, kGoodNpsh),
       MeetVerdict::kBeyondCurves},
      {"pump curve beyond 130 % of the design flow",
       PumpCurve{{Pt(2000, 100), Pt(2500, 90), Pt(3000, 70)}}, System(kSystem, kGoodNpsh),
       MeetVerdict::kNoCommonFlow},
  };
  for (const auto& c : cases) {
    const OperatingPoint op = FindOperatingPoint(c.pump, c.system, 1000, 1.0);
    EXPECT_EQ(op.verdict, c.verdict) << c.name;
    EXPECT_FALSE(MeetMessage(op.verdict).empty()) << c.name;
  }
  EXPECT_EQ(MeetMessage(MeetVerdict::kPumpTooSmall), "The curves do not meet: the pump is too small");
  EXPECT_EQ(MeetMessage(MeetVerdict::kNoPumpNeeded),
            "The curves do not meet: the system needs no pump");
}

TEST(OperatingPoint, DroopingCurveRunsAtItsHighestCrossing) {
  // The pump rises from 60 ft at shut-off to 70 ft at 300 gpm and falls after; a system of
  // 62 ft static crosses it twice, below 300 gpm on the rise and again past the hump. The
  // pump runs at the second.
  PumpCurve pump{{Pt(0, 60, 0), Pt(300, 70, 60), Pt(600, 66, 75), Pt(900, 55, 70),
                  Pt(1200, 38, 60)}};
  const SystemCurve system = System([](double q) { return 62 + 0.00002 * q * q; }, kGoodNpsh);
  const OperatingPoint op = FindOperatingPoint(pump, system, 1000, 1.0);
  ASSERT_EQ(op.verdict, MeetVerdict::kMet);
  EXPECT_GT(op.flowGpm, 300);
  EXPECT_LT(HeadAt(ShapeOf(pump), 0), HeadAt(ShapeOf(system), 0));  // the first crossing exists
  const PumpCurveShape ps = ShapeOf(pump);
  EXPECT_NEAR(HeadAt(ps, op.flowGpm), HeadAt(ShapeOf(system), op.flowGpm), 1e-3);
  EXPECT_FALSE(op.npshRequiredFt.has_value());  // the sheet gives none
  EXPECT_FALSE(op.npshMarginMet.has_value());
}

}  // namespace
