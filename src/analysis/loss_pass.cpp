#include "analysis/loss_pass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/analysis_numbers.h"
#include "analysis/branch_walk.h"
#include "analysis/record_cache.h"
#include "base/numbers.h"
#include "hydraulics/component_losses.h"
#include "hydraulics/friction.h"
#include "hydraulics/single_values.h"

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

double PumpGravity(const Program& p) {
  return Gravity(p.model.pumpSegment);
}

void ClearSegmentTable(Program& p) {
  const size_t records =
      std::max<size_t>({static_cast<size_t>(std::max<int>(p.model.pump.lastSegmentNo, 0)),
                        p.analysis.cache.segments.size(), static_cast<size_t>(100)});
  p.analysis.segmentTable.assign(records + 1, SegmentTableEntry{});
}

namespace {

bool SameNeighbours(const LossPassMemo& memo, const SegmentRecord& prev, const SegmentRecord& next,
                    bool nextIsEnd) {
  return memo.previousFlow == prev.flowGpm && memo.previousDiameter == prev.insideDiameter &&
         memo.previousGravity == prev.specificGravity && memo.nextDiameter == next.insideDiameter &&
         memo.nextElevation == next.nodeElevation && memo.nextIsEnd == nextIsEnd;
}

// The terms of the segment that its own record and its neighbours give, with the side effects
// of computing them: the Reynolds number, friction gradient and zone letter, and the reducer
// and increaser coefficients left in the fitting table.
LossPassMemo NeighbourhoodTerms(Program& p, SegmentRecord& seg, const SegmentRecord& prev,
                                const SegmentRecord& next, int record, bool ownEnd,
                                bool nextIsEnd) {
  LossPassMemo t;
  t.previousFlow = prev.flowGpm;
  t.previousDiameter = prev.insideDiameter;
  t.previousGravity = prev.specificGravity;
  t.nextDiameter = next.insideDiameter;
  t.nextElevation = next.nodeElevation;
  t.nextIsEnd = nextIsEnd;

  t.velocity = SegmentVelocity(seg.flowGpm, seg.insideDiameter);
  t.previousVelocity = prev.flowGpm != 0 && prev.insideDiameter != 0
                           ? SegmentVelocity(prev.flowGpm, prev.insideDiameter)
                           : 0.0;
  t.velocityHead = VelocityHead(t.velocity);
  t.velocityHeadChange = VelocityHeadChange(t.velocityHead, VelocityHead(t.previousVelocity),
                                            prev.specificGravity, seg.specificGravity);
  t.entrance = EntranceLoss(record, t.velocityHead);
  t.exit = record != 1 && nextIsEnd ? t.velocityHead : 0.0;
  t.rise = ownEnd ? 0.0
                  : ElevationFeet(static_cast<double>(next.nodeElevation) -
                                  static_cast<double>(seg.nodeElevation));
  // Pipe friction first: it sets the Reynolds number the fitting losses use.
  t.frictionFactor = FrictionFactor(p, seg);
  t.friction =
      FrictionLoss(p, seg, seg.flowGpm, seg.insideDiameter, t.frictionFactor, seg.pipeLengthFt);
  t.reynolds = p.hydraulics.reynolds;
  t.frictionGradient = p.hydraulics.frictionGradient;
  t.moodyZone = seg.moodyZone[0];
  t.components = SegmentComponentLosses(p, seg, prev.insideDiameter, next.insideDiameter, 1.0);
  if (prev.insideDiameter > 0)
    t.reducerKInf = SingleValue(ReducerKInf(seg.insideDiameter, prev.insideDiameter));
  if (next.insideDiameter > 0)
    t.increaserKInf = SingleValue(IncreaserKInf(seg.insideDiameter, next.insideDiameter));
  return t;
}

// The terms kept from an earlier pass, with the side effects the computation would have had.
LossPassMemo& Recall(Program& p, SegmentRecord& seg, LossPassMemo& memo) {
  p.hydraulics.reynolds = memo.reynolds;
  p.hydraulics.frictionGradient = memo.frictionGradient;
  seg.moodyZone[0] = memo.moodyZone;
  if (memo.previousDiameter > 0) p.ref.fittingTable[Kind::kReducer].kInf = memo.reducerKInf;
  if (memo.nextDiameter > 0) p.ref.fittingTable[Kind::kIncreaser].kInf = memo.increaserKInf;
  return memo;
}

// The terms for the segment, kept while an analysis runs. A reducer without a previous pipe
// or an increaser without a next one uses the coefficient an earlier segment left in the
// table, so such a segment is computed every time.
LossPassMemo& SegmentTerms(Program& p, SegmentRecord& seg, const SegmentRecord& prev,
                                 const SegmentRecord& next, int record, bool ownEnd, bool nextIsEnd,
                                 LossPassMemo& scratch) {
  std::vector<LossPassMemo>* memos = PassMemos(p, record);
  if (memos != nullptr)
    for (LossPassMemo& memo : *memos)
      if (SameNeighbours(memo, prev, next, nextIsEnd)) return Recall(p, seg, memo);
  scratch = NeighbourhoodTerms(p, seg, prev, next, record, ownEnd, nextIsEnd);
  const bool reducerKnown =
      scratch.components.counts[Kind::kReducer] == 0 || prev.insideDiameter > 0;
  const bool increaserKnown =
      scratch.components.counts[Kind::kIncreaser] == 0 || next.insideDiameter > 0;
  if (memos == nullptr || !reducerKnown || !increaserKnown) return scratch;
  memos->push_back(scratch);
  return memos->back();
}

// Whether `figures` were made from the heads, the specific gravities and the loss mode the pass
// of `seg` has now.
bool SameFigureInputs(const PassFigures& figures, const SegmentRecord& seg, LossMode mode,
                      const SegmentRecord& pumpSegment) {
  return figures.made && figures.lossMode == mode &&
         Bits(figures.eqptInletHead) == Bits(seg.eqptInletHead) &&
         Bits(figures.balanceHead) == Bits(seg.balanceHead) &&
         Bits(figures.siphonHead) == Bits(seg.siphonHead) &&
         Bits(figures.cvEqLossPsi) == Bits(seg.cvEqLossPsi) &&
         Bits(figures.gravity) == Bits(seg.specificGravity) &&
         Bits(figures.pumpGravity) == Bits(pumpSegment.specificGravity);
}

// Running totals of the branch, in pump conditions.
void AddToTotals(BranchTotals& totals, const LossTerms& pump, const ComponentLosses& components) {
  AddTo(totals.entranceExit, pump.entrance + pump.exit);
  AddTo(totals.valves, components.valves);
  AddTo(totals.fittings, components.fittings);
  AddTo(totals.velocityHeadChange, pump.velocityHeadChange);
  AddTo(totals.staticHead, pump.staticHead);
  AddTo(totals.pipeFriction, pump.pipeFriction);
  AddTo(totals.equipment, pump.equipment);
  AddTo(totals.balance, pump.balance);
  AddTo(totals.eqptMinInlet, pump.eqptMinInlet);
  AddTo(totals.siphon, pump.siphon);
}

// The static heads from the suction liquid level up to node 1 and from the last node to the
// liquid level at the branch end count for the branch only.
void AddBranchStaticHeads(Program& p, const SegmentRecord& seg, int record,
                          const DescriptionFlags& flags, double toPump) {
  BranchTotals& totals = p.analysis.totals;
  const BranchRecord& branch = p.model.branch;
  if (record == 1)
    AddTo(totals.staticHead, PumpStatic(static_cast<double>(seg.nodeElevation) -
                                            static_cast<double>(branch.suctionLevelMin),
                                        toPump));
  if (flags.slashE)
    AddTo(totals.staticHead, PumpStatic(static_cast<double>(branch.endLevel) -
                                            static_cast<double>(seg.nodeElevation),
                                        toPump));
}

// The component losses of a segment in the conditions of the pass (`pumpMode`: converted by
// `toPump` to feet of pump fluid).
void LossesInMode(ComponentLosses& components, const ComponentLosses& localComponents,
                  bool pumpMode, double toPump) {
  components.counts = localComponents.counts;
  for (int kind = 1; kind <= kComponentKinds; ++kind)
    components.losses[kind] = localComponents.losses[kind] * (pumpMode ? toPump : 1.0);
  components.valves = pumpMode ? localComponents.valves * toPump : localComponents.valves;
  components.fittings = pumpMode ? localComponents.fittings * toPump : localComponents.fittings;
}

// The figures of the pass of `seg` from its terms `t`, worked out; the component losses in the
// loss mode go to p.analysis.components and the running totals take the pass's terms, in the
// order the pass has always made them.
void MakeFigures(Program& p, const LossPassMemo& t, const SegmentRecord& seg, double toPump,
                 double sg, double sgp, PassFigures& figures) {
  AnalysisResults& a = p.analysis;
  // The component losses in the conditions of the pass; their pump-condition totals either way.
  const ComponentLosses& localComponents = t.components;
  ComponentLosses& components = a.components;
  LossesInMode(components, localComponents, a.lossMode == LossMode::kPump, toPump);
  const double pumpValves = localComponents.valves * toPump;
  const double pumpFittings = localComponents.fittings * toPump;
  const double v = t.velocity, vp = t.previousVelocity, hv = t.velocityHead;
  const double vhc = t.velocityHeadChange, entrance = t.entrance, exit = t.exit;
  const double rise = t.rise, f = t.frictionFactor, friction = t.friction;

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

  AddToTotals(a.totals, pump, components);

  // The valves and fittings enter each total in that total's own conditions: the local total
  // takes them in feet of the segment's fluid, the pump total in feet of pump fluid, whatever
  // the loss mode. (Converting the mode's values by SGp / SG would count the conversion twice
  // for a pass in local conditions.)
  const double localTotal = static_cast<double>(local.velocityHeadChange) + local.entrance +
                            local.exit + local.staticHead + local.pipeFriction + local.equipment +
                            local.eqptMinInlet + local.siphon + local.balance +
                            localComponents.valves + localComponents.fittings;
  const double pumpTotal = static_cast<double>(pump.velocityHeadChange) + pump.entrance +
                           pump.exit + pump.staticHead + pump.pipeFriction + pump.equipment +
                           pump.eqptMinInlet + pump.siphon + pump.balance + pumpValves +
                           pumpFittings;

  PassFigures made;
  made.previousVelocity = Stored(vp);
  made.entranceExit = Stored((entrance + exit) * toPump);
  made.frictionFactor = Stored(f);
  made.totalLocal = Stored(localTotal);
  made.totalPump = Stored(pumpTotal);
  made.made = true;
  made.lossMode = a.lossMode;
  made.eqptInletHead = seg.eqptInletHead;
  made.balanceHead = seg.balanceHead;
  made.siphonHead = seg.siphonHead;
  made.cvEqLossPsi = seg.cvEqLossPsi;
  made.gravity = seg.specificGravity;
  made.pumpGravity = p.model.pumpSegment.specificGravity;
  made.local = local;
  made.pump = pump;
  figures = made;
}

// The index of the local component losses `components` of a pass of segment `record` in the
// list the passes are made with, added when not there: passes with the same kept terms (entry
// `memo` of the record's memos) share one; -1 while no list is kept.
int ListedLocalComponents(Program& p, int record, int memo, const ComponentLosses& components) {
  AnalysisResults& a = p.analysis;
  if (a.localComponents == nullptr) return -1;
  std::vector<ComponentLosses>& list = *a.localComponents;
  std::vector<LossPassMemo>* memos = PassMemos(p, record);
  if (memo < 0 || memos == nullptr || static_cast<size_t>(memo) >= memos->size()) {
    list.push_back(components);
    return static_cast<int>(list.size()) - 1;
  }
  LossPassMemo& t = (*memos)[static_cast<size_t>(memo)];
  if (t.localList != a.cache.localList || t.localIndex < 0) {
    list.push_back(components);
    t.localList = a.cache.localList;
    t.localIndex = static_cast<int>(list.size()) - 1;
  }
  return t.localIndex;
}

// The pass the last SegmentLossPass left, into `s` (its local component losses left as they are).
void FillSegmentPass(const Program& p, SegmentPass& s) {
  const AnalysisResults& a = p.analysis;
  s.branch = p.model.currentBranch;
  s.record = p.model.recordInBuffer;
  s.local = a.local;
  s.pump = a.pump;
  s.components = a.components;
  s.previousVelocity = a.previousVelocity;
  s.entranceExit = a.entranceExit;
  s.frictionFactor = a.frictionFactor;
  s.totalLocal = a.totalLocal;
  s.totalPump = a.totalPump;
  s.reynolds = p.hydraulics.reynolds;
  s.frictionGradient = p.hydraulics.frictionGradient;
  s.moodyZone = p.model.current.moodyZone[0];
}

}  // namespace

