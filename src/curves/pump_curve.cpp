/*
 * Checks a pump curve, turns it into cubics that can be asked for head, efficiency and NPSH at a
 * flow, and converts it to and from comma-separated text. Reading parses the lines into a local
 * curve, runs the refusal checks on it and hands it over only when they pass. The shapes do no
 * checking of their own, so a curve filled in by other means has to go through the refusal check
 * first.
 */
#include "curves/pump_curve.h"

#include <cctype>
#include <cmath>

#include "base/numbers.h"

namespace {

std::string PointText(size_t index) {
  return "Point " + std::to_string(index + 1) + ": ";
}

// A curve over the points that give a value; none with fewer than two.
template <typename Get>
std::optional<MonotoneCubic> OptionalCurve(const PumpCurve& curve, Get get) {
  std::vector<double> x, y;
  for (const PumpCurvePoint& pt : curve.points) {
    if (const std::optional<double> v = get(pt)) {
      x.push_back(pt.flowGpm);
      y.push_back(*v);
    }
  }
  if (x.size() < 2) return std::nullopt;
  return FitMonotoneCubic(x, y);
}

// Beyond its ends the cubic would go on along a straight line, so flows there give nothing. With
// efficiencies at 100 and 300 gpm only, 200 gpm gets a value and 50 gpm none.
std::optional<double> WithinRange(const std::optional<MonotoneCubic>& c, double flow) {
  if (!c || flow < c->x.front() || flow > c->x.back()) return std::nullopt;
  return CubicAt(*c, flow);
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

bool CurveNumber(std::string_view text, double& value) {
  const std::string field = Trim(text);
  if (field.empty()) return false;
  size_t used = 0;
  try {
    value = std::stod(field, &used);
  } catch (...) {
    return false;
  }
  // Parsing stops at the first character that does not fit, so 12x reads as 12 with 2 of 3
  // characters used and is refused here, as are inf and nan, which do parse. The value may already
  // be overwritten when false is returned.
  return used == field.size() && std::isfinite(value);
}

std::string PumpCurveRefusal(const PumpCurve& curve) {
  const std::vector<PumpCurvePoint>& pts = curve.points;
  if (pts.size() < static_cast<size_t>(kMinCurvePoints) ||
      pts.size() > static_cast<size_t>(kMaxCurvePoints))
    return "A pump curve takes 3 to 12 points";
  for (size_t i = 0; i < pts.size(); ++i) {
    const PumpCurvePoint& pt = pts[i];
    const bool negative = pt.flowGpm < 0 || pt.headFt < 0 ||
                          (pt.efficiencyPct && *pt.efficiencyPct < 0) ||
                          (pt.npshRequiredFt && *pt.npshRequiredFt < 0);
    if (negative) return PointText(i) + "a value is negative";
    if (pt.efficiencyPct && *pt.efficiencyPct > 100)
      return PointText(i) + "efficiency above 100 %";
    if (i == 0) continue;
    // Equal flows are refused too, as they would make an interval of zero width in the cubic. The
    // index counts from 0, so it is also the previous point's printed number: at index 2 the text
    // is "Point 3: flow not above point 2".
    if (!(pt.flowGpm > pts[i - 1].flowGpm))
      return PointText(i) + "flow not above point " + std::to_string(i);
    if (i >= 2 && pt.headFt > pts[i - 1].headFt)
      return PointText(i) + "head rises above point " + std::to_string(i);
  }
  return "";
}

PumpCurveShape ShapeOf(const PumpCurve& curve) {
  PumpCurveShape s;
  std::vector<double> x, y;
  for (const PumpCurvePoint& pt : curve.points) {
    x.push_back(pt.flowGpm);
    y.push_back(pt.headFt);
  }
  s.head = FitMonotoneCubic(x, y);
  s.efficiency = OptionalCurve(curve, [](const PumpCurvePoint& pt) { return pt.efficiencyPct; });
  s.npshRequired =
      OptionalCurve(curve, [](const PumpCurvePoint& pt) { return pt.npshRequiredFt; });
  if (!x.empty()) {
    s.firstFlow = x.front();
    s.lastFlow = x.back();
  }
  return s;
}

double HeadAt(const PumpCurveShape& shape, double flowGpm) {
  return CubicAt(shape.head, flowGpm);
}

std::optional<double> EfficiencyAt(const PumpCurveShape& shape, double flowGpm) {
  return WithinRange(shape.efficiency, flowGpm);
}

std::optional<double> NpshRequiredAt(const PumpCurveShape& shape, double flowGpm) {
  return WithinRange(shape.npshRequired, flowGpm);
}

std::optional<double> ShutOffHead(const PumpCurve& curve) {
  if (curve.points.empty() || curve.points.front().flowGpm != 0) return std::nullopt;
  return curve.points.front().headFt;
}

std::string PumpCurveText(const PumpCurve& curve) {
  std::string text;
  for (const PumpCurvePoint& pt : curve.points) {
    text += NumberText(pt.flowGpm) + "," + NumberText(pt.headFt) + ",";
    if (pt.efficiencyPct) text += NumberText(*pt.efficiencyPct);
    // The comma is written even when the efficiency is missing, so that the NPSH stays in the
    // fourth field.
    text += ",";
    if (pt.npshRequiredFt) text += NumberText(*pt.npshRequiredFt);
    text += "\r\n";
  }
  return text;
}

std::string ReadPumpCurveText(std::string_view text, PumpCurve& curve) {
  PumpCurve read;
  size_t lineNo = 0, at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Blank lines count as well, so the number in a message matches the line in the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty()) continue;
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
      const size_t comma = line.find(',', from);
      fields.push_back(Trim(line.substr(from, comma == std::string_view::npos ? comma : comma - from)));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    const std::string where = "Line " + std::to_string(lineNo) + ": ";
    if (fields.size() < 2 || fields.size() > 4)
      return where + "a point is flow, head, efficiency, NPSH";
    PumpCurvePoint pt;
    if (!CurveNumber(fields[0], pt.flowGpm) || !CurveNumber(fields[1], pt.headFt))
      return where + "flow and head must be numbers";
    for (size_t f = 2; f < fields.size(); ++f) {
      if (fields[f].empty()) continue;
      double v = 0;
      if (!CurveNumber(fields[f], v)) return where + "not a number";
      (f == 2 ? pt.efficiencyPct : pt.npshRequiredFt) = v;
    }
    read.points.push_back(pt);
  }
  // These refusals name points, not lines. Text with no points fails here on the minimum count,
  // and on a refusal the caller's curve is left as it was.
  std::string refusal = PumpCurveRefusal(read);
  if (refusal.empty()) curve = std::move(read);
  return refusal;
}
