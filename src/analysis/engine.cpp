// The analysis engine: the analysis run on a program state of its own, made from the input
// alone, with the record copy detached from every file and no console. Nothing outside the
// call is read or written, which is what lets engines run side by side.
#include "analysis/engine.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>

#include "analysis/balancing.h"
#include "analysis/loss_pass.h"
#include "analysis/pump_sizing.h"
#include "analysis/record_cache.h"
#include "base/errors.h"
#include "hydraulics/friction.h"
#include "model/path_cursor.h"
#include "program.h"

namespace {

// A segment of the TAPPI method reaches for the Duffy table; without it the engine would have
// to read the coefficient files.
void RequireStockCoefficients(const AnalysisInput& input) {
  if (!input.duffy.loaded && FirstDuffyStockOnPaths(input) != 0)
    throw TrapError(ErrorCode::kFileNotFound,
                    "the paper-stock coefficients (Duffy.DAT) are not in the analysis input");
}

// The program state the analysis works in: the model and the tables of the input.
std::unique_ptr<Program> WorkingProgram(const AnalysisInput& input,
                                        const AnalysisProgress& progress) {
  auto p = std::make_unique<Program>();
  SystemModel& m = p->model;
  for (size_t b = 1; b < input.branchPaths.size() && b <= kMaxBranches; ++b)
    m.branchPaths[b] = input.branchPaths[b];
  m.branchCount = input.branchCount;
  m.pump = input.pump;
  m.pumpSegment = input.pumpSegment;
  m.pumpSpecificGravity = input.pumpSegment.specificGravity;
  m.analysisRunning = true;
  p->ref.fittingTable = input.fittingTable;
  p->hydraulics.duffy = input.duffy;
  p->analysis.progress = &progress;
  p->analysis.sizeControlValves = input.sizeControlValves;
  p->analysis.reuseWork = input.reuseWork;
  StartDetachedRecordCache(*p, input.segments, input.branches);
  return p;
}

PumpDuty DutyOf(const AnalysisResults& a) {
  PumpDuty d;
  d.sizingBranch = a.sizingBranch;
  d.sizingHead = a.sizingHead;
  d.endNode = a.endNode;
  d.totals = a.totals;
  d.npshAvailable = a.npshAvailable;
  d.maxPumpInletPsig = a.maxPumpInletPsig;
  d.endPressureHead = a.endPressureHead;
  d.startPressureHead = a.startPressureHead;
  d.pipeTolerance = a.pipeTolerance;
  d.pressureDifference = a.pressureDifference;
  d.totalHeadSum = a.totalHeadSum;
  d.totalPumpHead = a.totalPumpHead;
  d.totalDynamicHead = a.totalDynamicHead;
  d.dischargePsig = a.dischargePsig;
  d.hydraulicHorsepower = a.hydraulicHorsepower;
  return d;
}

// The first pass of every segment in `passes` (the branch passes, in order) and whether it lies
// before the pump on its branch, as FirstPassesOfKnownWalks gives them.
void FirstPassesOfList(const std::vector<SegmentPass>& passes,
                       const std::vector<SegmentRecord>& segments, AnalysisOutcome& out) {
  FirstPassLister lister(segments);
  out.segmentPasses.reserve(segments.size());  // at most one a record
  out.segmentPassBeforePump.reserve(segments.size());
  int walkedBranch = 0;
  for (const SegmentPass& pass : passes) {
    if (pass.branch != walkedBranch) {
      walkedBranch = pass.branch;
      lister.StartBranch();
    }
    bool before = false;
    if (!lister.Take(pass.record, before)) continue;
    out.segmentPasses.push_back(pass);
    out.segmentPasses.back().localComponents = -1;
    out.segmentPassBeforePump.push_back(before ? 1 : 0);
  }
}

}  // namespace

// The branch passes of an analysis, listed when first read by the analysis made again on its
// input with them listed at once: the engine reads only its input, so the passes are those the
// first run would have listed.
struct DeferredBranchPasses {
  std::once_flag made;
  std::shared_ptr<const AnalysisRun> run;
  AnalysisOutcome listed;
};

namespace {

void MakeDeferredPasses(DeferredBranchPasses& d) {
  std::call_once(d.made, [&d] {
    AnalysisInput input = d.run->input;
    input.deferBranchPasses = false;
    d.listed = RunAnalysis(input);
    d.run.reset();  // the passes are all it was kept for
  });
}

}  // namespace

void BranchPassView::Hold(std::span<const SegmentPass> passes,
                          std::span<const ComponentLosses> localComponents,
                          std::shared_ptr<const void> owner) {
  passes_ = passes;
  localComponents_ = localComponents;
  owner_ = std::move(owner);
  deferred_.reset();
}

