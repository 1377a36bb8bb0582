#include "analysis/balancing.h"

#include <algorithm>
#include <cstdint>

#include "analysis/analysis_numbers.h"
#include "analysis/branch_walk.h"
#include "analysis/loss_pass.h"
#include "analysis/record_cache.h"
#include "base/numbers.h"
#include "hydraulics/component_losses.h"

namespace {

constexpr double kPsiToFeet = 2.31;
constexpr double kAtmospherePsia = 14.696;

int LastBranch(const Program& p) {
  return std::clamp(p.model.branchCount, 1, kMaxBranches);
}

float& BranchHeadAt(Program& p, int b) {
  std::vector<float>& table = p.analysis.branchHeads;
  if (static_cast<size_t>(b) >= table.size()) table.resize(b + 1, 0.0f);
  return table[b];
}

// The description flags of the segment in the current buffer.
DescriptionFlags Current(Program& p) {
  return SegmentFlags(p, p.model.recordInBuffer, p.model.current);
}

// The description flags of segment record n, read as ReadAnalysisSegment reads it: from the
// copy's flags when it holds the record.
DescriptionFlags HeldSegmentFlags(Program& p, int n) {
  const RecordCache& c = p.analysis.cache;
  if (c.active && n > 0 && static_cast<size_t>(n) < c.flags.size() && c.segmentLoaded[n] &&
      c.segments[static_cast<size_t>(n)].description[0] == '/')
    return c.flags[static_cast<size_t>(n)];
  SegmentRecord seg;
  ReadAnalysisSegment(p, n, seg);
  return SegmentFlags(p, n, seg);
}

// Makes branch b current and starts a walk of it with its record in the branch buffer;
// false when the branch takes no part in the analysis.
bool StartAnalysedBranch(Program& p, int b) {
  BranchRecord branch;
  ReadAnalysisBranch(p, b, branch);
  if (!IsAnalysedBranch(branch)) return false;
  p.model.currentBranch = b;
  StartBranchWalk(p);
  p.model.branch = branch;
  return true;
}

// The record numbers of the current branch from its first segment to its end-of-branch
// segment, walked from the start of the path.
std::vector<int> BranchSegments(Program& p) {
  std::vector<int> records;
  if (WalkPathToBranchEnd(p, records)) return records;
  WalkToBranchEnd(p, WalkPass::kNone, [&](int n) {
    records.push_back(n);
    return true;
  });
  return records;
}

bool SameBranchRecord(const BranchRecord& a, const BranchRecord& b) {
  return Bits(a.suctionPressurePsig) == Bits(b.suctionPressurePsig) &&
         a.suctionLevelMax == b.suctionLevelMax && a.suctionLevelMin == b.suctionLevelMin &&
         Bits(a.endPressurePsig) == Bits(b.endPressurePsig) && a.endLevel == b.endLevel &&
         a.complete == b.complete;
}

// The slot of the current branch's walk memo; null while the record copy is off, work is not
// kept, or the path is not a plain list of numbers.
BranchWalkMemo* WalkMemoSlot(Program& p) {
  AnalysisResults& a = p.analysis;
  const int b = p.model.currentBranch;
  if (!a.cache.active || !a.reuseWork || b < 1 ||
      WalkedPathNumbers(p) == nullptr)
    return nullptr;
  std::vector<BranchWalkMemo>& walks = a.cache.walks;
  if (static_cast<size_t>(b) >= walks.size()) walks.resize(static_cast<size_t>(b) + 1);
  return &walks[static_cast<size_t>(b)];
}

// Whether memo `w` was made under the loss mode, fitting table and pump of the walk now
// starting (its branch record aside).
bool SameWalkStart(const Program& p, const BranchWalkMemo& w) {
  const SystemModel& m = p.model;
  const std::array<FittingEntry, 22>& fittings = p.ref.fittingTable;
  return w.lossMode == p.analysis.lossMode &&
         Bits(w.reducerKInf) == Bits(fittings[Kind::kReducer].kInf) &&
         Bits(w.increaserKInf) == Bits(fittings[Kind::kIncreaser].kInf) &&
         Bits(w.pumpGravity) == Bits(m.pumpSegment.specificGravity) &&
         Bits(w.pumpVapourPressure) == Bits(m.pumpSegment.vaporPressurePsia);
}

// The same, and under the same branch record.
bool SameWalkInputs(const Program& p, const BranchWalkMemo& w) {
  return w.made && SameBranchRecord(w.branch, p.model.branch) && SameWalkStart(p, w);
}

// The position on the current branch's path of the first segment changed since memo `w` was
// made; the path's length when none has.
size_t FirstChangedOnPath(Program& p, const BranchWalkMemo& w) {
  const std::vector<uint64_t>& changed = p.analysis.cache.segmentChanged;
  const std::vector<int>& numbers = *WalkedPathNumbers(p);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n < 0 || static_cast<size_t>(n) >= changed.size() ||
        changed[static_cast<size_t>(n)] > w.changes)
      return i;
  }
  return numbers.size();
}

