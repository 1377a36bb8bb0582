#include "hydraulics/stock_friction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hydraulics/friction.h"

namespace {

// Kraft, from the standard TAPPI table, with every design factor 1.
DuffyEntry Kraft() {
  DuffyEntry e;
  e.listName = "Kraft";
  e.fluidName = "Kraft";
  e.coefficients = {1, 1, 1, 1, 0.98f, 1.2f, 11.40f, 0.36f, 1.89f, -1.33f};
  return e;
}

// A mechanical pulp: K' 4.0 and SIGMA 1.4 make Vmax equal to Vw.
DuffyEntry StoneGroundwood() {
  DuffyEntry e;
  e.coefficients = {1, 1, 1, 1, 4.0f, 1.4f, 3.81f, 0.27f, 2.37f, -0.85f};
  return e;
}

// The flow giving velocity v in a pipe of d inches.
double FlowFor(double v, double d) {
  return v * d * d / 0.4085;
}

// The temperature at which the TAPPI temperature factor is 1.
constexpr double kUnitFactorF = 0.528 / 0.00556;

TEST(TappiGradient, PublishedChecksAndTheClampBetweenVmaxAndVw) {
  const DuffyEntry kraft = Kraft();
  EXPECT_NEAR(TappiTemperatureFactor(kUnitFactorF), 1.0, 1e-12);
  EXPECT_NEAR(TappiTemperatureFactor(60), 1.528 - 0.3336, 1e-12);
  // Kraft at 4 %, 12 in, 4 ft/s: Vmax 5.17 ft/s, 9.47 ft per 100 ft.
  EXPECT_NEAR(PlugFlowVelocity(kraft, 4), 5.17, 0.005);
  EXPECT_NEAR(TappiGradient(kraft, FlowFor(4, 12), 12, 4, kUnitFactorF), 9.47, 0.005);
  // Beyond Vw the water curve: 2 % in 6.065 in at 1100 gpm (V 12.2 > Vw 10.56).
  EXPECT_NEAR(WaterCurveVelocity(2), 10.556, 0.001);
  EXPECT_NEAR(TappiGradient(kraft, 1100, 6.065, 2, kUnitFactorF), 4.856, 0.001);

  // Kraft at 3 % in 6.065 in: Vmax 3.66, Vw 18.62. Between them the loss stays at Vmax's.
  const double d = 6.065, c = 3;
  const double vMax = PlugFlowVelocity(kraft, c), vW = WaterCurveVelocity(c);
  const double atVmax = TappiGradient(kraft, FlowFor(vMax, d), d, c, 100);
  EXPECT_NEAR(TappiGradient(kraft, FlowFor(6, d), d, c, 100), atVmax, 1e-9);
  EXPECT_NEAR(TappiGradient(kraft, FlowFor(18, d), d, c, 100), atVmax, 1e-9);
  EXPECT_LT(TappiGradient(kraft, FlowFor(3, d), d, c, 100), atVmax);
  // Exactly at Vw: no clamp, the stock formula with V = Vw.
  const double f = TappiTemperatureFactor(100);
  const double stockAtVw = f * 11.40 * std::pow(vW, double{0.36f}) * std::pow(c, double{1.89f}) *
                           std::pow(d, double{-1.33f});
  EXPECT_NEAR(TappiGradient(kraft, FlowFor(vW, d), d, c, 100) / stockAtVw, 1.0, 1e-6);
  // Above Vw: the water curve, which does not depend on the stock.
  const double above = FlowFor(vW * 1.01, d);
  EXPECT_NEAR(TappiGradient(kraft, above, d, c, 100),
              TappiGradient(StoneGroundwood(), above, d, c, 60), 1e-12);
}

TEST(TappiGradient, VmaxAtOrAboveVwNeverClamps) {
  const DuffyEntry gw = StoneGroundwood();  // Vmax == Vw
  const double d = 8, c = 4;
  EXPECT_NEAR(PlugFlowVelocity(gw, c), WaterCurveVelocity(c), 1e-5);
  // Below the meeting velocity the stock formula rises with velocity all the way.
  double last = 0;
  for (double v : {2.0, 6.0, 10.0, 20.0}) {
    const double h = TappiGradient(gw, FlowFor(v, d), d, c, 80);
    EXPECT_GT(h, last) << v;
    last = h;
  }
  // Well above Vw: the water curve.
  const double v = 2 * WaterCurveVelocity(c);
  EXPECT_NEAR(TappiGradient(gw, FlowFor(v, d), d, c, 80),
              0.579 * std::pow(v, 1.75) * std::pow(d, -1.25), 1e-9);
}

TEST(StockFriction, MissingQuantitiesGiveFiniteResults) {
  const DuffyEntry kraft = Kraft();
  EXPECT_EQ(BrechtHellerGradient(1, 0, 3, 6.065), 0.0);
  EXPECT_EQ(BrechtHellerGradient(1, 500, 0, 6.065), 0.0);
  EXPECT_EQ(BrechtHellerGradient(1, 500, 3, 0), 0.0);
  EXPECT_EQ(TappiGradient(kraft, 0, 6.065, 3, 100), 0.0);
  EXPECT_EQ(TappiGradient(kraft, 500, 0, 3, 100), 0.0);
  // No consistency: Vw is 0, so any flow follows the water curve.
  EXPECT_NEAR(TappiGradient(kraft, 500, 6.065, 0, 100),
              0.579 * std::pow(SegmentVelocity(500, 6.065), 1.75) * std::pow(6.065, -1.25), 1e-12);
  // A stock entry of zeros (a new "Other" entry, a number outside the table).
  EXPECT_EQ(TappiGradient(DuffyEntry{}, 500, 6.065, 3, 100), 0.0);
  Program p;
  EXPECT_EQ(MaximumStockVelocity(p, 40, 3), 0.0);
  EXPECT_EQ(MaximumStockVelocity(p, -1, 3), 0.0);
  p.hydraulics.duffy.entries[17] = kraft;
  EXPECT_NEAR(MaximumStockVelocity(p, 17, 4), 5.1725, 0.0001);
  EXPECT_EQ(MaximumStockVelocity(p, 17, 0), 0.0);
}

TEST(FrictionLoss, EachStockClassUsesItsOwnMethod) {
  Program p;
  p.hydraulics.duffy.entries[17] = Kraft();
  p.hydraulics.duffy.loaded = true;
  SegmentRecord s;
  s.flowGpm = 500;
  s.insideDiameter = 6.065f;
  s.specificGravity = 1;
  s.viscosity = 3;  // consistency
  s.carrierViscosity = 0.7f;
  s.temperatureF = 100;
  s.stockFactor = 0.9f;
  s.duffyStockNo = 17;
  s.fluidNo = 4;
  const double f = FrictionFactor(p, s);
  const double d = s.insideDiameter;
  EXPECT_NEAR(FrictionLoss(p, s, 500, d, f, 100), BrechtHellerGradient(0.9f, 500, 3, d), 1e-9);
  s.fluidNo = 5;
  EXPECT_NEAR(FrictionLoss(p, s, 500, d, f, 100), TappiGradient(Kraft(), 500, d, 3, 100), 1e-9);
  // The liquid friction factor passed in plays no part for stock.
  EXPECT_EQ(FrictionLoss(p, s, 500, d, f, 100), FrictionLoss(p, s, 500, d, 99, 100));
}

}  // namespace

