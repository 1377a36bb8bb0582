/*
 * Turns the points of a pump curve and a system curve into cubics and looks for the highest flow
 * at which the two heads are equal. The search keeps to the flows both curves cover: it samples
 * downward from the high end for a bracket, then halves it. Horsepower, efficiency and NPSH are
 * worked out only once a crossing is found; otherwise the verdict gives the reason.
 */
#include "curves/operating_point.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHorsepowerDivisor = 3960;
constexpr int kScanSteps = 400;   // samples of the shared flow range when looking for a bracket
// A cap only: a bracket one scan step wide is 1/400 of the range, and 12 halvings bring it under
// the millionth at which the loop stops.
constexpr int kBisections = 60;   // halvings of the bracket

}  // namespace

SystemCurveShape ShapeOf(const SystemCurve& curve) {
  SystemCurveShape s;
  std::vector<double> x, h, n;
  for (const SystemCurvePoint& pt : curve.points) {
    x.push_back(pt.flowGpm);
    h.push_back(pt.headFt);
    n.push_back(pt.npshAvailableFt);
  }
  s.head = FitMonotoneCubic(x, h);
  s.npshAvailable = FitMonotoneCubic(x, n);
  if (!x.empty()) {
    s.firstFlow = x.front();
    s.lastFlow = x.back();
  }
  return s;
}

double HeadAt(const SystemCurveShape& shape, double flowGpm) {
  return CubicAt(shape.head, flowGpm);
}

std::string MeetMessage(MeetVerdict verdict) {
  switch (verdict) {
    case MeetVerdict::kMet:
      return "";
    case MeetVerdict::kPumpTooSmall:
      return "The curves do not meet: the pump is too small";
    case MeetVerdict::kNoPumpNeeded:
      return "The curves do not meet: the system needs no pump";
    case MeetVerdict::kBeyondCurves:
      return "The curves do not meet: the pump is above the system at their end";
    case MeetVerdict::kNoCommonFlow:
      return "The pump curve lies outside the flows of the system curve";
  }
  return "";
}

// Which test decides changes at 30 ft required: at 20 ft the limits are 22 and 23 ft, so the 3 ft
// rule decides; at 40 ft they are 44 and 43 ft, so the ratio does.
bool NpshMarginMet(double available, double required) {
  return available >= 1.1 * required && available >= required + 3.0;
}

double HydraulicHorsepower(double flowGpm, double headFt, double specificGravity) {
  return flowGpm * headFt * specificGravity / kHorsepowerDivisor;
}

OperatingPoint FindOperatingPoint(const PumpCurve& pump, const SystemCurve& system,
                                  double designFlowGpm, double specificGravity) {
  OperatingPoint op;
  op.shutOffHeadFt = ShutOffHead(pump);
  const PumpCurveShape ps = ShapeOf(pump);
  const SystemCurveShape ss = ShapeOf(system);
  const double low = std::max(ps.firstFlow, ss.firstFlow);
  const double high = std::min(ps.lastFlow, ss.lastFlow);
  if (pump.points.empty() || system.points.size() < 2 || !(low < high)) {
    op.verdict = MeetVerdict::kNoCommonFlow;
    return op;
  }
  // Pump head above the system's: positive.
  auto excess = [&](double q) { return HeadAt(ps, q) - HeadAt(ss, q); };

  // From the high end of the shared range down to the first flow where the pump is not below
  // the system: the bracket of the highest crossing.
  double above = 0, below = high;
  bool bracketed = false;
  if (excess(high) >= 0) {
    if (excess(high) == 0) {
      above = below = high;
      bracketed = true;
    }
  } else {
    // The high end is already known to fail, so sampling starts one step under it. Each failing
    // sample becomes the new upper bound, which leaves a bracket one step wide.
    for (int i = kScanSteps - 1; i >= 0; --i) {
      const double q = low + (high - low) * i / kScanSteps;
      if (excess(q) >= 0) {
        above = q;
        bracketed = true;
        break;
      }
      below = q;
    }
  }
  if (!bracketed) {
    if (excess(high) >= 0) {
      // The pump is above the system where the shared range ends.
      const bool noHeadNeeded =
          designFlowGpm > 0 && designFlowGpm <= ss.lastFlow && HeadAt(ss, designFlowGpm) <= 0;
      op.verdict = noHeadNeeded ? MeetVerdict::kNoPumpNeeded : MeetVerdict::kBeyondCurves;
    } else {
      op.verdict = MeetVerdict::kPumpTooSmall;
    }
    return op;
  }
  // When the curves touch exactly at the high end, both bounds are equal and no halving is done.
  for (int i = 0; i < kBisections && below - above > (high - low) * 1e-6; ++i) {
    const double mid = 0.5 * (above + below);
    (excess(mid) >= 0 ? above : below) = mid;
  }
  const double q = 0.5 * (above + below);

  op.verdict = MeetVerdict::kMet;
  op.flowGpm = q;
  op.headFt = HeadAt(ps, q);
  op.percentOfDesign = designFlowGpm > 0 ? 100.0 * q / designFlowGpm : 0.0;
  op.hydraulicHorsepower = HydraulicHorsepower(q, op.headFt, specificGravity);
  op.efficiencyPct = EfficiencyAt(ps, q);
  // Without a positive efficiency there is nothing to divide by, and brake horsepower stays unset.
  // 300 gpm at 132 ft and gravity 1 is 10 hydraulic hp, or 20 brake hp at 50 %.
  if (op.efficiencyPct && *op.efficiencyPct > 0)
    op.brakeHorsepower = op.hydraulicHorsepower / (*op.efficiencyPct / 100.0);
  op.npshAvailableFt = CubicAt(ss.npshAvailable, q);
  op.npshRequiredFt = NpshRequiredAt(ps, q);
  if (op.npshRequiredFt) op.npshMarginMet = NpshMarginMet(op.npshAvailableFt, *op.npshRequiredFt);
  return op;
}