// The memo of the current branch's walk (after StartAnalysedBranch) when it still holds: made
// under the same inputs, with no record of the path changed since. Null otherwise.
const BranchWalkMemo* KnownBranchWalk(Program& p) {
  const BranchWalkMemo* w = WalkMemoSlot(p);
  if (w == nullptr || !SameWalkInputs(p, *w)) return nullptr;
  return FirstChangedOnPath(p, *w) == WalkedPathNumbers(p)->size() ? w : nullptr;
}

// Adds the loss passes of the forward walk kept in `w` to the list being made, as the walk
// would make them now; false, adding none, when the figures of one of them are not kept.
bool AddKnownPasses(Program& p, const BranchWalkMemo& w) {
  std::vector<SegmentPass>& passes = *p.analysis.passes;
  const size_t before = passes.size();
  for (size_t i = 0; i < w.steps.size(); ++i) {
    if (!PassFromMemo(p, w.records[i], w.steps[i].memo, passes.emplace_back())) {
      passes.resize(before);
      return false;
    }
  }
  return true;
}

// How many steps of the forward walk kept in `w` the walk now starting makes alike: those
// before the first changed segment, less the one before it (whose pass reads it as its next
// segment), and never the last one. 0 when the memo does not hold, and while the loss passes
// are being listed.
size_t KeptForwardSteps(Program& p, const BranchWalkMemo& w) {
  if (p.analysis.passes != nullptr || !SameWalkInputs(p, w) || w.steps.empty()) return 0;
  const size_t changed = FirstChangedOnPath(p, w);
  const size_t kept = std::min(changed == 0 ? 0 : changed - 1, w.steps.size() - 1);
  const std::vector<int>& numbers = *WalkedPathNumbers(p);
  for (size_t i = 0; i < kept; ++i)
    if (i >= numbers.size() || numbers[i] != w.records[i]) return 0;
  return kept;
}

// The walk of the nearest earlier branch with a memo, and how many of its first steps the walk
// of the current branch (b, just started) makes alike: a branch that leaves the path of another
// walks the segments they share as the other did, when the walks start alike (the loss mode,
// the fitting table, the pump, the suction conditions of the branch records) and none of those
// segments has changed since. As with a branch's own memo, the step before the first segment
// that differs is made again (its pass reads that segment as its next), and so are the end
// segment of a branch ("/E", whose static head is its branch's) and every step while the loss
// passes are being listed. 0, with no walk, when none is taken.
size_t StepsFromEarlierBranch(Program& p, int b, const BranchWalkMemo*& from) {
  from = nullptr;
  AnalysisResults& a = p.analysis;
  if (a.passes != nullptr) return 0;
  const std::vector<BranchWalkMemo>& walks = a.cache.walks;
  const BranchWalkMemo* w = nullptr;
  for (int c = std::min<int>(b, static_cast<int>(walks.size())) - 1; c >= 1 && w == nullptr; --c)
    if (walks[static_cast<size_t>(c)].made) w = &walks[static_cast<size_t>(c)];
  if (w == nullptr || w->steps.empty()) return 0;
  const BranchRecord& branch = p.model.branch;
  if (!SameWalkStart(p, *w) || Bits(w->branch.suctionPressurePsig) != Bits(branch.suctionPressurePsig) ||
      w->branch.suctionLevelMin != branch.suctionLevelMin ||
      w->branch.suctionLevelMax != branch.suctionLevelMax)
    return 0;
  const std::vector<int>& numbers = *WalkedPathNumbers(p);
  const RecordCache& c = a.cache;
  const size_t most = std::min(numbers.size(), w->records.size());
  size_t same = 0;
  while (same < most && numbers[same] == w->records[same]) {
    const auto n = static_cast<size_t>(numbers[same]);
    if (n >= c.segmentChanged.size() || c.segmentChanged[n] > w->changes || c.flags[n].slashE)
      break;
    ++same;
  }
  const size_t kept = std::min(same == 0 ? 0 : same - 1, w->steps.size() - 1);
  if (kept > 0) from = w;
  return kept;
}

