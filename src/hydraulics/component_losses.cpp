/*
 * Turns a segment's description and flow into the head lost in its valves and fittings, with the
 * smaller velocity-head, entrance, exit and control-valve terms beside it. SegmentComponentLosses
 * runs most of the helpers in turn: key letters become counts, flow and diameter a velocity head,
 * and each kind gets a K from the fitting table. The Reynolds number is not passed in but read
 * from p.hydraulics, so it must already belong to the same segment. FittingK also writes to the
 * shared fitting table, which makes the order in which segments are passed matter.
 */
#include "hydraulics/component_losses.h"

#include <algorithm>
#include <string>

#include "hydraulics/friction.h"
#include "hydraulics/single_values.h"
#include "refdata/answer_text.h"

namespace {

// A specific gravity that is not there yet counts as water's.
double UsableGravity(double sg) {
  return sg > 0 ? sg : 1.0;
}

}  // namespace

int ComponentKind(char key) {
  const size_t at = kComponentKeyLetters.find(key);
  // The position is 0-based and kinds are 1-based: 'Y' at 0 gives 1, 'Z' at 20 gives 21.
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool IsValveKind(int kind) {
  return kind >= Kind::kButterflyValve && kind <= Kind::kBallValve;
}

bool IsFittingKind(int kind) {
  return (kind >= Kind::kElbow90 && kind <= Kind::kSideOutTee) || kind == Kind::kReducer ||
         kind == Kind::kIncreaser;
}

ComponentCounts CountComponents(std::string_view description) {
  ComponentCounts counts{};
  // Non-key characters land in slot 0, so the index is in range for any character. A digit is no
  // multiplier: "2NNF" gives two of kind 10 and one of kind 11.
  for (char c : Trimmed(description)) ++counts[ComponentKind(c)];
  counts[0] = 0;  // characters that are no key
  return counts;
}

double TwoConstantK(double k1, double kInf, double reynolds, double diameterIn) {
  if (diameterIn <= 0) return 0;
  const double reynoldsTerm = reynolds > 0 ? k1 / reynolds : 0.0;
  // With K1 800, Kinf 0.2, Re 100000 and D 4 this is 0.008 + 0.2 x 1.25 = 0.258.
  return reynoldsTerm + kInf * (1.0 + 1.0 / diameterIn);
}

double ReducerKInf(double diameterIn, double previousDiameterIn) {
  if (previousDiameterIn <= 0) return 0;
  const double ratio = diameterIn * diameterIn / (previousDiameterIn * previousDiameterIn);
  return 0.42 * (1.0 - ratio);
}

double IncreaserKInf(double diameterIn, double nextDiameterIn) {
  if (nextDiameterIn <= 0) return 0;
  const double ratio = diameterIn * diameterIn / (nextDiameterIn * nextDiameterIn);
  return (1.0 - ratio) * (1.0 - ratio);
}

double FittingK(Program& p, int kind, const SegmentRecord& seg, double previousDiameterIn,
                double nextDiameterIn) {
  if (kind < 1 || kind > kComponentKinds) return 0;
  FittingEntry& entry = p.ref.fittingTable[kind];
  const double d = seg.insideDiameter;
  // Without the diameter test, the 0 that ReducerKInf returns for a missing pipe would overwrite
  // the coefficient in the table.
  if (kind == Kind::kReducer && previousDiameterIn > 0)
    entry.kInf = SingleValue(ReducerKInf(d, previousDiameterIn));
  if (kind == Kind::kIncreaser && nextDiameterIn > 0)
    entry.kInf = SingleValue(IncreaserKInf(d, nextDiameterIn));
  return TwoConstantK(entry.k1, entry.kInf, p.hydraulics.reynolds, d);
}

bool IsStockSegment(const SegmentRecord& seg) {
  return seg.stockFactor != 0 || seg.duffyStockNo != 0;
}

double StockFittingMultiplier(double consistency) {
  return 0.2 * consistency + 0.6;
}

double PumpConditionsFactor(double specificGravity, double pumpSpecificGravity) {
  return UsableGravity(specificGravity) / UsableGravity(pumpSpecificGravity);
}

ComponentLosses SegmentComponentLosses(Program& p, const SegmentRecord& seg,
                                       double previousDiameterIn, double nextDiameterIn,
                                       double conversion) {
  ComponentLosses out;
  out.counts = CountComponents(TrimmedText(seg.description));
  const double hv = VelocityHead(SegmentVelocity(seg.flowGpm, seg.insideDiameter));
  // The viscosity field of a stock segment is read as its consistency: 3 percent gives a
  // multiplier of 1.2, and 2 percent gives 1.
  const double stock = IsStockSegment(seg) ? StockFittingMultiplier(seg.viscosity) : 1.0;
  // Every kind is formed, present or not, so the reducer and increaser coefficients follow
  // every segment that has neighbours, as the reports expect of the table.
  for (int kind = 1; kind <= kComponentKinds; ++kind) {
    double loss =
        out.counts[kind] * hv * FittingK(p, kind, seg, previousDiameterIn, nextDiameterIn);
    if (kind > Kind::kBallValve) loss *= stock;  // stock raises fitting losses, not valves
    loss *= conversion;
    out.losses[kind] = loss;
    // Kinds 14 to 17, 20 and 21 keep their own entry in losses but enter neither total.
    if (IsValveKind(kind)) out.valves += loss;
    if (IsFittingKind(kind)) out.fittings += loss;
  }
  return out;
}

double VelocityHeadChange(double velocityHead, double previousVelocityHead,
                          double previousSpecificGravity, double specificGravity) {
  // The previous head is restated in this segment's fluid before subtracting: heads of 2 and 1 ft
  // with SGprev 1.2 and SG 1.0 give 2 - 1.2 = 0.8 ft.
  return velocityHead - previousVelocityHead * UsableGravity(previousSpecificGravity) /
                            UsableGravity(specificGravity);
}

double VelocityHeadChange(const SegmentRecord& seg, const SegmentRecord& previous) {
  const double hv = VelocityHead(SegmentVelocity(seg.flowGpm, seg.insideDiameter));
  double hvp = 0;
  if (previous.flowGpm != 0 && previous.insideDiameter != 0)
    hvp = VelocityHead(SegmentVelocity(previous.flowGpm, previous.insideDiameter));
  return VelocityHeadChange(hv, hvp, previous.specificGravity, seg.specificGravity);
}

double EntranceLoss(int recordNo, double velocityHead) {
  return recordNo == 1 ? 0.5 * velocityHead : 0.0;
}

bool IsBranchEnd(const SegmentRecord& next) {
  // The slashes are part of the mark; a bare E is counted as kind 20 but does not end the branch
  // here.
  return FieldText(next.description).find("/E/") != std::string::npos;
}

double ExitLoss(const SegmentRecord& next, double velocityHead) {
  return IsBranchEnd(next) ? velocityHead : 0.0;
}

double PressureDropHead(double psi, double specificGravity) {
  return psi * 2.31 / UsableGravity(specificGravity);
}

double SystemControlValveLoss(double dynamicLosses) {
  // Losses of 90 ft give 30; 15 ft would give 5 and is raised to 10; 150 ft would give 50 and is
  // held at 40.
  return std::clamp(dynamicLosses / 3.0, kMinimumControlValveLoss, kMaximumControlValveLoss);
}
