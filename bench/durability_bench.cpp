// What keeping the work costs per placed item: the segment record written and the working
// files read back (for the undo step); and the same with the files flushed to the disk with
// their directory, which the builder would do after every item only if it cost 1 ms or less.
// On the development machine (ext4) it cost several ms, so the builder flushes at every branch
// end and at F9 instead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "frame/keep_work.h"
#include "model/model_ops.h"
#include "model/records.h"
#include "platform/headless_console.h"

namespace {

struct BenchModel {
  std::filesystem::path dir, old;
  HeadlessConsole console;
  Program p;

  BenchModel() {
    dir = std::filesystem::temp_directory_path() / ("torvex_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    p.console = &console;
    UseNewPumpFiles(p);
    OpenWorkingFiles(p);
    AssignText(p.model.current.description, "/12/G/5/");
    for (int n = 1; n <= 40; ++n) WriteSegment(p, n, p.model.current);
    WriteBranch(p, 1, p.model.branch);
    p.model.pump.lastSegmentNo = 40;
    WritePump(p);
    p.model.branchCount = 1;
    p.model.branchPaths[1] = "|1|2|3|";
    WriteBranchPaths(p);
  }
  ~BenchModel() {
    CloseWorkingFiles(p);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

// An item placed in a model of 40 segments, kept as the builder keeps it.
void BM_PlacedItemKept(benchmark::State& state) {
  BenchModel b;
  for (auto _ : state) {
    WriteSegment(b.p, 40, b.p.model.current);
    WorkingFileBytes files = ReadWorkingFiles(b.p);
    FlushWorkingFiles(b.p);
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_PlacedItemKept)->Unit(benchmark::kMicrosecond);

// The same without the flush: what the flush itself adds is the difference.
void BM_PlacedItemNotFlushed(benchmark::State& state) {
  BenchModel b;
  for (auto _ : state) {
    WriteSegment(b.p, 40, b.p.model.current);
    WorkingFileBytes files = ReadWorkingFiles(b.p);
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_PlacedItemNotFlushed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
