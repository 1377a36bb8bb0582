// Speed of the hydraulics engine: the friction chain of one segment (velocity, Reynolds number,
// Churchill factor, friction head) for a liquid and both stock methods, and the component
// losses of one segment, as the monitoring panel and the segment loss pass run them.
#include <benchmark/benchmark.h>

#include "hydraulics/component_losses.h"
#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"

namespace {

SegmentRecord BenchSegment(int fluidNo) {
  SegmentRecord s;
  s.fluidNo = static_cast<int16_t>(fluidNo);
  s.flowGpm = 500;
  s.insideDiameter = 6.065f;
  s.specificGravity = 1;
  s.viscosity = fluidNo == 1 ? 1.0f : 3.0f;
  s.carrierViscosity = 0.8f;
  s.pipeRoughness = 0.00015f;
  s.temperatureF = 100;
  s.stockFactor = fluidNo == 4 ? 1.0f : 0.0f;
  s.duffyStockNo = fluidNo == 5 ? 17 : 0;
  AssignText(s.description, "/12.5/Nn/T/G/G/C/R/10/Ne/I/");
  return s;
}

void PrepareTables(Program& p) {
  const float k[22][2] = {{0, 0},      {800, .25f}, {1500, 4},   {1000, .25f}, {300, .1f},
                          {1000, 2},   {300, .1f},  {2000, 10},  {1500, 1.5f}, {500, .15f},
                          {800, .25f}, {500, .2f},  {150, .05f}, {800, .8f},   {0, 0},
                          {0, 0},      {0, 0},      {0, 0},      {0, 0},       {0, 0},
                          {0, 0},      {0, 0}};
  for (int i = 1; i <= kComponentKinds; ++i) p.ref.fittingTable[i] = {"", k[i][0], k[i][1]};
  p.hydraulics.duffy.entries[17].coefficients = {1,    1,     1,     1,     0.98f,
                                                 1.2f, 11.4f, 0.36f, 1.89f, -1.33f};
  p.hydraulics.duffy.loaded = true;
}

// SegmentVelocity, FrictionFactor and FrictionLoss over 100 ft, as one panel redraw does.
void BM_FrictionChain(benchmark::State& state) {
  Program p;
  PrepareTables(p);
  SegmentRecord s = BenchSegment(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double v = SegmentVelocity(s.flowGpm, s.insideDiameter);
    double f = FrictionFactor(p, s);
    double h = FrictionLoss(p, s, s.flowGpm, s.insideDiameter, f, 100);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_FrictionChain)->Arg(1)->Arg(4)->Arg(5)->ArgName("class");

void BM_ChurchillFactor(benchmark::State& state) {
  double re = 4000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChurchillFrictionFactor(re, 0.00015, 6.065));
    re = re < 1e8 ? re * 1.01 : 4000;
  }
}
BENCHMARK(BM_ChurchillFactor);

// CountComponents and the 21 component losses with the group totals of one segment.
void BM_SegmentComponentLosses(benchmark::State& state) {
  Program p;
  PrepareTables(p);
  SegmentRecord s = BenchSegment(1);
  FrictionFactor(p, s);
  for (auto _ : state) {
    ComponentLosses c = SegmentComponentLosses(p, s, 8.0, 8.0, 1.0);
    benchmark::DoNotOptimize(c.fittings);
  }
}
BENCHMARK(BM_SegmentComponentLosses);

void BM_SegmentTerms(benchmark::State& state) {
  SegmentRecord prev = BenchSegment(1);
  SegmentRecord seg = BenchSegment(1);
  SegmentRecord next = BenchSegment(1);
  seg.insideDiameter = 4.026f;
  AssignText(next.description, "/E/");
  for (auto _ : state) {
    const double hv = VelocityHead(SegmentVelocity(seg.flowGpm, seg.insideDiameter));
    double t = VelocityHeadChange(seg, prev) + EntranceLoss(2, hv) + ExitLoss(next, hv) +
               PressureDropHead(5, seg.specificGravity) + SystemControlValveLoss(60);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_SegmentTerms);

}  // namespace

BENCHMARK_MAIN();