// Leaves what a forward walk had left after step `s`: the branch totals, the fitting table
// and, with `pumpFigures`, the NPSH figures when the pump segment had been passed.
void LeaveStepState(Program& p, const ForwardStep& s, bool pumpFigures) {
  p.analysis.totals = s.totals;
  p.ref.fittingTable[Kind::kReducer].kInf = s.reducerKInf;
  p.ref.fittingTable[Kind::kIncreaser].kInf = s.increaserKInf;
  if (pumpFigures && s.pumpPassed) {
    p.analysis.npshAvailable = s.npshAvailable;
    p.analysis.maxPumpInletPsig = s.maxPumpInletPsig;
  }
}

// Leaves what the first steps of a forward walk, those kept in `w`, left: the SegmentTable
// entries, the totals, the fitting table, the pump's figures, the previous-segment buffer and
// the path cursors. Returns the running deficit.
double ResumeForwardWalk(Program& p, const BranchWalkMemo& w) {
  SystemModel& m = p.model;
  for (size_t i = 0; i < w.steps.size(); ++i) SegmentTableAt(p, w.records[i]) = w.steps[i].entry;
  const ForwardStep& last = w.steps.back();
  LeaveStepState(p, last, true);
  ReadAnalysisSegment(p, w.records.back(), m.current);
  m.current.moodyZone[0] = last.moodyZone;
  m.previous = m.current;
  ResumeBranchWalkAfter(p, w.steps.size() - 1);
  return last.deficit;
}

// Leaves what the forward walk of a known branch left: the total losses of its segments in the
// SegmentTable, the branch totals and the fitting table.
void ReplayForwardWalk(Program& p, const BranchWalkMemo& w) {
  for (size_t i = 0; i < w.records.size(); ++i)
    SegmentTableAt(p, w.records[i]).totalLoss = w.entries[i].totalLoss;
  LeaveStepState(p, w.after, false);
}

// Clears the heads of the last balancing (the siphon heads only outside a siphon restart).
void ResetAnalysisFields(Program& p) {
  // A segment that several branches pass is cleared at the first of them: the later ones would
  // find nothing to clear.
  std::vector<char> seen;
  for (int b = 1; b <= LastBranch(p); ++b) {
    if (!StartAnalysedBranch(p, b)) continue;
    for (int n : BranchSegments(p)) {
      if (n >= 0) {
        if (static_cast<size_t>(n) >= seen.size()) seen.resize(static_cast<size_t>(n) + 1, 0);
        if (seen[static_cast<size_t>(n)]) continue;
        seen[static_cast<size_t>(n)] = 1;
      }
      SegmentRecord seg;
      ReadAnalysisSegment(p, n, seg);
      const bool clearSiphon = !p.analysis.siphonMode && seg.siphonHead != 0;
      if (seg.eqptInletHead == 0 && seg.balanceHead == 0 && !clearSiphon) continue;
      seg.eqptInletHead = 0;
      seg.balanceHead = 0;
      if (clearSiphon) seg.siphonHead = 0;
      WriteAnalysisSegment(p, n, seg);
    }
  }
}

