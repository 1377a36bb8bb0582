// A generated pump as the input of the analysis engine, with typical two-constant loss
// coefficients of the keys the generated models use (the reducer's taken from the diameters).
#pragma once
#include "analysis/engine.h"
#include "model_gen/generated_models.h"

inline AnalysisInput AnalysisInputOf(const GeneratedPump& g) {
  AnalysisInput in;
  in.segments = g.segments;
  in.branches = g.branches;
  in.branchPaths = g.paths;
  in.branchCount = static_cast<int>(g.branches.size()) - 1;
  in.pump = g.pump;
  in.pumpSegment = g.segments[2];
  auto k = [&](int kind, float k1, float kInf) {
    in.fittingTable[kind].k1 = k1;
    in.fittingTable[kind].kInf = kInf;
  };
  k(6, 300, 0.1f);    // gate valve
  k(8, 1500, 1.5f);   // swing check valve
  k(10, 800, 0.25f);  // 90 degree elbow
  k(12, 150, 0.05f);  // thru tee
  k(13, 500, 0.7f);   // side out tee
  k(18, 0, 0);        // reducer: Kinf from the diameters
  return in;
}
