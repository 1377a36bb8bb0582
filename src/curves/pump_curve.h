// The vendor's pump curve: 3 to 12 points of flow and head as the data sheet prints them, with
// the efficiency and the NPSH required where the sheet gives them; the checks that refuse a
// curve no pump can have, naming the point; the curve between its points (a monotone piecewise
// cubic); and the curve's text file, <pump>.CRV, one point a line.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "curves/monotone_cubic.h"

inline constexpr int kMinCurvePoints = 3;
inline constexpr int kMaxCurvePoints = 12;

struct PumpCurvePoint {
  double flowGpm = 0;                    // gpm
  double headFt = 0;                     // ft of the pumped fluid
  std::optional<double> efficiencyPct;   // %, where the sheet gives it
  std::optional<double> npshRequiredFt;  // ft, where the sheet gives it
};

struct PumpCurve {
  std::vector<PumpCurvePoint> points;  // in order of flow
};

// Why the curve cannot be taken, naming the point ("Point 3: ..."); empty when it can: 3 to 12
// points, flows strictly increasing, no head above that of the point before it beyond the first
// point (a curve may rise from its shut-off point), no negative value, no efficiency above 100.
std::string PumpCurveRefusal(const PumpCurve& curve);

// The curve between its points, for a valid curve. Efficiency and NPSH required are
// interpolated over the points that give them and are known only between the first and the last
// of those (at least two).
struct PumpCurveShape {
  MonotoneCubic head;
  std::optional<MonotoneCubic> efficiency;
  std::optional<MonotoneCubic> npshRequired;
  double firstFlow = 0, lastFlow = 0;  // gpm, the range of the head curve
};
PumpCurveShape ShapeOf(const PumpCurve& curve);
// Head at a flow of the curve's range.
double HeadAt(const PumpCurveShape& shape, double flowGpm);
// Efficiency (%) and NPSH required (ft) at a flow, when the curve gives them there.
std::optional<double> EfficiencyAt(const PumpCurveShape& shape, double flowGpm);
std::optional<double> NpshRequiredAt(const PumpCurveShape& shape, double flowGpm);
// The head at zero flow: the first point's when its flow is 0, else unknown.
std::optional<double> ShutOffHead(const PumpCurve& curve);

// A number typed or read for a curve: the whole text (blanks around it aside) one finite
// number; false otherwise.
bool CurveNumber(std::string_view text, double& value);

// The text of a .CRV file: one point a line, "flow,head,efficiency,npsh" with an empty field
// for a value the sheet does not give, each line ended by CR LF.
std::string PumpCurveText(const PumpCurve& curve);
// Reads the text of a .CRV file into `curve`. Blank lines are skipped. Returns the refusal
// ("Line 4: ...", or that of PumpCurveRefusal); empty when the curve is taken.
std::string ReadPumpCurveText(std::string_view text, PumpCurve& curve);