void SegmentLossPass(Program& p) {
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  SegmentRecord& seg = m.current;
  const SegmentRecord& prev = m.previous;
  const int record = m.recordInBuffer;
  const double sg = Gravity(seg);
  const double sgp = PumpGravity(p);
  const double toPump = PumpConditionsFactor(seg.specificGravity, m.pumpSegment.specificGravity);
  const DescriptionFlags flags = SegmentFlags(p, record, seg);

  // The next segment of the path gives the exit loss, the static head and the increaser.
  PeekNextSegment(p);
  const SegmentRecord& next = m.work;
  const bool nextIsEnd = SegmentFlags(p, a.peekedRecord, next).endItem;
  LossPassMemo& scratch = a.cache.scratch;  // filled only when the terms are computed
  LossPassMemo& t = SegmentTerms(p, seg, prev, next, record, flags.e, nextIsEnd, scratch);
  const bool kept = &t != &scratch;
  a.cache.lastPassMemo = kept ? static_cast<int>(&t - PassMemos(p, record)->data()) : -1;
  PassFigures& figures = t.figures;
  const bool known = kept && SameFigureInputs(figures, seg, a.lossMode, m.pumpSegment);
  if (known) {
    LossesInMode(a.components, t.components, a.lossMode == LossMode::kPump, toPump);
    AddToTotals(a.totals, figures.pump, a.components);
  } else {
    MakeFigures(p, t, seg, toPump, sg, sgp, figures);
  }
  AddBranchStaticHeads(p, seg, record, flags, toPump);

  a.local = figures.local;
  a.pump = figures.pump;
  a.previousVelocity = figures.previousVelocity;
  a.entranceExit = figures.entranceExit;
  a.frictionFactor = figures.frictionFactor;
  a.totalLocal = figures.totalLocal;
  a.totalPump = figures.totalPump;
  SegmentTableAt(p, record).totalLoss = a.totalLocal;
  if (a.passes != nullptr) {
    SegmentPass& pass = a.passes->emplace_back();
    FillSegmentPass(p, pass);
    pass.localComponents =
        ListedLocalComponents(p, record, a.cache.lastPassMemo, t.components);
  }
}

