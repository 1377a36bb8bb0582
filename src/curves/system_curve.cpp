#include "curves/system_curve.h"

#include <algorithm>
#include <thread>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "analysis/loss_pass.h"
#include "base/numbers.h"
#include "base/parallel.h"
#include "model/path_cursor.h"

namespace {

constexpr double kPsiToFeet = 2.31;
constexpr size_t kSegmentsPerThread = 200;
// The flow, against the design flow, of the run that stands for no flow; and how much more
// than the static heads that run must need for its head to count.
constexpr double kNoFlowFraction = 0.001;
constexpr double kNoFlowTolerance = 0.01;

// The NPSH available with no flow: that of the design run with the suction side's flow losses
// (every term of the segments before the pump but their rise) given back.
double NpshAtZeroFlow(const AnalysisInput& input, const AnalysisOutcome& design) {
  double losses = 0;
  for (const SegmentPass& pass : design.sizingPasses) {
    if (pass.record > 0 && static_cast<size_t>(pass.record) < input.segments.size() &&
        DescriptionHas(input.segments[pass.record], "/M"))
      break;
    losses += static_cast<double>(pass.totalPump) - pass.pump.staticHead;
  }
  return design.duty.npshAvailable + losses;
}

// What the pump must give branch b at no flow, ft of pump fluid: the static head from the
// suction liquid level to the liquid level at the branch end, summed as the loss pass sums the
// static heads (each segment's rise to its next node; the suction level to node 1 and the last
// node to the end level brought to whole sixteenths in pump conditions), and the difference of
// the end and suction pressure heads.
double NoFlowHead(const AnalysisInput& in, int b) {
  const BranchRecord& branch = in.branches[static_cast<size_t>(b)];
  const double sgp = Gravity(in.pumpSegment);
  double head = (static_cast<double>(branch.endPressurePsig) - branch.suctionPressurePsig) *
                kPsiToFeet / sgp;
  const std::vector<int> path = PathSegments(in.branchPaths[static_cast<size_t>(b)]);
  for (size_t i = 0; i < path.size(); ++i) {
    const SegmentRecord& seg = in.segments[static_cast<size_t>(path[i])];
    const double toPump = Gravity(seg) / sgp;
    if (i == 0)
      head += ElevationFeet(RoundHalfEven(
          (static_cast<double>(seg.nodeElevation) - branch.suctionLevelMin) * toPump));
    if (DescriptionHas(seg, "/E")) {
      head += ElevationFeet(RoundHalfEven(
          (static_cast<double>(branch.endLevel) - seg.nodeElevation) * toPump));
      break;
    }
    if (!DescriptionHas(seg, "E") && i + 1 < path.size()) {
      const SegmentRecord& next = in.segments[static_cast<size_t>(path[i + 1])];
      head += ElevationFeet(static_cast<double>(next.nodeElevation) - seg.nodeElevation) * toPump;
    }
  }
  return head;
}

// The zero-flow head: as the flows go to nothing every branch needs its static head and
// pressure difference, and the pump the largest of them. The sizing branch's is that of the
// design run's duty.
double ZeroFlowHead(const AnalysisInput& in, const PumpDuty& d) {
  double head = static_cast<double>(d.totals.staticHead) + d.pressureDifference;
  const int last = std::min<int>(in.branchCount, static_cast<int>(in.branches.size()) - 1);
  for (int b = 1; b <= last; ++b) {
    if (b == d.sizingBranch || !IsAnalysedBranch(in.branches[static_cast<size_t>(b)]) ||
        b >= static_cast<int>(in.branchPaths.size()))
      continue;
    head = std::max(head, NoFlowHead(in, b));
  }
  return head;
}

struct PointRun {
  int percent = 0;
  bool wideOpen = false;
  AnalysisOutcome outcome;
};

}  // namespace

bool IsControlValveSegment(const SegmentRecord& seg) {
  return DescriptionHas(seg, "V");
}