// The gauge pressure head at the downstream end of segment n as the last BranchHeads left it:
// stored as a deficit (its negative) before the pump.
double GaugeHead(Program& p, int n, bool beforePump) {
  const double head = SegmentTableAt(p, n).pressureHead;
  return beforePump ? -head : head;
}

// Equipment on the sizing branch that needs a minimum inlet pressure gets it by a head added
// in the segment after it.
void EquipmentMinimumInlet(Program& p) {
  AnalysisResults& a = p.analysis;
  for (int b = 1; b <= LastBranch(p); ++b) {
    BranchRecord branch;
    ReadAnalysisBranch(p, b, branch);
    if (!IsAnalysedBranch(branch)) continue;
    BranchHeads(p, b);
    if (b != a.sizingBranch) continue;
    StartAnalysedBranch(p, b);
    const std::vector<int> records = BranchSegments(p);
    size_t pumpAt = records.size();
    for (size_t i = 0; i < records.size(); ++i) {
      SegmentRecord seg;
      ReadAnalysisSegment(p, records[i], seg);
      if (SegmentFlags(p, records[i], seg).m) {
        pumpAt = i;
        break;
      }
    }
    for (size_t i = pumpAt + 1; i < records.size(); ++i) {
      SegmentRecord equipment;
      ReadAnalysisSegment(p, records[i - 1], equipment);
      if (!(equipment.eqptMinInletPsig > 0)) continue;
      SegmentRecord seg;
      ReadAnalysisSegment(p, records[i], seg);
      const double inletHead =
          i >= 2 ? GaugeHead(p, records[i - 2], i - 2 < pumpAt) : 0.0;  // at the inlet
      const double sgEquipment = Gravity(equipment);
      double add = (equipment.eqptMinInletPsig * kPsiToFeet / sgEquipment - inletHead) *
                   sgEquipment / Gravity(seg);
      if (add < 0) add = 0;
      seg.eqptInletHead = Stored(add);
      WriteAnalysisSegment(p, records[i], seg);
    }
  }
}

// Looks for a discharge-side node whose pressure would fall below 1.1 times the vapour pressure
// and adds the missing head in the segment downstream of it. True when a correction was made,
// so that the balancing starts again.
bool ProtectSiphons(Program& p) {
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  if (a.siphonRestarts >= kMaxSiphonRestarts) return false;
  for (int b = 1; b <= LastBranch(p); ++b) {
    BranchRecord branch;
    ReadAnalysisBranch(p, b, branch);
    if (!IsAnalysedBranch(branch)) continue;
    BranchHeads(p, b);
    StartAnalysedBranch(p, b);
    const std::vector<int> records = BranchSegments(p);
    int downstream = 0;    // the segment handled before the one now current
    double deficit = 0;    // found at the segment `short` ...
    int shortSegment = 0;  // ... whose downstream end is below its minimum
    int correctAt = 0;     // ... to be made up in this segment
    // One segment of the walk back from the end-of-branch segment, k in `current`: false when
    // the walk ends there (at the pump, or with the correction made, `corrected`).
    bool corrected = false;
    auto visit = [&](int k, const SegmentRecord& current) {
      if (shortSegment != 0) {
        SegmentRecord low;
        ReadAnalysisSegment(p, shortSegment, low);
        SegmentRecord seg;
        ReadAnalysisSegment(p, correctAt, seg);
        // The deficit is in feet of the short segment's fluid; the head that makes it up is
        // added to what the segment downstream already carries.
        seg.siphonHead =
            Stored(std::max<double>(seg.siphonHead, 0.0) + deficit * Gravity(low) / Gravity(seg));
        WriteAnalysisSegment(p, correctAt, seg);
        a.siphonMode = true;
        ++a.siphonRestarts;
        corrected = true;
        return false;
      }
      const double minimum =
          (1.1 * current.vaporPressurePsia * kPsiToFeet - kAtmospherePsia * kPsiToFeet) /
          Gravity(current);
      const double head = SegmentTableAt(p, k).pressureHead;
      if (!(head > minimum) && minimum - head >= kSiphonTolerance) {
        deficit = minimum - head;
        shortSegment = k;
        correctAt = downstream;
      }
      if (SegmentFlags(p, k, current).m) return false;  // no correction upstream of the pump
      downstream = k;
      return true;
    };
    if (WalkedPathNumbers(p) != nullptr) {
      // The walk back reads the segments just walked, last first: taken from the copy.
      const RecordCache& c = a.cache;
      if (records.empty() || c.flags[static_cast<size_t>(records.back())].m) continue;
      downstream = records.back();
      for (size_t i = records.size() - 1; i-- > 0;)
        if (!visit(records[i], c.segments[static_cast<size_t>(records[i])])) break;
    } else {
      m.forcedStep = -1;
      if (!StepBranchWalk(p, -1, m.current)) continue;  // the end-of-branch segment
      if (Current(p).m) continue;
      downstream = m.recordInBuffer;
      while (StepBranchWalk(p, -1, m.current))
        if (!visit(m.recordInBuffer, m.current)) break;
    }
    if (corrected) return true;
  }
  return false;
}

}  // namespace