bool PassFromMemo(Program& p, int record, int memo, SegmentPass& pass) {
  const std::vector<LossPassMemo>* memos = PassMemos(p, record);
  if (memos == nullptr || memo < 0 || static_cast<size_t>(memo) >= memos->size()) return false;
  const LossPassMemo& t = (*memos)[static_cast<size_t>(memo)];
  const SegmentRecord& seg = p.analysis.cache.segments[static_cast<size_t>(record)];
  const PassFigures& figures = t.figures;
  if (!SameFigureInputs(figures, seg, p.analysis.lossMode, p.model.pumpSegment)) return false;
  const double toPump =
      PumpConditionsFactor(seg.specificGravity, p.model.pumpSegment.specificGravity);
  pass.branch = p.model.currentBranch;
  pass.record = record;
  pass.local = figures.local;
  pass.pump = figures.pump;
  LossesInMode(pass.components, t.components, p.analysis.lossMode == LossMode::kPump, toPump);
  pass.localComponents = ListedLocalComponents(p, record, memo, t.components);
  pass.previousVelocity = figures.previousVelocity;
  pass.entranceExit = figures.entranceExit;
  pass.frictionFactor = figures.frictionFactor;
  pass.totalLocal = figures.totalLocal;
  pass.totalPump = figures.totalPump;
  pass.reynolds = t.reynolds;
  pass.frictionGradient = t.frictionGradient;
  pass.moodyZone = t.moodyZone;
  return true;
}

