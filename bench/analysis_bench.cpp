// The analysis of F9 without its screen (the balancing, the pressure heads and the walk of the
// sizing branch) on a generated model of 150 branches that share a trunk, about 40 segments
// per branch, and on a small model of one branch. Prints the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/pump_sizing.h"
#include "base/files.h"
#include "model/records.h"
#include "platform/headless_console.h"
#include "program.h"

namespace {

struct GeneratedModel {
  std::filesystem::path dir;
  HeadlessConsole console;
  Program p;

  explicit GeneratedModel(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("torvex_analysis_bench_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    p.console = &console;
    p.model.segmentFileName = (dir / "NEWPUMP.Rec").string();
    p.model.branchFileName = (dir / "NEWPUMP.BRN").string();
    OpenRecordFile(p.model.segmentFile, p.model.segmentFileName, kSegmentRecordBytes);
    OpenRecordFile(p.model.branchFile, p.model.branchFileName, kBranchRecordBytes);
    // Typical two-constant coefficients of the keys the model uses.
    auto k = [&](int kind, float k1, float kInf) {
      p.ref.fittingTable[kind].k1 = k1;
      p.ref.fittingTable[kind].kInf = kInf;
    };
    k(6, 300, 0.1f);    // gate valve
    k(10, 800, 0.25f);  // 90 degree elbow
    k(12, 150, 0.05f);  // thru tee
    k(13, 500, 0.7f);   // side out tee
    k(18, 0, 0.2f);     // reducer
  }
  ~GeneratedModel() {
    CloseRecordFile(p.model.segmentFile);
    CloseRecordFile(p.model.branchFile);
    std::filesystem::remove_all(dir);
  }

  static SegmentRecord Water(double flow, double diameter) {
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

  int Add(SegmentRecord s, const std::string& description, double pipeFt, double elevationFt) {
    const int n = ++p.model.pump.lastSegmentNo;
    AssignText(s.description, description);
    s.pipeLengthFt = static_cast<float>(pipeFt);
    s.nodeElevation = static_cast<int32_t>(elevationFt * 192);
    s.fromNode = static_cast<int16_t>(n);
    s.toNode = static_cast<int16_t>(n + 1);
    WriteRecord(p.model.segmentFile, n, PackSegment(s));
    if (description.rfind("/M", 0) == 0) p.model.pumpSegment = s;
    return n;
  }

  void Branch(int b, const std::vector<int>& path, double endLevelFt, double endPsig) {
    BranchRecord r;
    r.suctionLevelMax = 12 * 192;
    r.suctionLevelMin = 10 * 192;
    r.endPressurePsig = static_cast<float>(endPsig);
    r.endLevel = static_cast<int32_t>(endLevelFt * 192);
    r.complete = -1;
    WriteRecord(p.model.branchFile, b, PackBranch(r));
    std::string text = "|";
    for (int n : path) text += std::to_string(n) + "|";
    p.model.branchPaths[b] = text;
    p.model.branchCount = std::max(p.model.branchCount, b);
  }
};

// 150 branches: the suction pipe, the pump and a trunk of 10 segments shared by all, then per
// branch a reducer, 27 pipe segments with elbows and gate valves climbing to the branch end,
// a control valve sized by the system and the end: 41 segments on every path.
void BuildLarge(GeneratedModel& g) {
  const SegmentRecord trunk = GeneratedModel::Water(1500, 10.02);
  const SegmentRecord branch = GeneratedModel::Water(10, 2.067);
  std::vector<int> shared = {g.Add(trunk, "/20/", 20, 0), g.Add(trunk, "/Mn/", 0, 0)};
  for (int i = 0; i < 10; ++i) shared.push_back(g.Add(trunk, "/30/T/", 30, 0));
  for (int b = 1; b <= 150; ++b) {
    std::vector<int> path = shared;
    double elevation = 0;
    path.push_back(g.Add(branch, "/S/R/5/", 5, elevation));
    for (int i = 0; i < 27; ++i) {
      path.push_back(g.Add(branch, i % 3 == 0 ? "/25/Nu/G/" : "/25/Ne/", 25, elevation));
      elevation += (b % 7) * 0.5;
    }
    path.push_back(g.Add(branch, "/V/", 0, elevation));
    path.push_back(g.Add(branch, "/E/", 0, elevation));
    g.Branch(b, path, elevation + 5 + b % 11, 5 + b % 13);
  }
}

// One branch of water: suction pipe, pump, three pipe segments, the end.
void BuildSmall(GeneratedModel& g) {
  const SegmentRecord w = GeneratedModel::Water(500, 6.065);
  std::vector<int> path = {g.Add(w, "/100/", 100, 0),   g.Add(w, "/Mn/", 0, 0),
                           g.Add(w, "/200/G/", 200, 0), g.Add(w, "/50/Nu/", 50, 0),
                           g.Add(w, "/30/Ne/", 30, 50), g.Add(w, "/E/", 0, 50)};
  g.Branch(1, path, 55, 10);
}

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The duty found, so that a run shows the model was analysed.
void PrintDuty(const Program& p) {
  std::printf("  pump head %.2f ft, sizing branch %d, NPSH available %.2f ft\n",
              p.analysis.totalPumpHead, p.analysis.sizingBranch, p.analysis.npshAvailable);
}

void BM_SizePumpLargeModel(benchmark::State& state) {
  GeneratedModel g("large");
  BuildLarge(g);
  for (auto _ : state) {
    ComputePumpDuty(g.p);
    benchmark::DoNotOptimize(&g.p.analysis);
    benchmark::ClobberMemory();
  }
  ReportPeakMemory(state);
  PrintDuty(g.p);
}
BENCHMARK(BM_SizePumpLargeModel)->Unit(benchmark::kMillisecond);

void BM_SizePumpSmallModel(benchmark::State& state) {
  GeneratedModel g("small");
  BuildSmall(g);
  for (auto _ : state) {
    ComputePumpDuty(g.p);
    benchmark::DoNotOptimize(&g.p.analysis);
    benchmark::ClobberMemory();
  }
  ReportPeakMemory(state);
  PrintDuty(g.p);
}
BENCHMARK(BM_SizePumpSmallModel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
