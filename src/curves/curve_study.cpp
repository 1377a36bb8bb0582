/*
 * Brings together the system curves, the pump curve from its file and the point where they meet.
 * The meeting point needs both curves, so FindStudyOperatingPoint comes last and must be called
 * again whenever the pump curve is replaced.
 */
#include "curves/curve_study.h"

#include "base/errors.h"
#include "base/files.h"
#include "program.h"
#include "projects/pump_files.h"

void FindStudyOperatingPoint(CurveStudy& study) {
  // Cleared first, so that a removed pump leaves no old meeting point behind.
  study.operating.reset();
  if (!study.pump || study.system.error != 0 || study.system.designOpening.points.size() < 2)
    return;
  study.operating = FindOperatingPoint(*study.pump, study.system.designOpening,
                                       study.system.designFlowGpm, study.system.pumpGravity);
}

std::optional<PumpCurve> ReadPumpCurveFile(const std::string& path, std::string& problem) {
  problem.clear();
  // A missing file just means no pump curve: `problem` stays empty, which tells it from a file
  // that was refused.
  if (!FileExists(path)) return std::nullopt;
  PumpCurve curve;
  std::string refusal;
  try {
    refusal = ReadPumpCurveText(ReadWholeFile(path), curve);
  } catch (const TrapError& e) {
    refusal = e.what();
  }
  if (!refusal.empty()) {
    problem = NamePart(path) + ": " + refusal;
    return std::nullopt;
  }
  return curve;
}

void WritePumpCurveFile(const std::string& path, const PumpCurve& curve) {
  if (curve.points.empty()) {
    DeleteFileNamed(path);
    return;
  }
  WriteWholeFile(path, PumpCurveText(curve));
}

CurveStudy StudyCurves(const AnalysisInput& input, const std::string& curveFile) {
  CurveStudy study;
  study.system = ComputeSystemCurves(input);
  study.pump = ReadPumpCurveFile(curveFile, study.pumpProblem);
  FindStudyOperatingPoint(study);
  return study;
}

CurveStudy StudyModelCurves(Program& p) {
  return StudyCurves(ReadAnalysisInput(p), CurveFileInUse(p));
}
