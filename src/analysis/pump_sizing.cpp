#include "analysis/pump_sizing.h"

#include <algorithm>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "analysis/branch_walk.h"
#include "analysis/loss_pass.h"
#include "analysis/record_cache.h"
#include "base/numbers.h"
#include "base/errors.h"
#include "analysis/engine.h"

#include <memory>

namespace {

constexpr double kPsiToFeet = 2.31;
constexpr double kHorsepowerDivisor = 3960;
constexpr double kPipeTolerance = 0.15;

// At least the number of segments on a branch path ("|1|2|5|").
size_t PathSegmentsAtMost(const std::string& path) {
  return static_cast<size_t>(std::count(path.begin(), path.end(), '|'));
}

// The segments on the paths of branches 1 to the branch count, at most: room for the passes
// of a walk of every branch, made once.
size_t PathSegmentsAtMost(const Program& p) {
  size_t n = 0;
  for (int b = 1; b <= std::min(p.model.branchCount, kMaxBranches); ++b)
    n += PathSegmentsAtMost(p.model.branchPaths[static_cast<size_t>(b)]);
  return n;
}

}  // namespace

void ListLastPressureHeads(Program& p, std::vector<SegmentPass>* passes,
                           std::vector<ComponentLosses>* localComponents) {
  AnalysisResults& a = p.analysis;
  const SystemModel& m = p.model;
  a.passes = passes;
  a.localComponents = localComponents;
  ++a.cache.localList;
  // About one entry a segment: passes of a segment with the same terms share theirs.
  if (localComponents != nullptr) localComponents->reserve(a.cache.segments.size() + 1);
  if (passes != nullptr) passes->reserve(PathSegmentsAtMost(p));
  // A walk of the sizing branch below that makes no pass (branch 1 without a segment, taken
  // when no branch needs head) leaves the last pass of these walks as the analysis' last one:
  // then none of them is taken from the figures kept of an earlier walk.
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{a.reuseWork, a.reuseWork};
  const std::string& firstPath = m.branchPaths[1];
  if (std::none_of(firstPath.begin(), firstPath.end(), [](char c) { return c >= '0' && c <= '9'; }))
    a.reuseWork = false;
  AllBranchHeads(p);
}

void AnalyseModel(Program& p, std::vector<SegmentPass>* branchPasses,
                  std::vector<SegmentPass>* sizingPasses,
                  std::vector<ComponentLosses>* localComponents,
                  std::array<FittingEntry, 22>* fittingsBeforeHeads) {
  RecordCacheScope cache(p);
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  a.valid = false;
  a.lossMode = LossMode::kPump;
  ClearSegmentTable(p);
  a.branchHeads.assign(std::max(p.model.branchCount, 1) + 1, 0.0f);
  a.siphonMode = false;
  a.siphonRestarts = 0;
  Balance(p);

  ReportAnalysisStage(p, AnalysisStage::kSizingBranch);
  if (fittingsBeforeHeads != nullptr) *fittingsBeforeHeads = p.ref.fittingTable;
  ListLastPressureHeads(p, branchPasses, localComponents);

  // The sizing branch once more, for its totals in pump conditions.
  a.passes = sizingPasses;
  if (a.sizingBranch == 0) a.sizingBranch = 1;
  // A pass a segment of its path: the list grown once, not doubled up to it.
  if (sizingPasses != nullptr && a.sizingBranch >= 1 && a.sizingBranch <= kMaxBranches)
    sizingPasses->reserve(PathSegmentsAtMost(m.branchPaths[static_cast<size_t>(a.sizingBranch)]));
  m.currentBranch = a.sizingBranch;
  StartBranchWalk(p);
  ReadAnalysisBranch(p, a.sizingBranch, m.branch);
  int endNode = 0;
  WalkToBranchEnd(p, WalkPass::kLoss, [&](int) {
    if (AtBranchEnd(p)) endNode = m.current.toNode - 1;
    return true;
  });
  a.passes = nullptr;
  a.localComponents = nullptr;

  a.endNode = endNode;
  StatePumpDuty(p);
  a.valid = true;
}

void ComputePumpDuty(Program& p, const AnalysisProgress& progress) {
  auto run = std::make_shared<AnalysisRun>();
  p.analysis.lastRun.reset();
  run->input = ReadAnalysisInput(p);
  // The branch passes are for the reports and the screens after them: made when first read.
  run->input.deferBranchPasses = true;
  run->outcome = RunAnalysis(run->input, progress);
  const AnalysisOutcome& outcome = run->outcome;
  ApplyAnalysisOutcome(p, std::shared_ptr<const AnalysisRun>(run));
  if (outcome.error != 0) throw TrapError(outcome.error, outcome.errorText);
  p.analysis.lastRun = std::move(run);
}

void StatePumpDuty(Program& p) {
  AnalysisResults& a = p.analysis;
  const SystemModel& m = p.model;
  const double sgp = PumpGravity(p);
  const BranchTotals& t = a.totals;
  a.endPressureHead = Stored(m.branch.endPressurePsig * kPsiToFeet / sgp);
  a.startPressureHead = Stored(m.branch.suctionPressurePsig * kPsiToFeet / sgp);
  a.pipeTolerance =
      Stored(kPipeTolerance * (static_cast<double>(t.pipeFriction) + t.fittings + t.valves));
  a.pressureDifference = Stored(static_cast<double>(a.endPressureHead) - a.startPressureHead);
  a.totalHeadSum =
      Stored(static_cast<double>(t.velocityHeadChange) + t.staticHead + t.pipeFriction +
             t.equipment + t.balance + a.endPressureHead + t.valves + t.fittings + t.entranceExit +
             a.pipeTolerance + t.eqptMinInlet + t.siphon);
  a.totalPumpHead = Stored(static_cast<double>(a.totalHeadSum) - a.startPressureHead);
  a.totalDynamicHead = Stored(static_cast<double>(a.totalPumpHead) - a.pipeTolerance);
  a.dischargePsig =
      Stored((static_cast<double>(a.pipeTolerance) + a.sizingHead) * sgp / kPsiToFeet);
  // A system that flows by gravity needs no pump head (the head stays negative: it says how
  // much is to spare), and no power: the horsepower is never below 0.
  a.hydraulicHorsepower =
      a.totalPumpHead > 0 ? Stored(m.pumpSegment.flowGpm * static_cast<double>(a.totalPumpHead) *
                                   sgp / kHorsepowerDivisor)
                          : 0.0f;
}