AnalysisInput PointInput(const AnalysisInput& design, const AnalysisOutcome& designRun,
                         double fraction, bool wideOpen) {
  AnalysisInput in = design;
  in.sizeControlValves = false;
  in.keepBranchPasses = false;
  const double square = fraction * fraction;
  for (size_t n = 1; n < in.segments.size(); ++n) {
    SegmentRecord& seg = in.segments[n];
    if (seg.description[0] != '/') continue;
    seg.flowGpm = static_cast<float>(seg.flowGpm * fraction);
    // The loss the design run left at the segment, as a pressure drop: the head the balancing
    // wrote (feet of the segment's fluid) and the pressure drop typed for it.
    double psi = seg.cvEqLossPsi;
    if (n < designRun.segments.size())
      psi += designRun.segments[n].balanceHead * Gravity(seg) / kPsiToFeet;
    if (wideOpen && IsControlValveSegment(seg)) psi = 0;
    seg.cvEqLossPsi = static_cast<float>(psi * square);
    seg.balanceHead = 0;
    seg.eqptInletHead = 0;
    seg.siphonHead = 0;
  }
  in.pumpSegment.flowGpm = static_cast<float>(in.pumpSegment.flowGpm * fraction);
  return in;
}

SystemCurves ComputeSystemCurves(const AnalysisInput& designInput) {
  SystemCurves s;
  // The curves need the duty of each run and the sizing branch's passes of the design run.
  AnalysisInput input = designInput;
  input.keepBranchPasses = false;
  const AnalysisOutcome design = RunAnalysis(input);
  if (design.error != 0) {
    s.error = design.error;
    s.errorText = design.errorText;
    return s;
  }
  const PumpDuty& d = design.duty;
  s.designFlowGpm = input.pumpSegment.flowGpm;
  s.pumpGravity = Gravity(input.pumpSegment);
  s.sizingBranch = d.sizingBranch;
  s.designHeadFt = d.totalPumpHead;
  s.npshAvailableFt = d.npshAvailable;
  s.zeroFlowHeadFt = ZeroFlowHead(input, d);

  // Every point but the design point at design opening, known already; and a run at a
  // vanishing flow, for the heads the analysis adds when the flow is gone (below).
  std::vector<PointRun> runs = {{0, false, {}}};
  for (int pct = kCurvePercentStep; pct <= kCurveLastPercent; pct += kCurvePercentStep) {
    if (pct != 100) runs.push_back({pct, false, {}});
    runs.push_back({pct, true, {}});
  }
  // A thread for every few hundred segments of the model, as many as the machine has: for a
  // small model a run is shorter than starting a thread.
  const size_t threads = std::clamp<size_t>(input.segments.size() / kSegmentsPerThread, 1,
                                            std::max(1u, std::thread::hardware_concurrency()));
  RunJobsOnThreads(
      runs.size(),
      [&](size_t i) {
        PointRun& r = runs[i];
        const double fraction = r.percent == 0 ? kNoFlowFraction : r.percent / 100.0;
        r.outcome = RunAnalysis(PointInput(input, design, fraction, r.wideOpen));
      },
      threads);

  // Where the analysis adds head that does not go with the flow (an equipment's minimum inlet
  // pressure, siphon protection), the pump needs it at no flow too: the run at a vanishing flow
  // then needs more than the static heads, and its head is the zero-flow point. (Its losses are
  // a thousandth of a foot and less.)
  const PointRun& noFlow = runs.front();
  if (noFlow.outcome.error == 0 &&
      noFlow.outcome.duty.totalPumpHead > s.zeroFlowHeadFt + kNoFlowTolerance)
    s.zeroFlowHeadFt = noFlow.outcome.duty.totalPumpHead;
  const SystemCurvePoint zero{0, s.zeroFlowHeadFt, NpshAtZeroFlow(input, design)};
  s.designOpening.points.push_back(zero);
  s.wideOpen.points.push_back(zero);
  for (int pct = kCurvePercentStep; pct <= kCurveLastPercent; pct += kCurvePercentStep) {
    const double flow = s.designFlowGpm * pct / 100.0;
    for (bool wide : {false, true}) {
      SystemCurve& curve = wide ? s.wideOpen : s.designOpening;
      if (!wide && pct == 100) {
        curve.points.push_back({flow, d.totalPumpHead, d.npshAvailable});
        continue;
      }
      const auto it = std::find_if(runs.begin(), runs.end(), [&](const PointRun& r) {
        return r.percent == pct && r.wideOpen == wide;
      });
      if (it->outcome.error != 0) {
        if (std::find(s.failedPercents.begin(), s.failedPercents.end(), pct) ==
            s.failedPercents.end())
          s.failedPercents.push_back(pct);
        continue;
      }
      curve.points.push_back(
          {flow, it->outcome.duty.totalPumpHead, it->outcome.duty.npshAvailable});
    }
  }
  return s;
}