void ReportAnalysisStage(Program& p, AnalysisStage stage) {
  if (p.analysis.progress != nullptr && *p.analysis.progress) (*p.analysis.progress)(stage);
}

bool IsAnalysedBranch(const BranchRecord& branch) {
  return branch.complete == -1;
}

namespace {

// Branch b's head at the pump; the branch that needs the most head sizes the pump.
void TakeBranchHead(Program& p, int b, double head) {
  AnalysisResults& a = p.analysis;
  BranchHeadAt(p, b) = Stored(head);

  // The branch that needs the most head sizes the pump; ties keep the branch that sized it in
  // the pass before (a balanced branch reaches the sizing head exactly), else the branch found
  // first. Compared as the stored hundredths, so that equal heads tie.
  const float rounded = Stored(RoundHundredths(head));
  const float sizing = a.sizingBranch == 0 ? 0.0f : a.sizingHead;
  const bool keepsTie = rounded == sizing && rounded > 0 && b == a.lastSizingBranch;
  if (rounded > sizing || keepsTie) {
    a.sizingBranch = b;
    a.sizingHead = rounded;
  }
}

// The pressure heads of a known branch as its walk left them.
void ReplayBranchHeads(Program& p, int b, const BranchWalkMemo& w) {
  // The entries as the walk left them (their total losses those of the forward walk).
  for (size_t i = 0; i < w.records.size(); ++i) SegmentTableAt(p, w.records[i]) = w.entries[i];
  LeaveStepState(p, w.after, true);
  if (w.headFound) TakeBranchHead(p, b, w.head);
}

}  // namespace

