// What the SYSTEM CURVE screen and `torvex curve` state for a model: its system curves, the
// pump curve stored with it (<pump>.CRV) and the operating point of the two. Both read the same
// study, so that no figure of the screen has a second copy behind the command line.
#pragma once
#include <optional>
#include <string>

#include "curves/curve_chart.h"
#include "curves/operating_point.h"
#include "curves/pump_curve.h"
#include "curves/system_curve.h"

struct Program;

struct CurveStudy {
  SystemCurves system;
  std::optional<PumpCurve> pump;  // a curve that passed its checks
  std::string pumpProblem;        // why a .CRV file that is there could not be taken
  std::optional<OperatingPoint> operating;  // with a pump curve
};

// The operating point of the study's pump curve on its design-opening curve (none without a
// pump curve or system curve).
void FindStudyOperatingPoint(CurveStudy& study);

// Reads the pump curve file `path`: no curve when there is none; a file that cannot be taken
// gives no curve and, in `problem`, the file's name and why ("P1.CRV: Line 2: ...").
std::optional<PumpCurve> ReadPumpCurveFile(const std::string& path, std::string& problem);
// Writes the curve to `path`; a curve of no points deletes the file. Raises TrapError as
// WriteWholeFile does.
void WritePumpCurveFile(const std::string& path, const PumpCurve& curve);

// The study of a model read into an analysis input, with the pump curve of the file `curveFile`.
CurveStudy StudyCurves(const AnalysisInput& input, const std::string& curveFile);
// The study of the model the program holds: its working files (or the file set in use) read
// once into an analysis input, and the curve file beside them.
CurveStudy StudyModelCurves(Program& p);