namespace {

// The temperature factor reaches 0 at about 274.8 F; past it the stock formula would make a
// negative loss. A stock that hot loses what water does at its velocity instead.
TEST(TappiGradient, HotStockNeverLosesLessThanTheWaterCurve) {
  const DuffyEntry kraft = Kraft();
  const double d = 6.065, c = 3;
  const double q = FlowFor(2, d);  // below Vmax: the stock formula
  const double v = SegmentVelocity(q, d);
  const double water = 0.579 * std::pow(v, 1.75) * std::pow(d, -1.25);
  const double zeroAt = 1.528 / 0.00556;
  EXPECT_LT(TappiTemperatureFactor(zeroAt + 1), 0.0);  // the factor itself is kept as it is
  // Below the root the formula stands, small and positive.
  const double warm = TappiGradient(kraft, q, d, c, zeroAt - 1);
  EXPECT_GT(warm, 0.0);
  EXPECT_LT(warm, water);
  for (double t : {zeroAt, zeroAt + 0.1, 300.0, 705.4}) {
    EXPECT_NEAR(TappiGradient(kraft, q, d, c, t), water, 1e-12) << t;
  }
  // Between Vmax and Vw the water curve also takes the segment's own velocity.
  const double q6 = FlowFor(6, d);
  EXPECT_NEAR(TappiGradient(kraft, q6, d, c, 400),
              0.579 * std::pow(SegmentVelocity(q6, d), 1.75) * std::pow(d, -1.25), 1e-12);

  // Through FrictionLoss the analysis gets a positive friction head too.
  Program p;
  p.hydraulics.duffy.entries[17] = kraft;
  p.hydraulics.duffy.loaded = true;
  SegmentRecord s;
  s.fluidNo = 5;
  s.duffyStockNo = 17;
  s.flowGpm = static_cast<float>(q);
  s.insideDiameter = static_cast<float>(d);
  s.specificGravity = 0.93f;
  s.viscosity = static_cast<float>(c);
  s.carrierViscosity = 0.2f;
  s.temperatureF = 320;
  EXPECT_GT(FrictionLoss(p, s, s.flowGpm, s.insideDiameter, FrictionFactor(p, s), 250), 0.0);
}

}  // namespace

