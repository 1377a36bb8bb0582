// The analysis engine alone (RunAnalysis on a model held in memory: balancing, control valves,
// pressure heads, the sizing branch and the duty) on the generated models of the benchmark of
// whole runs: 150 branches on a header of tees (6,152 segments), a balanced tree of 150
// branches of 41 segments, and one branch of 42 segments.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "analysis/engine.h"
#include "model_gen/generated_models.h"

namespace {

AnalysisInput InputOf(const GeneratedPump& g) {
  AnalysisInput in;
  in.segments = g.segments;
  in.branches = g.branches;
  in.branchPaths = g.paths;
  in.branchCount = static_cast<int>(g.branches.size()) - 1;
  in.pump = g.pump;
  in.pumpSegment = g.segments[2];
  // Typical two-constant coefficients of the keys the models use.
  auto k = [&](int kind, float k1, float kInf) {
    in.fittingTable[kind].k1 = k1;
    in.fittingTable[kind].kInf = kInf;
  };
  k(6, 300, 0.1f);    // gate valve
  k(8, 1500, 1.5f);   // swing check valve
  k(10, 800, 0.25f);  // 90 degree elbow
  k(12, 150, 0.05f);  // thru tee
  k(13, 500, 0.7f);   // side out tee
  return in;
}

void Run(benchmark::State& state, const GeneratedPump& g) {
  const AnalysisInput input = InputOf(g);
  AnalysisOutcome outcome;
  for (auto _ : state) {
    outcome = RunAnalysis(input);
    benchmark::DoNotOptimize(&outcome);
    benchmark::ClobberMemory();
  }
  if (outcome.error != 0) state.SkipWithError(outcome.errorText.c_str());
  char label[64];
  std::snprintf(label, sizeof label, "pump head %.2f ft, sizing branch %d",
                outcome.duty.totalPumpHead, outcome.duty.sizingBranch);
  state.SetLabel(label);
}

void BM_EngineHeaderOfTees(benchmark::State& state) {
  Run(state, HeaderOfTees(150, 40));
}
BENCHMARK(BM_EngineHeaderOfTees)->Unit(benchmark::kMillisecond);

void BM_EngineBalancedTree(benchmark::State& state) {
  Run(state, BalancedTree(150, 41));
}
BENCHMARK(BM_EngineBalancedTree)->Unit(benchmark::kMillisecond);

void BM_EngineOneBranch(benchmark::State& state) {
  Run(state, OneBranch(42));
}
BENCHMARK(BM_EngineOneBranch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
