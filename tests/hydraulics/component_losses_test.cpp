/*
 * Checks how the head losses of a pipe segment follow from its description string: keys are
 * counted, each kind gets a K from its table entry, and count, velocity head and K give the loss
 * per kind and the group totals. A Program carries the Reynolds number and the fitting table from
 * call to call, so the order of calls matters: the tests run FrictionFactor after each change to a
 * segment, before its component losses are taken. The last two tests cover the terms beside the
 * components: velocity head change, entrance, exit, pressure drops and the control valve.
 */
#include "hydraulics/component_losses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hydraulics/friction.h"

namespace {

SegmentRecord Water(double flowGpm, double diameterIn, const char* description) {
  SegmentRecord s;
  s.fluidNo = 1;
  s.flowGpm = static_cast<float>(flowGpm);
  // The record holds floats, so a test that compares to 1e-12 must pass 6.065f and not 6.065 to
  // reach the same velocity head.
  s.insideDiameter = static_cast<float>(diameterIn);
  s.specificGravity = 1;
  s.viscosity = 1;
  s.pipeRoughness = 0.00015f;
  AssignText(s.description, description);
  return s;
}

// Two-K coefficients of the supplied fitting file for the kinds the tests use.
void LoadSomeFittings(Program& p) {
  p.ref.fittingTable[Kind::kGateValve] = {"Gate Valve", 300, 0.10f};
  p.ref.fittingTable[Kind::kBallValve] = {"Ball Valve", 500, 0.15f};
  p.ref.fittingTable[Kind::kElbow90] = {"90 Elbow", 800, 0.25f};
  p.ref.fittingTable[Kind::kThruTee] = {"Thru Tee", 150, 0.05f};
  // Zero here because FittingK replaces kInf from the diameters; a value other than zero in the
  // tests can come only from that.
  p.ref.fittingTable[Kind::kReducer] = {"Reducer", 0, 0};
  p.ref.fittingTable[Kind::kIncreaser] = {"Increaser", 0, 0};
}

TEST(CountComponents, CountsUpperCaseKeysOnly) {
  const ComponentCounts c = CountComponents("  /12.5/Nn/20/Ne/G/3/  ");
  EXPECT_EQ(c[Kind::kElbow90], 2);
  EXPECT_EQ(c[Kind::kGateValve], 1);
  int total = 0;
  for (int k = 1; k <= kComponentKinds; ++k) total += c[k];
  EXPECT_EQ(total, 3);  // digits, separators and the directions "n" and "e" count for nothing
  const ComponentCounts ends = CountComponents("/S/E/");
  EXPECT_EQ(ends[Kind::kSideOutTee], 1);
  EXPECT_EQ(ends[Kind::kEndOfBranch], 1);
  EXPECT_EQ(ComponentKind('Y'), 1);
  EXPECT_EQ(ComponentKind('Z'), 21);
  EXPECT_EQ(ComponentKind('n'), 0);
}

TEST(FittingK, TwoConstantsWithTheDiameterCorrection) {
  Program p;
  LoadSomeFittings(p);
  SegmentRecord s = Water(500, 4.026, "/N/");
  p.hydraulics.reynolds = 1.0e5;
  // 800 / 100000 = 0.008 plus 0.25 * 1.2484 = 0.3121 gives a K of 0.3201.
  EXPECT_NEAR(FittingK(p, Kind::kElbow90, s, 0, 0), 800 / 1.0e5 + 0.25 * (1 + 1 / 4.026), 1e-6);
  // No flow leaves out the K1 term, no diameter gives no K: nothing divides by zero.
  EXPECT_NEAR(TwoConstantK(800, 0.25, 0, 4), 0.25 * 1.25, 1e-12);
  EXPECT_EQ(TwoConstantK(800, 0.25, 1e5, 0), 0.0);
}

TEST(FittingK, ReducerAndIncreaserTakeTheNeighboursAndKeepTheLastValue) {
  Program p;
  LoadSomeFittings(p);
  p.hydraulics.reynolds = 2.0e5;
  SegmentRecord small = Water(500, 4.026, "/R/10/I/");
  // The last two arguments are the diameters of the previous and the next segment. From 6.065 to
  // 4.026 inch the squared ratio is 0.4406, and 0.2349 is 0.42 * (1 - 0.4406).
  const double k = FittingK(p, Kind::kReducer, small, 6.065, 0);
  EXPECT_NEAR(p.ref.fittingTable[Kind::kReducer].kInf, 0.2349, 0.00005);
  EXPECT_NEAR(k, p.ref.fittingTable[Kind::kReducer].kInf * (1 + 1 / 4.026), 1e-6);
  // Without a previous segment (blank buffer) the last replacement stands.
  FittingK(p, Kind::kReducer, Water(100, 2.067, "/R/"), 0, 0);
  EXPECT_NEAR(p.ref.fittingTable[Kind::kReducer].kInf, 0.2349, 0.00005);
  FittingK(p, Kind::kIncreaser, small, 0, 6.065);
  // The same two sizes the other way round: (1 - 0.4406) squared is 0.3129.
  EXPECT_NEAR(p.ref.fittingTable[Kind::kIncreaser].kInf, 0.3129, 0.00005);
  FittingK(p, Kind::kIncreaser, small, 0, 0);
  EXPECT_NEAR(p.ref.fittingTable[Kind::kIncreaser].kInf, 0.3129, 0.00005);
  // A reducer ignores the next segment and an increaser the previous one.
  FittingK(p, Kind::kReducer, small, 0, 8.0);
  EXPECT_NEAR(p.ref.fittingTable[Kind::kReducer].kInf, 0.2349, 0.00005);
}

TEST(SegmentComponentLosses, CountTimesVelocityHeadTimesKWithGroupTotals) {
  Program p;
  LoadSomeFittings(p);
  SegmentRecord s = Water(500, 6.065, "/10/Nn/T/G/G/B/20/Ne/");
  FrictionFactor(p, s);
  const double hv = VelocityHead(SegmentVelocity(500, 6.065f));
  const ComponentLosses c = SegmentComponentLosses(p, s, 0, 0, 1.0);
  // FittingK reads the Reynolds number held in p, so these checks stand before p is used for the
  // changed segment.
  auto k = [&](int kind) { return FittingK(p, kind, s, 0, 0); };
  EXPECT_NEAR(c.losses[Kind::kElbow90], 2 * hv * k(Kind::kElbow90), 1e-12);
  EXPECT_NEAR(c.losses[Kind::kGateValve], 2 * hv * k(Kind::kGateValve), 1e-12);
  EXPECT_EQ(c.losses[Kind::kGlobeValve], 0.0);
  EXPECT_NEAR(c.valves, c.losses[Kind::kGateValve] + c.losses[Kind::kBallValve], 1e-12);
  EXPECT_NEAR(c.fittings, c.losses[Kind::kElbow90] + c.losses[Kind::kThruTee], 1e-12);

  // In pump conditions every kind is converted, here from SG 1.2 to a pump at SG 1.0.
  s.specificGravity = 1.2f;
  FrictionFactor(p, s);
  const ComponentLosses local = SegmentComponentLosses(p, s, 0, 0, 1.0);
  const ComponentLosses pump =
      SegmentComponentLosses(p, s, 0, 0, PumpConditionsFactor(s.specificGravity, 1.0));
  for (int kind = 1; kind <= kComponentKinds; ++kind)
    EXPECT_NEAR(pump.losses[kind], 1.2 * local.losses[kind], 1e-6) << kind;
  EXPECT_NEAR(pump.valves, 1.2 * local.valves, 1e-6);
  EXPECT_NEAR(pump.fittings, 1.2 * local.fittings, 1e-6);
}

TEST(SegmentComponentLosses, StockRaisesFittingsNotValves) {
  Program p;
  LoadSomeFittings(p);
  // The previous diameter of 8.0 gives the reducer a kInf above zero; without it both sides of the
  // reducer check would be 0 and prove nothing.
  SegmentRecord s = Water(500, 6.065, "/Nn/T/R/G/B/");
  const ComponentLosses water = [&] {
    FrictionFactor(p, s);
    return SegmentComponentLosses(p, s, 8.0, 0, 1.0);
  }();
  s.viscosity = 4;  // consistency, %
  s.carrierViscosity = 1;
  s.fluidNo = 4;
  s.stockFactor = 1;  // a stock segment by its stock factor...
  FrictionFactor(p, s);
  const ComponentLosses bh = SegmentComponentLosses(p, s, 8.0, 0, 1.0);
  // Cleared so that the second case rests on the Duffy stock number alone.
  s.stockFactor = 0;
  s.fluidNo = 5;
  s.duffyStockNo = 3;  // ...or by its Duffy stock number
  FrictionFactor(p, s);
  const ComponentLosses tappi = SegmentComponentLosses(p, s, 8.0, 0, 1.0);
  for (const ComponentLosses* stock : {&bh, &tappi}) {
    // The ratio is 1.4 to within 1e-9 only if the K1 terms match those of the water run, so the
    // consistency held in viscosity must not change the Reynolds number they use.
    for (int kind : {Kind::kElbow90, Kind::kThruTee, Kind::kReducer})
      EXPECT_NEAR(stock->losses[kind], 1.4 * water.losses[kind], 1e-9) << kind;
    for (int kind : {Kind::kGateValve, Kind::kBallValve})
      EXPECT_NEAR(stock->losses[kind], water.losses[kind], 1e-9) << kind;
  }
}

TEST(SegmentTerms, VelocityHeadChangeEntranceExitAndPressureDrops) {
  SegmentRecord prev = Water(500, 6.065, "/10/");
  SegmentRecord seg = Water(500, 4.026, "/R/10/");
  const double hv = VelocityHead(SegmentVelocity(500, 4.026f));
  const double hvp = VelocityHead(SegmentVelocity(500, 6.065f));
  EXPECT_NEAR(VelocityHeadChange(seg, prev), hv - hvp, 1e-9);
  prev.specificGravity = 1.2f;
  EXPECT_NEAR(VelocityHeadChange(seg, prev), hv - hvp * 1.2, 1e-6);
  // A blank previous buffer (path start): the whole velocity head.
  EXPECT_NEAR(VelocityHeadChange(seg, SegmentRecord{}), hv, 1e-12);

  EXPECT_NEAR(EntranceLoss(1, hv), 0.5 * hv, 1e-12);
  EXPECT_EQ(EntranceLoss(2, hv), 0.0);
  EXPECT_EQ(ExitLoss(Water(500, 4.026, "/E/"), hv), hv);
  EXPECT_EQ(ExitLoss(Water(500, 4.026, "/S/E/"), hv), hv);
  EXPECT_EQ(ExitLoss(Water(500, 4.026, "/10/Nn/"), hv), 0.0);
  EXPECT_EQ(ExitLoss(SegmentRecord{}, hv), 0.0);  // end of the path: blank buffer

  EXPECT_NEAR(PressureDropHead(5, 1.2), 5 * 2.31 / 1.2, 1e-12);
  // No specific gravity yet (or no pump placed): counted as 1.0, never a division by zero.
  EXPECT_NEAR(PressureDropHead(5, 0), 11.55, 1e-12);
  EXPECT_EQ(PumpConditionsFactor(1.2, 0), 1.2);
  // Only a finite result is required when the last argument is zero; the value itself is left
  // open.
  EXPECT_TRUE(std::isfinite(VelocityHeadChange(1, 1, 1, 0)));
}

TEST(SystemControlValveLoss, OneThirdWithinTenAndFortyFeet) {
  struct Case {
    double dynamic, loss;
  } cases[] = {{0, 10}, {29.99, 10}, {30, 10}, {45, 15}, {120, 40}, {1000, 40}};
  // One third of the dynamic head held between 10 and 40 ft: 29.99 / 3 = 9.997 is raised to 10, 45
  // gives 15, and 1000 / 3 = 333 is cut to 40.
  for (const Case& c : cases) EXPECT_NEAR(SystemControlValveLoss(c.dynamic), c.loss, 1e-12);
}

}  // namespace
