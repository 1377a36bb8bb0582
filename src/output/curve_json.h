// The curve study of a pump as JSON: the system curves, the pump curve and the operating point,
// what `torvex curve --json` writes. Numbers are plain JSON numbers (ft, gpm, %, hp); a value
// the pump curve does not give is null.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "curves/curve_study.h"

nlohmann::ordered_json CurveStudyJson(const std::string& pump, const CurveStudy& study);
