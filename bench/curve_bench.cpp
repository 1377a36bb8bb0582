// Speed of the system curves (F5): both curves of 14 points each, every point a run of the
// analysis, with the operating point and the chart drawn on the text screen, on a model of 150
// branches whose paths are 40 segments long and on a one-branch model. Targets: 100 ms for the
// large model, 5 ms for the one branch. The models are the generated pumps of
// tools/model_gen, handed to the engine as analysis inputs in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <string>
#include <vector>

#include "curves/curve_chart.h"
#include "curves/operating_point.h"
#include "curves/system_curve.h"
#include "drawing/figure_canvas.h"
#include "model/records.h"
#include "../tools/model_gen/generated_models.h"
#include "platform/text_screen.h"

namespace {

// A generated pump (the models the other benchmarks and the tests use) as an analysis input,
// with typical two-constant coefficients of the keys the models use.
AnalysisInput InputOf(const GeneratedPump& g) {
  AnalysisInput in;
  in.segments = g.segments;
  in.branches = g.branches;
  in.branchPaths = g.paths;
  in.branchCount = static_cast<int>(g.branches.size()) - 1;
  in.pump = g.pump;
  for (size_t n = 1; n < g.segments.size(); ++n)
    if (std::string_view(g.segments[n].description.data(), 2) == "/M") in.pumpSegment = g.segments[n];
  auto k = [&](int kind, float k1, float kInf) {
    in.fittingTable[kind].k1 = k1;
    in.fittingTable[kind].kInf = kInf;
  };
  k(6, 300, 0.1f);    // gate valve
  k(10, 800, 0.25f);  // 90 degree elbow
  k(12, 150, 0.05f);  // thru tee
  k(13, 500, 0.7f);   // side out tee
  k(18, 0, 0.2f);     // reducer
  return in;
}

// 150 branches, every path 40 segments: a balanced tree of tees (about 4,000 segments).
AnalysisInput Large() {
  return InputOf(BalancedTree(150, 40));
}

AnalysisInput Small() {
  return InputOf(::OneBranch(8));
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
  CurveAndScreen(state, Small());
}
BENCHMARK(BM_SystemCurveOneBranch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
