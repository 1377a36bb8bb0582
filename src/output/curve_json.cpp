/*
 * Turns a curve study into one JSON object, whose keys come out in the order they are assigned.
 * The system curves are always written, while the pump curve and the operating point are null when
 * the study lacks them. Figures pass through small helpers that pick their precision and turn
 * infinities and NaN into null, since JSON has no notation for them.
 */
#include "output/curve_json.h"

#include <cmath>

#include "output/result_numbers.h"

namespace {

using Json = nlohmann::ordered_json;

// A figure the analysis holds as a single, as the shortest decimal that reads back as it.
Json Single(double value) {
  // Widening a float directly would show its binary error: 0.1 would come out as
  // 0.10000000149011612. Going through the shortest text gives 0.1.
  if (!std::isfinite(value)) return nullptr;
  return std::stod(ShortestText(static_cast<float>(value)));
}

// A figure computed here (between the points of the curves), as the double it is.
Json Number(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

// A missing value and a non-finite one both end as null, so a reader can't tell them apart.
Json Value(const std::optional<double>& v) {
  return v ? Number(*v) : Json(nullptr);
}

Json Points(const SystemCurve& curve, double designFlow) {
  Json points = Json::array();
  for (const SystemCurvePoint& pt : curve.points)
    points.push_back(
        {{"percentOfDesign", std::round(designFlow > 0 ? 100 * pt.flowGpm / designFlow : 0.0)},
         {"flowGpm", Single(pt.flowGpm)},
         {"headFt", Single(pt.headFt)},
         {"npshAvailableFt", Single(pt.npshAvailableFt)}});
  return points;
}

const char* VerdictName(MeetVerdict v) {
  switch (v) {
    case MeetVerdict::kMet: return "met";
    case MeetVerdict::kPumpTooSmall: return "pump-too-small";
    case MeetVerdict::kNoPumpNeeded: return "no-pump-needed";
    case MeetVerdict::kBeyondCurves: return "beyond-curves";
    case MeetVerdict::kNoCommonFlow: return "no-common-flow";
  }
  return "";
}

}  // namespace

Json CurveStudyJson(const std::string& pump, const CurveStudy& study) {
  const SystemCurves& s = study.system;
  Json j;
  j["pump"] = pump;
  j["designFlowGpm"] = Single(s.designFlowGpm);
  j["designHeadFt"] = Single(s.designHeadFt);
  j["sizingBranch"] = s.sizingBranch;
  j["pumpSpecificGravity"] = Single(s.pumpGravity);
  j["zeroFlowHeadFt"] = Single(s.zeroFlowHeadFt);
  j["systemCurve"] = {{"valvesAtDesignOpening", Points(s.designOpening, s.designFlowGpm)},
                      {"valvesWideOpen", Points(s.wideOpen, s.designFlowGpm)}};
  j["failedPercents"] = s.failedPercents;
  if (study.pump) {
    Json points = Json::array();
    for (const PumpCurvePoint& pt : study.pump->points)
      points.push_back({{"flowGpm", Number(pt.flowGpm)},
                        {"headFt", Number(pt.headFt)},
                        {"efficiencyPct", Value(pt.efficiencyPct)},
                        {"npshRequiredFt", Value(pt.npshRequiredFt)}});
    j["pumpCurve"] = points;
  } else {
    j["pumpCurve"] = nullptr;
  }
  // Unlike the null entries, this key is left out altogether when there is no problem to report.
  if (!study.pumpProblem.empty()) j["pumpCurveProblem"] = study.pumpProblem;
  if (study.operating) {
    const OperatingPoint& op = *study.operating;
    Json o;
    o["verdict"] = VerdictName(op.verdict);
    // Only a met verdict carries the figures of the meeting point; the other verdicts carry a
    // message in their place.
    if (op.verdict == MeetVerdict::kMet) {
      o["flowGpm"] = Number(op.flowGpm);
      o["headFt"] = Number(op.headFt);
      o["percentOfDesign"] = Number(op.percentOfDesign);
      o["efficiencyPct"] = Value(op.efficiencyPct);
      o["hydraulicHorsepower"] = Number(op.hydraulicHorsepower);
      o["brakeHorsepower"] = Value(op.brakeHorsepower);
      o["npshRequiredFt"] = Value(op.npshRequiredFt);
      o["npshAvailableFt"] = Number(op.npshAvailableFt);
      // Three outcomes: true, false, or null when the margin was not determined. The optional is
      // dereferenced so that a false result is not mistaken for a missing one.
      o["npshMarginMet"] = op.npshMarginMet ? Json(*op.npshMarginMet) : Json(nullptr);
    } else {
      o["message"] = MeetMessage(op.verdict);
    }
    // Written for every verdict, since it stands outside the branch above.
    o["shutOffHeadFt"] = Value(op.shutOffHeadFt);
    j["operatingPoint"] = o;
  } else {
    j["operatingPoint"] = nullptr;
  }
  return j;
}