void BranchHeads(Program& p, int b) {
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  if (!StartAnalysedBranch(p, b)) return;
  if (const BranchWalkMemo* known = KnownBranchWalk(p);
      known != nullptr && (a.passes == nullptr || AddKnownPasses(p, *known))) {
    ReplayBranchHeads(p, b, *known);
    return;
  }
  BranchWalkMemo* memo = WalkMemoSlot(p);
  // Forward: the deficit at every segment end, losses so far less the suction head available.
  double deficit = 0;
  if (memo != nullptr) {
    BranchWalkMemo fresh;
    fresh.branch = m.branch;
    fresh.lossMode = a.lossMode;
    fresh.reducerKInf = p.ref.fittingTable[Kind::kReducer].kInf;
    fresh.increaserKInf = p.ref.fittingTable[Kind::kIncreaser].kInf;
    fresh.pumpGravity = m.pumpSegment.specificGravity;
    fresh.pumpVapourPressure = m.pumpSegment.vaporPressurePsia;
    // The kept steps stay where they are; the rest of the memo is made afresh.
    size_t kept = KeptForwardSteps(p, *memo);
    const BranchWalkMemo* earlier = nullptr;
    const size_t shared = StepsFromEarlierBranch(p, b, earlier);
    const size_t steps = WalkedPathNumbers(p)->size();
    fresh.records = std::move(memo->records);
    fresh.steps = std::move(memo->steps);
    fresh.entries = std::move(memo->entries);
    if (shared > kept) {
      kept = shared;
      fresh.records.assign(earlier->records.begin(), earlier->records.begin() + kept);
      fresh.steps.assign(earlier->steps.begin(), earlier->steps.begin() + kept);
    }
    fresh.records.resize(kept);
    fresh.steps.resize(kept);
    fresh.entries.clear();
    fresh.records.reserve(steps);
    fresh.steps.reserve(steps);
    fresh.entries.reserve(steps);
    *memo = std::move(fresh);
    if (kept > 0) deficit = ResumeForwardWalk(p, *memo);
  }
  // Fills in and keeps the memo once the walk has ended.
  auto remember = [&](bool headFound, double head) {
    if (memo == nullptr) return;
    memo->headFound = headFound;
    memo->head = head;
    for (int n : memo->records) memo->entries.push_back(SegmentTableAt(p, n));
    memo->changes = a.cache.changes;
    memo->made = true;
  };
  const BranchRecord& branch = m.branch;
  const double sgp = PumpGravity(p);

  WalkToBranchEnd(p, WalkPass::kLoss, [&](int n) {
    const double sg = Gravity(m.current);
    double suctionHead = 0;
    if (n == 1)
      suctionHead = ElevationFeet(static_cast<double>(branch.suctionLevelMin) -
                                  static_cast<double>(m.current.nodeElevation)) +
                    branch.suctionPressurePsig * kPsiToFeet / sg;
    const double before = n == 1 ? -suctionHead : deficit;
    deficit =
        n == 1 ? a.totalLocal - suctionHead : deficit * Gravity(m.previous) / sg + a.totalLocal;
    SegmentTableAt(p, n).pressureHead = Stored(deficit);
    if (Current(p).slashM) {
      const SegmentRecord& pumpSegment = m.pumpSegment;
      a.npshAvailable =
          Stored((kAtmospherePsia - pumpSegment.vaporPressurePsia) * kPsiToFeet / sgp - before);
      a.maxPumpInletPsig = Stored(branch.suctionPressurePsig +
                                  ElevationFeet(static_cast<double>(branch.suctionLevelMax) -
                                                static_cast<double>(m.current.nodeElevation)) *
                                      sgp / kPsiToFeet);
    }
    if (memo != nullptr) {
      ForwardStep step;
      step.entry = SegmentTableAt(p, n);
      step.totals = a.totals;
      step.deficit = deficit;
      step.reducerKInf = p.ref.fittingTable[Kind::kReducer].kInf;
      step.increaserKInf = p.ref.fittingTable[Kind::kIncreaser].kInf;
      step.pumpPassed = Current(p).slashM || (!memo->steps.empty() && memo->steps.back().pumpPassed);
      step.npshAvailable = a.npshAvailable;
      step.maxPumpInletPsig = a.maxPumpInletPsig;
      step.moodyZone = m.current.moodyZone[0];
      step.memo = a.cache.lastPassMemo;
      memo->records.push_back(n);
      memo->steps.push_back(step);
    }
    return true;
  });
  if (memo != nullptr) {
    if (!memo->steps.empty()) {
      memo->after = memo->steps.back();
    } else {
      memo->after.totals = a.totals;
      memo->after.reducerKInf = p.ref.fittingTable[Kind::kReducer].kInf;
      memo->after.increaserKInf = p.ref.fittingTable[Kind::kIncreaser].kInf;
    }
  }

  // Backward from the branch end to the pump: the gauge head each segment end requires.
  if (memo != nullptr) {
    // The walk back reads the segments walked forward, last first: taken from the copy.
    const std::vector<int>& walked = memo->records;
    if (walked.empty()) {
      remember(false, 0);
      return;
    }
    const RecordCache& c = a.cache;
    size_t i = walked.size() - 1;
    const SegmentRecord* seg = &c.segments[static_cast<size_t>(walked[i])];
    double head = branch.endPressurePsig * kPsiToFeet / Gravity(*seg) +
                  ElevationFeet(static_cast<double>(branch.endLevel) -
                                static_cast<double>(seg->nodeElevation));
    // Every record walked is one the copy holds, and the table has an entry for each.
    SegmentTableAt(p, static_cast<int>(c.segments.size()) - 1);
    SegmentTableEntry* table = a.segmentTable.data();
    table[walked[i]].pressureHead = Stored(head);
    double gravity = Gravity(*seg);
    while (!c.flags[static_cast<size_t>(walked[i])].m) {
      const double total = head + table[walked[i]].totalLoss;
      if (i == 0) break;
      seg = &c.segments[static_cast<size_t>(walked[--i])];
      const double upstreamGravity = Gravity(*seg);
      // The head in feet of the upstream segment's liquid; between two segments of gravity 1
      // the conversion (x 1 / 1) leaves it exactly as it is.
      head = gravity == 1.0 && upstreamGravity == 1.0 ? total
                                                      : total * gravity / upstreamGravity;
      gravity = upstreamGravity;
      table[walked[i]].pressureHead = Stored(head);
    }
    TakeBranchHead(p, b, head);
    remember(true, head);
    return;
  }
  m.forcedStep = -1;
  if (!StepBranchWalk(p, -1, m.current)) {
    remember(false, 0);
    return;
  }
  double head = branch.endPressurePsig * kPsiToFeet / Gravity(m.current) +
                ElevationFeet(static_cast<double>(branch.endLevel) -
                              static_cast<double>(m.current.nodeElevation));
  SegmentTableAt(p, m.recordInBuffer).pressureHead = Stored(head);
  while (!Current(p).m) {
    const double upstream =
        (head + SegmentTableAt(p, m.recordInBuffer).totalLoss) * Gravity(m.current);
    if (!StepBranchWalk(p, -1, m.current)) break;
    head = upstream / Gravity(m.current);
    SegmentTableAt(p, m.recordInBuffer).pressureHead = Stored(head);
  }
  TakeBranchHead(p, b, head);
  remember(true, head);
}

