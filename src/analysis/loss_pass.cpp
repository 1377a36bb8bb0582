#include "analysis/loss_pass.h"

#include <algorithm>

#include "analysis/analysis_numbers.h"
#include "analysis/branch_walk.h"
#include "base/numbers.h"
#include "hydraulics/component_losses.h"
#include "hydraulics/friction.h"

namespace {

void AddTo(float& total, double term) {
  total = Stored(static_cast<double>(total) + term);
}

// The static head from an elevation difference in sixteenths of an inch, in feet of pump
// fluid: brought to whole sixteenths after the conversion, then to hundredths of a foot.
double PumpStatic(double sixteenths, double toPump) {
  return ElevationFeet(RoundHalfEven(sixteenths * toPump));
}

}  // namespace

double Gravity(const SegmentRecord& seg) {
  return seg.specificGravity > 0 ? seg.specificGravity : 1.0;
}

double PumpGravity(const Program& p) {
  return Gravity(p.model.pumpSegment);
}

void ClearSegmentTable(Program& p) {
  const size_t records =
      std::max<size_t>({static_cast<size_t>(std::max<int>(p.model.pump.lastSegmentNo, 0)),
                        p.analysis.cache.segments.size(), static_cast<size_t>(100)});
  p.analysis.segmentTable.assign(records + 1, SegmentTableEntry{});
}

SegmentTableEntry& SegmentTableAt(Program& p, int n) {
  std::vector<SegmentTableEntry>& table = p.analysis.segmentTable;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= table.size()) table.resize(n + 1);
  return table[n];
}

void SegmentLossPass(Program& p) {
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  SegmentRecord& seg = m.current;
  const SegmentRecord& prev = m.previous;
  const int record = m.recordInBuffer;
  const double sg = Gravity(seg);
  const double sgp = PumpGravity(p);
  const double toPump = PumpConditionsFactor(seg.specificGravity, m.pumpSegment.specificGravity);

  // Velocities and velocity heads of this and the previous segment of the path.
  const double v = SegmentVelocity(seg.flowGpm, seg.insideDiameter);
  const double vp = prev.flowGpm != 0 && prev.insideDiameter != 0
                        ? SegmentVelocity(prev.flowGpm, prev.insideDiameter)
                        : 0.0;
  const double hv = VelocityHead(v);
  const double vhc =
      VelocityHeadChange(hv, VelocityHead(vp), prev.specificGravity, seg.specificGravity);

  // The next segment of the path gives the exit loss, the static head and the increaser.
  PeekNextSegment(p);
  const SegmentRecord& next = m.work;
  const double entrance = EntranceLoss(record, hv);
  const double exit = record == 1 ? 0.0 : ExitLoss(next, hv);
  const double rise = DescriptionHas(seg, "E")
                          ? 0.0
                          : ElevationFeet(static_cast<double>(next.nodeElevation) -
                                          static_cast<double>(seg.nodeElevation));

  // Pipe friction first: it sets the Reynolds number the fitting losses use.
  const double f = FrictionFactor(p, seg);
  const double friction =
      FrictionLoss(p, seg, seg.flowGpm, seg.insideDiameter, f, seg.pipeLengthFt);

  ComponentLosses localComponents =
      SegmentComponentLosses(p, seg, prev.insideDiameter, next.insideDiameter, 1.0);
  ComponentLosses pumpComponents = localComponents;
  pumpComponents.valves = 0;
  pumpComponents.fittings = 0;
  for (int kind = 1; kind <= kComponentKinds; ++kind) {
    const double loss = localComponents.losses[kind] * toPump;
    pumpComponents.losses[kind] = loss;
    if (IsValveKind(kind)) pumpComponents.valves += loss;
    if (IsFittingKind(kind)) pumpComponents.fittings += loss;
  }
  a.components = a.lossMode == LossMode::kPump ? pumpComponents : localComponents;

  LossTerms local;
  local.velocity = Stored(v);
  local.velocityHead = Stored(hv);
  local.velocityHeadChange = Stored(vhc);
  local.entrance = Stored(entrance);
  local.exit = Stored(exit);
  local.staticHead = Stored(rise);
  local.pipeFriction = Stored(friction);
  local.equipment = Stored(PressureDropHead(seg.cvEqLossPsi, sg));
  local.eqptMinInlet = Stored(seg.eqptInletHead);
  local.siphon = seg.siphonHead > 0 ? Stored(seg.siphonHead) : 0.0f;
  local.balance = Stored(seg.balanceHead);

  LossTerms pump;
  pump.velocityHead = Stored(hv * toPump);
  pump.velocityHeadChange = Stored(vhc * toPump);
  pump.entrance = Stored(entrance * toPump);
  pump.exit = Stored(exit * toPump);
  pump.staticHead = Stored(rise * toPump);
  pump.pipeFriction = Stored(friction * toPump);
  pump.equipment = Stored(PressureDropHead(seg.cvEqLossPsi, sgp));
  pump.eqptMinInlet = Stored(local.eqptMinInlet * toPump);
  pump.siphon = Stored(local.siphon * toPump);
  pump.balance = Stored(local.balance * toPump);

  // Running totals of the branch, in pump conditions.
  BranchTotals& t = a.totals;
  AddTo(t.entranceExit, pump.entrance + pump.exit);
  AddTo(t.valves, a.components.valves);
  AddTo(t.fittings, a.components.fittings);
  AddTo(t.velocityHeadChange, pump.velocityHeadChange);
  AddTo(t.staticHead, pump.staticHead);
  AddTo(t.pipeFriction, pump.pipeFriction);
  AddTo(t.equipment, pump.equipment);
  AddTo(t.balance, pump.balance);
  AddTo(t.eqptMinInlet, pump.eqptMinInlet);
  AddTo(t.siphon, pump.siphon);
  // The static heads from the suction liquid level up to node 1 and from the last node to the
  // liquid level at the branch end count for the branch only.
  if (record == 1)
    AddTo(t.staticHead, PumpStatic(static_cast<double>(seg.nodeElevation) -
                                       static_cast<double>(m.branch.suctionLevelMin),
                                   toPump));
  if (DescriptionHas(seg, "/E"))
    AddTo(t.staticHead, PumpStatic(static_cast<double>(m.branch.endLevel) -
                                       static_cast<double>(seg.nodeElevation),
                                   toPump));

  const double localTotal = static_cast<double>(local.velocityHeadChange) + local.entrance +
                            local.exit + local.staticHead + local.pipeFriction + local.equipment +
                            local.eqptMinInlet + local.siphon + local.balance +
                            localComponents.valves + localComponents.fittings;
  const double pumpTotal = static_cast<double>(pump.velocityHeadChange) + pump.entrance +
                           pump.exit + pump.staticHead + pump.pipeFriction + pump.equipment +
                           pump.eqptMinInlet + pump.siphon + pump.balance + pumpComponents.valves +
                           pumpComponents.fittings;

  a.local = local;
  a.pump = pump;
  a.previousVelocity = Stored(vp);
  a.entranceExit = Stored((entrance + exit) * toPump);
  a.frictionFactor = Stored(f);
  a.totalLocal = Stored(localTotal);
  a.totalPump = Stored(pumpTotal);
  SegmentTableAt(p, record).totalLoss = a.totalLocal;
}
