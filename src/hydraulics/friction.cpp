#include "hydraulics/friction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "hydraulics/stock_friction.h"

namespace {

// Fluid classes whose friction comes from the paper-stock methods.
constexpr int kBrechtHeller = 4;
constexpr int kTappi = 5;

bool IsStockClass(int fluidNo) {
  return fluidNo == kBrechtHeller || fluidNo == kTappi;
}

// A head beyond the range of the stored single values (user coefficients can overflow the
// power laws) is held at the largest single value, so that it shows as an overflow.
double FiniteHead(double h) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isnan(h)) return 0;
  if (h > kLargest) return kLargest;
  if (h < -kLargest) return -kLargest;
  return h;
}

}  // namespace

double SegmentVelocity(double flowGpm, double diameterIn) {
  if (diameterIn <= 0) return 0;  // no pipe: no velocity
  return 0.4085 * flowGpm / (diameterIn * diameterIn);
}

double VelocityHead(double velocityFps) {
  return velocityFps * velocityFps / 64.4;
}

double ReynoldsOf(double flowGpm, double specificGravity, double viscosityCp, double diameterIn) {
  if (flowGpm <= 0 || diameterIn <= 0) return 0;    // no flow: taken as at rest, laminar
  if (viscosityCp <= 0) return kUnboundedReynolds;  // no viscosity: fully turbulent
  const double re = 3162.0 * flowGpm * specificGravity / (viscosityCp * diameterIn);
  return re > 0 ? re : 0;  // a specific gravity of 0 or less gives no inertia: at rest
}

char MoodyZoneLetter(double reynolds) {
  if (reynolds < kLaminarLimit) return 'L';
  if (reynolds > kTurbulentLimit) return 'T';
  return 'C';
}

void ReynoldsNumber(Program& p, SegmentRecord& seg) {
  const double mu = IsStockClass(seg.fluidNo) ? seg.carrierViscosity : seg.viscosity;
  p.hydraulics.reynolds = ReynoldsOf(seg.flowGpm, seg.specificGravity, mu, seg.insideDiameter);
  seg.moodyZone[0] = MoodyZoneLetter(p.hydraulics.reynolds);
}

namespace {

// The last turbulent factor worked out on this thread and what it was worked out from: the
// segments of one run of pipe share their flow, diameter and roughness, and the power laws
// are the dearest part of a loss pass. Compared bit for bit, so a factor taken from here is
// the one the equation gives.
struct ChurchillMemo {
  uint64_t reynolds = 0, roughness = 0, diameter = 0;
  double factor = 0;
  bool held = false;
};
thread_local ChurchillMemo lastChurchill;

uint64_t BitsOf(double x) {
  return std::bit_cast<uint64_t>(x);
}

}  // namespace

double ChurchillFrictionFactor(double reynolds, double roughnessFt, double diameterIn) {
  if (reynolds <= 0) return 0;  // at rest: no friction
  if (reynolds < kLaminarLimit) return 64.0 / reynolds;
  ChurchillMemo& memo = lastChurchill;
  if (memo.held && memo.reynolds == BitsOf(reynolds) && memo.roughness == BitsOf(roughnessFt) &&
      memo.diameter == BitsOf(diameterIn))
    return memo.factor;
  // 0.27 x relative roughness, with the roughness in ft and the diameter in in.
  const double r = diameterIn > 0 && roughnessFt > 0 ? 3.24 * roughnessFt / diameterIn : 0.0;
  const double a = std::pow(2.457 * std::log(1.0 / (std::pow(7.0 / reynolds, 0.9) + r)), 16);
  const double b = std::pow(100.0 * 375.3 / reynolds, 16);
  const double factor =
      8.0 * std::pow(std::pow(8.0 / reynolds, 12) + 1.0 / std::pow(a + b, 1.5), 1.0 / 12.0);
  memo = {BitsOf(reynolds), BitsOf(roughnessFt), BitsOf(diameterIn), factor, true};
  return factor;
}

double FrictionFactor(Program& p, SegmentRecord& seg) {
  ReynoldsNumber(p, seg);
  return ChurchillFrictionFactor(p.hydraulics.reynolds, seg.pipeRoughness, seg.insideDiameter);
}

double LiquidFrictionGradient(double frictionFactor, double flowGpm, double diameterIn) {
  if (diameterIn <= 0) return 0;
  return 3.112 * frictionFactor * flowGpm * flowGpm / std::pow(diameterIn, 5);
}

bool UsesDuffyTable(const SegmentRecord& seg) {
  return seg.fluidNo == kTappi && seg.duffyStockNo > 0;
}

double FrictionLoss(Program& p, SegmentRecord& seg, double flowGpm, double diameterIn,
                    double frictionFactor, double lengthFt) {
  double h100 = 0;
  switch (seg.fluidNo) {
    case kBrechtHeller:
      h100 = BrechtHellerGradient(seg.stockFactor, flowGpm, seg.viscosity, diameterIn);
      break;
    case kTappi: {
      // A stored segment may reach its friction before any stock was chosen in this run.
      if (UsesDuffyTable(seg) && !p.hydraulics.duffy.loaded) {
        LoadDuffyTables(p);
        p.hydraulics.duffy.lastChosen = seg.duffyStockNo;
      }
      h100 = TappiGradient(DuffyEntryOf(p, seg.duffyStockNo), flowGpm, diameterIn, seg.viscosity,
                           seg.temperatureF);
      // Above Vw the method's water-like curve is a smooth-pipe curve: in a rough pipe it falls
      // below what the carrier water itself loses there, and a stock would come out cheaper to
      // pump than water. The stock loses at least the pipe's own water friction.
      if (SegmentVelocity(flowGpm, diameterIn) > WaterCurveVelocity(seg.viscosity)) {
        const double waterFactor = ChurchillFrictionFactor(
            ReynoldsOf(flowGpm, seg.specificGravity, seg.carrierViscosity, diameterIn),
            seg.pipeRoughness, diameterIn);
        h100 = std::max(h100, LiquidFrictionGradient(waterFactor, flowGpm, diameterIn));
      }
      break;
    }
    default:
      h100 = LiquidFrictionGradient(frictionFactor, flowGpm, diameterIn);
      break;
  }
  h100 = FiniteHead(h100);
  p.hydraulics.frictionGradient = h100;
  // Scaled by L / 100 so that a length of 100 gives the gradient itself, bit for bit.
  return FiniteHead(h100 * (lengthFt / 100.0));
}