bool FirstPassesOfKnownWalks(Program& p, const std::array<FittingEntry, 22>& fittingsBefore,
                             std::vector<SegmentPass>& passes, std::vector<char>& beforePump) {
  const RecordCache& c = p.analysis.cache;
  p.ref.fittingTable = fittingsBefore;
  FirstPassLister lister(c.segments);
  passes.reserve(c.segments.size());  // at most one a record
  beforePump.reserve(c.segments.size());
  for (int b = 1; b <= LastBranch(p); ++b) {
    if (!StartAnalysedBranch(p, b)) continue;
    const BranchWalkMemo* w = KnownBranchWalk(p);
    if (w == nullptr) return false;
    lister.StartBranch();
    for (size_t i = 0; i < w->records.size(); ++i) {
      bool before = false;
      if (!lister.Take(w->records[i], before)) continue;
      SegmentPass& pass = passes.emplace_back();
      if (!PassFromMemo(p, w->records[i], w->steps[i].memo, pass)) return false;
      pass.localComponents = -1;
      beforePump.push_back(before ? 1 : 0);
    }
    // The next walk starts from the fitting table this one left.
    LeaveStepState(p, w->after, true);
  }
  return true;
}

void AllBranchHeads(Program& p) {
  RecordCacheScope cache(p);
  AnalysisResults& a = p.analysis;
  ClearSegmentTable(p);
  a.branchHeads.assign(LastBranch(p) + 1, 0.0f);
  // The sizing head is found afresh from the heads of this pass: a maximum kept from an earlier
  // pass would hold a head that the balancing since then has moved.
  a.lastSizingBranch = a.sizingBranch;
  a.sizingBranch = 0;
  a.sizingHead = 0;
  for (int b = 1; b <= LastBranch(p); ++b) BranchHeads(p, b);
}

