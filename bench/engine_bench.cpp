// The analysis engine alone (RunAnalysis on a model held in memory: balancing, control valves,
// pressure heads, the sizing branch and the duty) on the generated models of the benchmark of
// whole runs: 150 branches on a header of tees (6,152 segments), a balanced tree of 150
// branches of 41 segments, and one branch of 42 segments. Each as F9 runs it (the branch passes
// made only when the reports read them) and with every branch pass listed at once (the
// analysis of a report document or of `torvex analyze`). The heap is set up as the program's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/heap.h"
#include "model_gen/generated_input.h"
#include "output/results_view.h"
#include "warnings/analysis_warnings.h"

namespace {

const bool kHeapPrepared = (PrepareHeap(), true);

void Run(benchmark::State& state, const GeneratedPump& g, bool deferPasses) {
  AnalysisInput input = AnalysisInputOf(g);
  input.deferBranchPasses = deferPasses;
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
  Run(state, HeaderOfTees(150, 40), true);
}
BENCHMARK(BM_EngineHeaderOfTees)->Unit(benchmark::kMillisecond);

void BM_EngineBalancedTree(benchmark::State& state) {
  Run(state, BalancedTree(150, 41), true);
}
BENCHMARK(BM_EngineBalancedTree)->Unit(benchmark::kMillisecond);

void BM_EngineOneBranch(benchmark::State& state) {
  Run(state, OneBranch(42), true);
}
BENCHMARK(BM_EngineOneBranch)->Unit(benchmark::kMicrosecond);

void BM_EngineHeaderOfTeesPassesListed(benchmark::State& state) {
  Run(state, HeaderOfTees(150, 40), false);
}
BENCHMARK(BM_EngineHeaderOfTeesPassesListed)->Unit(benchmark::kMillisecond);

void BM_EngineBalancedTreePassesListed(benchmark::State& state) {
  Run(state, BalancedTree(150, 41), false);
}
BENCHMARK(BM_EngineBalancedTreePassesListed)->Unit(benchmark::kMillisecond);

// The warnings of an analysis as F9 makes them after the results screen: the pump results
// from the outcome, then the hydraulic checks and the elevation check.
void BM_WarningsHeaderOfTees(benchmark::State& state) {
  const AnalysisInput input = AnalysisInputOf(HeaderOfTees(150, 40));
  const AnalysisOutcome outcome = RunAnalysis(input);
  size_t count = 0;
  for (auto _ : state) {
    const PumpResults results = MakePumpResults("", "1", input, outcome);
    const WarningList warnings = AnalysisWarnings(input, outcome, results);
    count = warnings.size();
    benchmark::DoNotOptimize(&warnings);
  }
  state.SetLabel(std::to_string(count) + " warnings");
}
BENCHMARK(BM_WarningsHeaderOfTees)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
