// Speed of the system curves (F5): both curves of 14 points each, every point a run of the
// analysis, with the operating point and the chart drawn on the text screen, on a model of 150
// branches of about 40 segments (some 4,000 segments) and on a one-branch model. Targets: 100 ms
// for the large model, 5 ms for the one branch. The models are built as analysis inputs in
// memory; the engine reads nothing else.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "curves/curve_chart.h"
#include "curves/operating_point.h"
#include "curves/system_curve.h"
#include "drawing/figure_canvas.h"
#include "model/records.h"
#include "platform/text_screen.h"

namespace {

SegmentRecord Water(double flow, double diameter) {
  SegmentRecord s;
  s.flowGpm = static_cast<float>(flow);
  s.insideDiameter = static_cast<float>(diameter);
  s.specificGravity = 1.0f;
  s.viscosity = 1.0f;
  s.carrierViscosity = 1.0f;
  s.pipeRoughness = 0.00015f;
  s.fluidNo = 1;
  s.vaporPressurePsia = 0.26f;
  return s;
}

struct ModelInput {
  AnalysisInput in;

  ModelInput() {
    in.segments.resize(1);
    in.branches.resize(1);
    in.branchPaths.resize(1);
    auto k = [&](int kind, float k1, float kInf) {
      in.fittingTable[kind].k1 = k1;
      in.fittingTable[kind].kInf = kInf;
    };
    k(6, 300, 0.1f);    // gate valve
    k(10, 800, 0.25f);  // 90 degree elbow
    k(12, 150, 0.05f);  // thru tee
    k(13, 500, 0.7f);   // side out tee
    k(18, 0, 0.2f);     // reducer
  }
  int Add(SegmentRecord s, const char* description, double pipeFt, double elevationFt) {
    const int n = static_cast<int>(in.segments.size());
    AssignText(s.description, description);
    s.pipeLengthFt = static_cast<float>(pipeFt);
    s.nodeElevation = static_cast<int32_t>(elevationFt * 192);
    s.fromNode = static_cast<int16_t>(n);
    s.toNode = static_cast<int16_t>(n + 1);
    in.segments.push_back(s);
    in.pump.lastSegmentNo = static_cast<int16_t>(n);
    if (std::string(description).rfind("/M", 0) == 0) in.pumpSegment = s;
    return n;
  }
  void Branch(const std::vector<int>& path, double endLevelFt, double endPsig) {
    BranchRecord r;
    r.suctionLevelMax = 12 * 192;
    r.suctionLevelMin = 10 * 192;
    r.endPressurePsig = static_cast<float>(endPsig);
    r.endLevel = static_cast<int32_t>(endLevelFt * 192);
    r.complete = -1;
    in.branches.push_back(r);
    std::string text = "|";
    for (int n : path) text += std::to_string(n) + "|";
    in.branchPaths.push_back(text);
    in.branchCount = static_cast<int>(in.branches.size()) - 1;
  }
};

// A trunk of 12 segments with the pump shared by 150 branches, each a reducer, 27 pipe
// segments with elbows and gate valves climbing to its end, a control valve the system sizes
// and the end: 41 segments on every path.
AnalysisInput Large() {
  ModelInput m;
  const SegmentRecord trunk = Water(1500, 10.02), branch = Water(10, 2.067);
  std::vector<int> shared = {m.Add(trunk, "/20/", 20, 0), m.Add(trunk, "/Mn/", 0, 0)};
  for (int i = 0; i < 10; ++i) shared.push_back(m.Add(trunk, "/30/T/", 30, 0));
  for (int b = 1; b <= 150; ++b) {
    std::vector<int> path = shared;
    double elevation = 0;
    path.push_back(m.Add(branch, "/S/R/5/", 5, elevation));
    for (int i = 0; i < 27; ++i) {
      path.push_back(m.Add(branch, i % 3 == 0 ? "/25/Nu/G/" : "/25/Ne/", 25, elevation));
      elevation += (b % 7) * 0.5;
    }
    path.push_back(m.Add(branch, "/V/", 0, elevation));
    path.push_back(m.Add(branch, "/E/", 0, elevation));
    m.Branch(path, elevation + 5 + b % 11, 5 + b % 13);
  }
  return m.in;
}

AnalysisInput OneBranch() {
  ModelInput m;
  const SegmentRecord w = Water(500, 6.065);
  m.Branch({m.Add(w, "/100/", 100, 0), m.Add(w, "/Mn/", 0, 0), m.Add(w, "/200/G/", 200, 0),
            m.Add(w, "/50/Nu/", 50, 0), m.Add(w, "/V/", 0, 50), m.Add(w, "/E/", 0, 50)},
           55, 10);
  return m.in;
}

// The whole of F5 after the model is read: both curves, the operating point of a pump curve
// through the design point, the chart on the screen.
void CurveAndScreen(benchmark::State& state, const AnalysisInput& input) {
  SystemCurves last;
  for (auto _ : state) {
    SystemCurves s = ComputeSystemCurves(input);
    const double q = s.designFlowGpm, h = s.designHeadFt;
    const PumpCurve pump{{{0, 1.3 * h, 0.0, std::nullopt},
                          {0.6 * q, 1.15 * h, 70.0, std::nullopt},
                          {q, h, 80.0, std::nullopt},
                          {1.4 * q, 0.7 * h, 72.0, std::nullopt}}};
    const OperatingPoint op = FindOperatingPoint(pump, s.designOpening, q, s.pumpGravity);
    TextScreen screen;
    ShowFigureOnScreen(BuildCurveChart(s, &pump, &op, ScreenChartLayout()), screen,
                       kChartFirstRow, kChartLastRow, 0);
    benchmark::DoNotOptimize(screen.cells.data());
    last = std::move(s);
  }
  std::printf("  design %.1f gpm at %.2f ft, zero flow %.2f ft, 130 %%: %.2f ft (valves open %.2f)\n",
              last.designFlowGpm, last.designHeadFt, last.zeroFlowHeadFt,
              last.designOpening.points.back().headFt, last.wideOpen.points.back().headFt);
}

void BM_SystemCurveLargeModel(benchmark::State& state) {
  CurveAndScreen(state, Large());
}
BENCHMARK(BM_SystemCurveLargeModel)->Unit(benchmark::kMillisecond)->UseRealTime();

// One run of the analysis engine on the large model: what each point of a curve costs.
void BM_OneAnalysisLargeModel(benchmark::State& state) {
  const AnalysisInput input = Large();
  for (auto _ : state) {
    AnalysisOutcome out = RunAnalysis(input);
    benchmark::DoNotOptimize(out.duty);
  }
}
BENCHMARK(BM_OneAnalysisLargeModel)->Unit(benchmark::kMillisecond);

void BM_SystemCurveOneBranch(benchmark::State& state) {
  CurveAndScreen(state, OneBranch());
}
BENCHMARK(BM_SystemCurveOneBranch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
