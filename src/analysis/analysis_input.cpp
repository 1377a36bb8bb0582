// The program side of the analysis engine: the model the program holds read into an input,
// and the outcome written back into the segment file and the program's results.
#include <algorithm>
#include <memory>

#include "analysis/balancing.h"
#include "analysis/engine.h"
#include "analysis/loss_pass.h"
#include "analysis/record_cache.h"
#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"
#include "model/model_ops.h"
#include "model/path_cursor.h"
#include "program.h"
#include "refdata/loaders.h"

namespace {

// Whether a Brecht and Heller segment is on the path of an analysed branch: the screens after
// the analysis expect the stock table loaded then.
bool BrechtHellerOnPaths(const AnalysisInput& input) {
  // A branch count of 0 still looks at branch 1, and a count above kMaxBranches stops there; entry
  // 0 of the paths is not read.
  const int last = std::clamp(input.branchCount, 1, kMaxBranches);
  for (int b = 1; b <= last && b < static_cast<int>(input.branchPaths.size()); ++b) {
    // A path without a branch record behind it is passed over, as is a branch that is not
    // analysed.
    if (b >= static_cast<int>(input.branches.size()) || !IsAnalysedBranch(input.branches[b]))
      continue;
    // A record number past the end of the segments read is skipped rather than indexed.
    for (int n : PathSegments(input.branchPaths[b]))
      if (n < static_cast<int>(input.segments.size()) && input.segments[n].bhStockNo != 0)
        return true;
  }
  return false;
}

// Leaves lastSizingBranch as it was, since the duty does not set it.
void SetDuty(AnalysisResults& a, const PumpDuty& d) {
  a.sizingBranch = d.sizingBranch;
  a.sizingHead = d.sizingHead;
  a.endNode = d.endNode;
  a.totals = d.totals;
  a.npshAvailable = d.npshAvailable;
  a.maxPumpInletPsig = d.maxPumpInletPsig;
  a.endPressureHead = d.endPressureHead;
  a.startPressureHead = d.startPressureHead;
  a.pipeTolerance = d.pipeTolerance;
  a.pressureDifference = d.pressureDifference;
  a.totalHeadSum = d.totalHeadSum;
  a.totalPumpHead = d.totalPumpHead;
  a.totalDynamicHead = d.totalDynamicHead;
  a.dischargePsig = d.dischargePsig;
  a.hydraulicHorsepower = d.hydraulicHorsepower;
}

}  // namespace

// More than a read: it may load the Duffy tables and the stock table into the program when a path
// needs them.
AnalysisInput ReadAnalysisInput(Program& p) {
  AnalysisInput in;
  const SystemModel& m = p.model;
  in.segments = ReadAllSegmentRecords(p);
  in.branches = ReadAllBranchRecords(p);
  in.branchCount = m.branchCount;
  in.branchPaths.assign(m.branchPaths.begin(), m.branchPaths.end());
  in.pump = m.pump;
  in.pumpSegment = m.pumpSegment;
  in.fittingTable = p.ref.fittingTable;
  // Comes after the segments, branches and paths are filled in, because the search for a stock
  // runs on them. lastChosen changes only when the tables are loaded here.
  if (!p.hydraulics.duffy.loaded) {
    const int stock = FirstDuffyStockOnPaths(in);
    if (stock != 0) {
      LoadDuffyTables(p);
      p.hydraulics.duffy.lastChosen = stock;
    }
  }
  // Taken after the possible load, so that the input gets the loaded tables.
  in.duffy = p.hydraulics.duffy;
  // The table goes to the program's reference data and not into the input.
  if (!p.ref.stockTableLoaded && BrechtHellerOnPaths(in)) LoadStockTable(p);
  return in;
}

namespace {

// Everything but the results view's loss passes.
void ApplyOutcomeFigures(Program& p, const AnalysisOutcome& outcome) {
  // Only the records listed as changed are written; the record number is also the index into the
  // outcome's segments.
  for (int n : outcome.changedRecords) WriteSegment(p, n, outcome.segments[n]);
  AnalysisResults& a = p.analysis;
  a.lossMode = LossMode::kPump;
  a.segmentTable = outcome.segmentTable;
  a.branchHeads = outcome.branchHeads;
  a.excessHeads = outcome.excessHeads;
  SetDuty(a, outcome.duty);
  a.siphonMode = outcome.siphonMode;
  a.siphonRestarts = outcome.siphonRestarts;
  LeaveSegmentPass(p, outcome.lastPass);  // in pump conditions, as the analysis ends
  // Set after LeaveSegmentPass, so the outcome's table is the one that stands.
  p.ref.fittingTable = outcome.fittingTable;
  // The figures above are copied even when the analysis failed, so readers must test this flag.
  a.valid = outcome.error == 0;
  // Drops the passes of the analysis before, so Hold or Defer must come after this function.
  a.view = ResultsView{};
  a.view.filled = a.valid;
  a.view.sizingTotals = outcome.duty.totals;
  a.view.segmentTable = outcome.segmentTable;
}

}  // namespace

void ApplyAnalysisOutcome(Program& p, const AnalysisOutcome& outcome) {
  ApplyOutcomeFigures(p, outcome);
  // The view holds only spans, and the caller's outcome may go away, so both lists are copied into
  // an object the view co-owns.
  auto lists = std::make_shared<AnalysisOutcome>();
  lists->branchPasses = outcome.branchPasses;
  lists->localComponents = outcome.localComponents;
  p.analysis.view.branchPasses.Hold(lists->branchPasses, lists->localComponents, lists);
}

// Copies no lists: the view shares ownership of the run instead.
void ApplyAnalysisOutcome(Program& p, const std::shared_ptr<const AnalysisRun>& run) {
  ApplyOutcomeFigures(p, run->outcome);
  // The run is kept to list its passes at the first read.
  if (DefersBranchPasses(run->input)) {
    p.analysis.view.branchPasses.Defer(run);
    return;
  }
  p.analysis.view.branchPasses.Hold(run->outcome.branchPasses, run->outcome.localComponents, run);
}