SegmentPass LastSegmentPass(const Program& p) {
  SegmentPass s;
  FillSegmentPass(p, s);
  return s;
}

void LeaveSegmentPass(Program& p, const SegmentPass& pass,
                      std::span<const ComponentLosses> localComponents) {
  AnalysisResults& a = p.analysis;
  a.local = pass.local;
  a.pump = pass.pump;
  if (a.lossMode == LossMode::kPump) {
    a.components = pass.components;
  } else if (pass.localComponents >= 0 &&
             static_cast<size_t>(pass.localComponents) < localComponents.size()) {
    a.components = localComponents[static_cast<size_t>(pass.localComponents)];
  } else {
    a.components = ComponentLosses{};
  }
  a.previousVelocity = pass.previousVelocity;
  a.entranceExit = pass.entranceExit;
  a.frictionFactor = pass.frictionFactor;
  a.totalLocal = pass.totalLocal;
  a.totalPump = pass.totalPump;
  p.hydraulics.reynolds = pass.reynolds;
  p.hydraulics.frictionGradient = pass.frictionGradient;
}

void RecallSegmentPass(Program& p, size_t& position) {
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  const std::span<const SegmentPass> passes =
      a.view.filled ? a.view.branchPasses.Passes() : std::span<const SegmentPass>{};
  size_t at = position;
  while (at < passes.size() &&
         !(passes[at].branch == m.currentBranch && passes[at].record == m.recordInBuffer))
    ++at;
  if (!a.view.filled || at == passes.size()) {
    SegmentLossPass(p);
    return;
  }
  position = at + 1;
  LeaveSegmentPass(p, passes[at], a.view.branchPasses.LocalComponents());
  m.current.moodyZone[0] = passes[at].moodyZone;
}
