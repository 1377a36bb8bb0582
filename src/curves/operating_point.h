// Where the pump runs: the point at which the vendor's pump curve meets the system curve with
// the control valves at their design opening, and what the pump does there: the flow against
// the design flow, the head, the efficiency, the hydraulic and brake horsepower, the NPSH
// required against the NPSH available with the margin verdict, and the shut-off head. Plain
// values in and out.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "curves/pump_curve.h"

// One computed point of a system curve.
struct SystemCurvePoint {
  double flowGpm = 0;          // pump flow, gpm
  double headFt = 0;           // total pump head required, ft of pump fluid
  double npshAvailableFt = 0;  // at this flow, ft
};

// A system curve as computed points in order of flow.
struct SystemCurve {
  std::vector<SystemCurvePoint> points;
};

// The system curve between its points (a monotone piecewise cubic); its head and NPSH
// available at a flow of its range.
struct SystemCurveShape {
  MonotoneCubic head;
  MonotoneCubic npshAvailable;
  double firstFlow = 0, lastFlow = 0;
};
SystemCurveShape ShapeOf(const SystemCurve& curve);
double HeadAt(const SystemCurveShape& shape, double flowGpm);

enum class MeetVerdict {
  kMet,            // the curves meet: the operating point holds
  kPumpTooSmall,   // the pump's head is below the system's at every flow the two share
  kNoPumpNeeded,   // the curves do not meet and the system needs no head at the design flow
  kBeyondCurves,   // the pump's head is still above the system's where one of the curves ends
  kNoCommonFlow,   // the pump curve lies outside the flows of the system curve
};
// The message the screen and the command line show for a verdict other than kMet.
std::string MeetMessage(MeetVerdict verdict);

// The NPSH margin: the NPSH available is at least 1.1 times the NPSH required and at least
// 3 ft above it.
bool NpshMarginMet(double available, double required);

struct OperatingPoint {
  MeetVerdict verdict = MeetVerdict::kPumpTooSmall;
  double flowGpm = 0;  // gpm
  double headFt = 0;   // ft
  double percentOfDesign = 0;
  double hydraulicHorsepower = 0;
  std::optional<double> efficiencyPct;
  std::optional<double> brakeHorsepower;  // hydraulic horsepower / efficiency
  std::optional<double> npshRequiredFt;
  double npshAvailableFt = 0;
  std::optional<bool> npshMarginMet;  // known where the NPSH required is
  std::optional<double> shutOffHeadFt;
};

// The operating point of a valid pump curve on a system curve (pump flows and heads), with
// the pump fluid's specific gravity for the horsepower. Where the curves meet more than once
// (a pump curve that rises from its shut-off point) the point of the highest flow is taken,
// the one the pump runs at steadily. The point is found by bisection of a bracket to a
// millionth of the flow range.
OperatingPoint FindOperatingPoint(const PumpCurve& pump, const SystemCurve& system,
                                  double designFlowGpm, double specificGravity);

// Hydraulic horsepower of a flow against a head: gpm x ft x SG / 3960.
double HydraulicHorsepower(double flowGpm, double headFt, double specificGravity);
