// The system curves of a model: the total pump head required at 0, 10, 20, ... 130 % of the
// design flow, every flow of the model scaled in proportion, the static heads and the end
// pressures unchanged, each point a run of the analysis F9 makes (no second copy of its
// formulas). Two curves: with the control valves at their design opening, where every valve
// loss the design run found (control valve, balancing valve) and every equipment pressure drop
// scales with the square of the flow, and with the control valves wide open (no control valve
// loss at all); the band between them is the control range. The zero-flow point of both is the
// static head and the pressure difference of the branch that sizes the pump, or of another
// branch that needs more of them, or the head the analysis still adds when the flow vanishes
// (an equipment's minimum inlet pressure), whichever is the most.
#pragma once
#include <string>
#include <vector>

#include "analysis/engine.h"
#include "curves/operating_point.h"

inline constexpr int kCurvePercentStep = 10;
inline constexpr int kCurveLastPercent = 130;

struct SystemCurves {
  // 0 when the design run was made; else its error code and text (nothing else holds).
  int error = 0;
  std::string errorText;

  double designFlowGpm = 0;   // the pump segment's flow
  double pumpGravity = 1;     // SGp
  int sizingBranch = 0;       // of the design run
  double designHeadFt = 0;    // the total pump head required of the design run (F9's)
  double npshAvailableFt = 0; // of the design run
  double zeroFlowHeadFt = 0;  // what the pump must give at no flow (see above)

  SystemCurve designOpening;  // control valves at their design opening
  SystemCurve wideOpen;       // control valves wide open
  // The percentages of the design flow at which a run could not be made (a stock outside its
  // method's range, for instance); those points are left out of the curves.
  std::vector<int> failedPercents;
};

// Whether a segment is a control valve, as the analysis tells them: its description holds "V".
bool IsControlValveSegment(const SegmentRecord& seg);

// The input of one point: every flow scaled by `fraction`, the losses of the design run fixed
// in each segment's pressure drop (the control valves' and balancing valves' heads and the
// equipment pressure drops, scaled with the square of the fraction), the control valves' losses
// dropped when `wideOpen`. The analysis sizes no control valve on it.
AnalysisInput PointInput(const AnalysisInput& design, const AnalysisOutcome& designRun,
                         double fraction, bool wideOpen);

// Both curves of the model of `input`. The design run is made once, the other points run side
// by side on as many threads as the machine has (the analysis engine touches nothing outside
// its call), and the input is read by the caller once for all of them.
SystemCurves ComputeSystemCurves(const AnalysisInput& input);
