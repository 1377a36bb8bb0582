#include "hydraulics/stock_friction.h"

#include <cmath>

#include "hydraulics/friction.h"

namespace {

const DuffyEntry kNoStock{};

}  // namespace

double BrechtHellerGradient(double stockFactor, double flowGpm, double consistency,
                            double diameterIn) {
  if (flowGpm <= 0 || consistency <= 0 || diameterIn <= 0) return 0;
  return 9.1508 * stockFactor * std::pow(flowGpm, 0.364) * std::pow(consistency, 1.893) /
         std::pow(diameterIn, 2.063);
}

double TappiTemperatureFactor(double temperatureF) {
  return 1.528 - 0.00556 * temperatureF;
}

double PlugFlowVelocity(const DuffyEntry& stock, double consistency) {
  if (consistency <= 0) return 0;
  return stock.coefficients[Duffy::kKPrime] *
         std::pow(consistency, double{stock.coefficients[Duffy::kSigma]});
}

double WaterCurveVelocity(double consistency) {
  if (consistency <= 0) return 0;
  return 4.0 * std::pow(consistency, 1.4);
}

double TappiGradient(const DuffyEntry& stock, double flowGpm, double diameterIn, double consistency,
                     double temperatureF) {
  const double velocity = SegmentVelocity(flowGpm, diameterIn);
  if (velocity <= 0 || diameterIn <= 0) return 0;  // no flow or no pipe: no friction
  auto waterCurve = [&](double v) {
    return 0.579 * std::pow(v, 1.75) * std::pow(diameterIn, -1.25);
  };
  const auto& c = stock.coefficients;
  const double vMax = PlugFlowVelocity(stock, consistency);
  const double vW = WaterCurveVelocity(consistency);
  double v = velocity;
  if (v > vMax && v < vW) v = vMax;
  if (v > vW) return waterCurve(v);
  // The temperature factor falls to 0 at about 274.8 F and below 0 beyond it, where the stock
  // formula would give no loss or a negative one. The correlation does not reach so far: a
  // stock that hot is taken to lose what water does at its velocity, on the water-like curve.
  const double ft = TappiTemperatureFactor(temperatureF);
  if (ft <= 0) return waterCurve(velocity);
  if (v <= 0) return 0;  // a Vmax of 0 (a stock entry of zeros) leaves no plug flow
  // Here 0 < v <= Vw, and Vw > 0 only with a consistency above 0, so C^BETA is defined.
  const double f = double{c[Duffy::kF2]} * c[Duffy::kF3] * c[Duffy::kF4] * c[Duffy::kF5] * ft;
  return f * c[Duffy::kK] * std::pow(v, double{c[Duffy::kAlpha]}) *
         std::pow(consistency, double{c[Duffy::kBeta]}) *
         std::pow(diameterIn, double{c[Duffy::kGamma]});
}

const DuffyEntry& DuffyEntryOf(const Program& p, int stockIndex) {
  if (stockIndex < 1 || stockIndex > Duffy::kMaxEntries) return kNoStock;
  return p.hydraulics.duffy.entries[stockIndex];
}

double MaximumStockVelocity(const Program& p, int stockIndex, double consistency) {
  return PlugFlowVelocity(DuffyEntryOf(p, stockIndex), consistency);
}