namespace {

// Above Vw the TAPPI water-like curve (0.579 V^1.75 D^-1.25) is a smooth-pipe curve. A stock
// there loses at least what its carrier water loses in the same pipe at the same velocity
// (Churchill at the carrier viscosity and the pipe roughness): in a rough pipe the water
// friction stands, in a smooth pipe with a thin hot carrier the curve does. Below Vw nothing
// changes. Figures: Kraft at 2 % (Vw = 4.0 x 2^1.4 = 10.556 ft/s) in 6.065 in at 11 ft/s
// (990.52 gpm, curve 4.0418 ft per 100 ft):
//   carrier 0.7 cP, roughness 0.00015 ft: Re 737,726, Churchill f gives 5.9378 > 4.0418;
//   carrier 0.2 cP, smooth pipe:          Re 2,582,042, Churchill f gives 3.7047 < 4.0418.
TEST(FrictionLoss, TappiStockAboveVwLosesAtLeastThePipesWaterFriction) {
  Program p;
  p.hydraulics.duffy.entries[17] = Kraft();
  p.hydraulics.duffy.loaded = true;
  const double d = 6.065;
  struct Case {
    const char* what;
    double velocity, carrierCp, roughnessFt, expected;
  };
  const double curveAt11 = 0.579 * std::pow(11.0, 1.75) * std::pow(d, -1.25);
  const Case cases[] = {
      {"rough pipe above Vw: the water friction", 11, 0.7, 0.00015, 5.9378},
      {"smooth pipe, thin carrier above Vw: the curve", 11, 0.2, 0, curveAt11},
      {"rough pipe below Vw: the stock formula, unchanged", 10, 0.7, 0.00015,
       TappiGradient(Kraft(), FlowFor(10, d), d, 2, 100)},
  };
  for (const Case& c : cases) {
    SegmentRecord s;
    s.fluidNo = 5;
    s.duffyStockNo = 17;
    s.flowGpm = static_cast<float>(FlowFor(c.velocity, d));
    s.insideDiameter = static_cast<float>(d);
    s.specificGravity = 1;
    s.viscosity = 2;  // consistency, %
    s.carrierViscosity = static_cast<float>(c.carrierCp);
    s.pipeRoughness = static_cast<float>(c.roughnessFt);
    s.temperatureF = 100;
    const double h = FrictionLoss(p, s, s.flowGpm, s.insideDiameter, FrictionFactor(p, s), 100);
    EXPECT_NEAR(h, c.expected, 0.002) << c.what;
    EXPECT_NEAR(p.hydraulics.frictionGradient, h, 1e-9) << c.what;
  }
  EXPECT_NEAR(curveAt11, 4.0418, 0.0001);
}

}  // namespace