void SizeControlValves(Program& p) {
  if (!p.analysis.sizeControlValves) return;
  RecordCacheScope cache(p);
  SystemModel& m = p.model;
  const BranchTotals& t = p.analysis.totals;
  for (int b = 1; b <= LastBranch(p); ++b) {
    if (!StartAnalysedBranch(p, b)) continue;
    int valve = 0;
    if (const BranchWalkMemo* known = KnownBranchWalk(p)) {
      // The walk's loss passes are those its pressure heads made.
      ReplayForwardWalk(p, *known);
      const RecordCache& c = p.analysis.cache;
      for (int n : known->records)
        if (c.flags[static_cast<size_t>(n)].v && c.segments[static_cast<size_t>(n)].cvEqLossPsi == 0)
          valve = n;
    } else {
      WalkToBranchEnd(p, WalkPass::kLoss, [&](int n) {
        if (Current(p).v && m.current.cvEqLossPsi == 0) valve = n;
        return true;
      });
    }
    if (valve == 0) continue;
    const double dynamic = static_cast<double>(t.velocityHeadChange) + t.pipeFriction +
                           t.equipment + t.valves + t.fittings + t.entranceExit;
    SegmentRecord seg;
    ReadAnalysisSegment(p, valve, seg);
    seg.balanceHead = Stored(SystemControlValveLoss(dynamic));
    WriteAnalysisSegment(p, valve, seg);
  }
}

void BalanceBranches(Program& p) {
  RecordCacheScope cache(p);
  AnalysisResults& a = p.analysis;
  // The segments of every analysed branch path, end segment included, and how many analysed
  // branches pass each. A head added in a segment that other branches pass raises their heads
  // too, so a branch is throttled only on its own part of the path: the segments after its last
  // branching from the others.
  std::vector<std::vector<int>> paths(LastBranch(p) + 1);
  std::vector<int> passes;
  for (int b = 1; b <= LastBranch(p); ++b) {
    if (!StartAnalysedBranch(p, b)) continue;
    // The end segment is walked too: a branch ended from its end line carries its end item in
    // its last segment, which may hold the control valve.
    paths[b] = BranchSegments(p);
    for (int n : paths[b]) {
      if (static_cast<size_t>(n) >= passes.size()) passes.resize(n + 1, 0);
      ++passes[n];
    }
  }
  a.excessHeads.assign(LastBranch(p) + 1, 0.0f);
  for (int b = 1; b <= LastBranch(p); ++b) {
    const std::vector<int>& path = paths[b];
    if (path.empty()) continue;
    size_t ownStart = path.size();
    while (ownStart > 0 && passes[path[ownStart - 1]] == 1) --ownStart;
    // The balancing valve: the last control valve of the branch's own part, or, without one,
    // the last segment before the end-of-branch segment when that is its own.
    int valve = 0;
    for (size_t i = ownStart; i < path.size(); ++i)
      if (HeldSegmentFlags(p, path[i]).v) valve = path[i];
    if (valve == 0 && path.size() >= 2 && path.size() - 2 >= ownStart)
      valve = path[path.size() - 2];
    const double branchHead = BranchHeadAt(p, b);
    if (!(Stored(RoundHundredths(branchHead)) < a.sizingHead)) continue;
    if (valve == 0) {
      // No valve of its own to take the excess: it stays a result of the analysis.
      a.excessHeads[b] = Stored(a.sizingHead - branchHead);
      continue;
    }
    SegmentRecord seg;
    ReadAnalysisSegment(p, valve, seg);
    seg.balanceHead =
        Stored(seg.balanceHead + (a.sizingHead - branchHead) * PumpGravity(p) / Gravity(seg));
    WriteAnalysisSegment(p, valve, seg);
  }
}

void Balance(Program& p) {
  RecordCacheScope cache(p);
  AnalysisResults& a = p.analysis;
  for (;;) {
    ReportAnalysisStage(p, AnalysisStage::kBalancing);
    ResetAnalysisFields(p);
    a.sizingBranch = 0;
    a.sizingHead = 0;
    AllBranchHeads(p);
    SizeControlValves(p);
    AllBranchHeads(p);
    BalanceBranches(p);
    EquipmentMinimumInlet(p);
    AllBranchHeads(p);
    SizeControlValves(p);
    AllBranchHeads(p);
    BalanceBranches(p);
    if (!ProtectSiphons(p)) break;
  }
  AllBranchHeads(p);
  BalanceBranches(p);
  ReportAnalysisStage(p, AnalysisStage::kPressureHeads);
  AllBranchHeads(p);
}
