#include "curves/system_curve.h"

#include <algorithm>
#include <future>
#include <thread>

#include "analysis/analysis_numbers.h"

namespace {

constexpr double kPsiToFeet = 2.31;
constexpr size_t kSegmentsPerThread = 200;

double GravityOf(const SegmentRecord& seg) {
  return seg.specificGravity > 0 ? seg.specificGravity : 1.0;
}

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
  const double square = fraction * fraction;
  for (size_t n = 1; n < in.segments.size(); ++n) {
    SegmentRecord& seg = in.segments[n];
    if (seg.description[0] != '/') continue;
    seg.flowGpm = static_cast<float>(seg.flowGpm * fraction);
    // The loss the design run left at the segment, as a pressure drop: the head the balancing
    // wrote (feet of the segment's fluid) and the pressure drop typed for it.
    double psi = seg.cvEqLossPsi;
    if (n < designRun.segments.size())
      psi += designRun.segments[n].balanceHead * GravityOf(seg) / kPsiToFeet;
    if (wideOpen && IsControlValveSegment(seg)) psi = 0;
    seg.cvEqLossPsi = static_cast<float>(psi * square);
    seg.balanceHead = 0;
    seg.eqptInletHead = 0;
    seg.siphonHead = 0;
  }
  in.pumpSegment.flowGpm = static_cast<float>(in.pumpSegment.flowGpm * fraction);
  return in;
}

SystemCurves ComputeSystemCurves(const AnalysisInput& input) {
  SystemCurves s;
  const AnalysisOutcome design = RunAnalysis(input);
  if (design.error != 0) {
    s.error = design.error;
    s.errorText = design.errorText;
    return s;
  }
  const PumpDuty& d = design.duty;
  s.designFlowGpm = input.pumpSegment.flowGpm;
  s.pumpGravity = GravityOf(input.pumpSegment);
  s.sizingBranch = d.sizingBranch;
  s.designHeadFt = d.totalPumpHead;
  s.npshAvailableFt = d.npshAvailable;
  s.zeroFlowHeadFt = static_cast<double>(d.totals.staticHead) + d.pressureDifference;

  // Every point but the two known already (zero flow, and the design point at design opening).
  std::vector<PointRun> runs;
  for (int pct = kCurvePercentStep; pct <= kCurveLastPercent; pct += kCurvePercentStep) {
    if (pct != 100) runs.push_back({pct, false, {}});
    runs.push_back({pct, true, {}});
  }
  // A thread for every few hundred segments of the model, as many as the machine has: for a
  // small model a run is shorter than starting a thread.
  const size_t threads = std::clamp<size_t>(input.segments.size() / kSegmentsPerThread, 1,
                                            std::min<size_t>(std::thread::hardware_concurrency(),
                                                             runs.size()));
  std::vector<std::future<void>> workers;
  for (size_t t = 0; t < threads; ++t) {
    workers.push_back(std::async(std::launch::async, [&, t] {
      for (size_t i = t; i < runs.size(); i += threads) {
        PointRun& r = runs[i];
        r.outcome = RunAnalysis(PointInput(input, design, r.percent / 100.0, r.wideOpen));
      }
    }));
  }
  for (std::future<void>& w : workers) w.get();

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