void BranchPassView::Defer(std::shared_ptr<const AnalysisRun> run) {
  passes_ = {};
  localComponents_ = {};
  owner_.reset();
  deferred_ = std::make_shared<DeferredBranchPasses>();
  deferred_->run = std::move(run);
}

std::span<const SegmentPass> BranchPassView::Passes() const {
  if (!deferred_) return passes_;
  MakeDeferredPasses(*deferred_);
  return deferred_->listed.branchPasses;
}

std::span<const ComponentLosses> BranchPassView::LocalComponents() const {
  if (!deferred_) return localComponents_;
  MakeDeferredPasses(*deferred_);
  return deferred_->listed.localComponents;
}

int FirstDuffyStockOnPaths(const AnalysisInput& input) {
  const int last = std::clamp(input.branchCount, 1, kMaxBranches);
  for (int b = 1; b <= last && b < static_cast<int>(input.branchPaths.size()); ++b) {
    if (b >= static_cast<int>(input.branches.size()) || !IsAnalysedBranch(input.branches[b]))
      continue;
    for (int n : PathSegments(input.branchPaths[b]))
      if (n < static_cast<int>(input.segments.size()) && UsesDuffyTable(input.segments[n]))
        return input.segments[n].duffyStockNo;
  }
  return 0;
}

std::vector<ResultsRow> ResultsScreenRows(const PumpDuty& duty) {
  const BranchTotals& t = duty.totals;
  return {
      {7, 58, t.staticHead},
      {8, 58, t.pipeFriction},
      {9, 58, t.fittings},
      {10, 58, t.valves},
      {11, 58, t.equipment},
      {12, 58, t.eqptMinInlet},
      {13, 58, t.velocityHeadChange},
      {14, 58, t.balance},
      {15, 58, t.entranceExit},
      {16, 58, t.siphon},
      {17, 58, duty.pipeTolerance},
      {18, 58, duty.pressureDifference},
      {20, 58, duty.totalPumpHead},
      {21, 40, duty.npshAvailable},
  };
}

AnalysisOutcome RunAnalysis(const AnalysisInput& input, const AnalysisProgress& progress) {
  AnalysisOutcome out;
  std::unique_ptr<Program> p = WorkingProgram(input, progress);
  const bool defer = DefersBranchPasses(input);
  std::array<FittingEntry, 22> fittingsBefore{};
  try {
    RequireStockCoefficients(input);
    AnalyseModel(*p, input.keepBranchPasses && !defer ? &out.branchPasses : nullptr,
                 &out.sizingPasses, defer ? nullptr : &out.localComponents, &fittingsBefore);
  } catch (const TrapError& e) {
    out.error = e.code;
    out.errorText = e.what();
  }

  AnalysisResults& a = p->analysis;
  RecordCache& c = a.cache;
  // Only a record written since the copy was filled can differ from the input's.
  for (size_t n = 1; n < c.segments.size(); ++n) {
    if (!c.segmentLoaded[n] || !c.segmentWritten[n]) continue;
    if (n >= input.segments.size() || PackSegment(c.segments[n]) != PackSegment(input.segments[n]))
      out.changedRecords.push_back(static_cast<int>(n));
  }
  out.segmentTable = std::move(a.segmentTable);
  out.branchHeads = std::move(a.branchHeads);
  out.excessHeads = std::move(a.excessHeads);
  out.duty = DutyOf(a);
  out.resultsRows = ResultsScreenRows(out.duty);
  out.siphonMode = a.siphonMode;
  out.siphonRestarts = a.siphonRestarts;
  out.lastPass = LastSegmentPass(*p);
  out.fittingTable = p->ref.fittingTable;
  // The first pass of every segment: from the list of passes, or, when it is deferred, from the
  // walks kept (which moves the engine's own state on: the outcome above is taken first).
  if (out.error == 0 && input.keepBranchPasses) {
    if (!defer) {
      FirstPassesOfList(out.branchPasses, c.segments, out);
    } else if (!FirstPassesOfKnownWalks(*p, fittingsBefore, out.segmentPasses,
                                        out.segmentPassBeforePump)) {
      // The walks are not all kept: the passes are listed after all, and the first ones taken
      // from them.
      out.segmentPasses.clear();
      out.segmentPassBeforePump.clear();
      p->ref.fittingTable = fittingsBefore;
      std::vector<SegmentPass> passes;
      ListLastPressureHeads(*p, &passes, nullptr);
      FirstPassesOfList(passes, c.segments, out);
    }
  }
  out.segments = std::move(c.segments);
  return out;
}
