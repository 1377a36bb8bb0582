/*
 * Turns the computed curves into a figure of lines, circles and labels, for screen or paper
 * according to the layout it is given. BuildCurveChart first reduces the curves to shapes, then
 * finds the ranges of flow and head, rounds them out to whole tick steps and keeps them in a
 * Scale. The axes, curves and markers are all placed through that one Scale, so it must be
 * complete before the first part is added. Parts added later lie over earlier ones, which fixes
 * the order of the drawing.
 */
#include "curves/curve_chart.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

constexpr int kSamples = 96;  // points of a drawn curve

// The screen's canvas: 4 points to a column and 8 to a row; the band of the chart's rows is
// the figure, so that a figure unit is a canvas point.
constexpr double kColumnPoints = 4, kRowPoints = 8;
// x of the middle of a column, y of the middle of a row of the chart's band.
double ColumnX(int col) {
  // Column 1 gives x = 1 and column 8 gives 4 * 7 + 1 = 29, within that column's points 28 to 31.
  return kColumnPoints * (col - 1) + 1;
}
double RowY(int row) {
  return kRowPoints * (row - kChartFirstRow) + 4;
}

// Maps flow and head to figure units. Both ranges must be wider than zero, as X and Y divide by
// them, and the layout behind `l` must outlive the scale. Y subtracts from the bottom because
// figure y grows downward while head grows upward.
struct Scale {
  double flowMax = 1, headMin = 0, headMax = 1;
  double flowStep = 1, headStep = 1;
  const ChartLayout* l = nullptr;
  double X(double flow) const {
    return l->plotLeft + (l->plotRight - l->plotLeft) * flow / flowMax;
  }
  double Y(double head) const {
    return l->plotBottom - (l->plotBottom - l->plotTop) * (head - headMin) / (headMax - headMin);
  }
};

// A label whose text is centred on `y` (the renderers place a label by its baseline).
FigureLabel& Label(Figure& f, FigureRole role, double x, double y, std::string text,
                   const ChartLayout& l, LabelAnchor anchor, int group = 0) {
  return AddLabel(f, role, {x, y + 0.3 * l.labelSize}, std::move(text), l.labelSize, anchor, group);
}

// The pieces of a line drawn `piece` long with gaps as long between them.
std::vector<std::vector<FigurePoint>> Dashes(const std::vector<FigurePoint>& pts, double piece) {
  // Walks the line and switches between drawn and gap each time `piece` is used up. With piece 12,
  // a straight line from x = 0 to 30 gives 0 to 12 and 24 to 30. `pts` must not be empty, and
  // `piece` must be above zero or the inner loop would not end.
  std::vector<std::vector<FigurePoint>> out;
  bool drawn = true;
  double left = piece;  // of the current piece or gap
  std::vector<FigurePoint> current = {pts.front()};
  for (size_t i = 1; i < pts.size(); ++i) {
    FigurePoint a = pts[i - 1];
    const FigurePoint b = pts[i];
    double length = std::hypot(b.x - a.x, b.y - a.y);
    while (length >= left) {
      const double t = left / length;
      a = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      length -= left;
      if (drawn) {
        current.push_back(a);
        out.push_back(std::move(current));
      }
      current = {a};
      drawn = !drawn;
      left = piece;
    }
    // What is left of the piece or gap carries over to the next segment, so the dashes keep their
    // length across the sample points.
    left -= length;
    if (drawn) current.push_back(b);
  }
  if (drawn && current.size() > 1) out.push_back(std::move(current));
  return out;
}

void AddCurve(Figure& f, FigureRole role, const MonotoneCubic& c, double from, double to,
              const Scale& s, int group, bool dashed) {
  // The pump curve may run past the flow axis, so it is cut at the last tick. The test below also
  // drops a curve that starts beyond it.
  to = std::min(to, s.flowMax);
  if (!(from < to)) return;
  std::vector<FigurePoint> pts;
  for (int i = 0; i <= kSamples; ++i) {
    const double q = from + (to - from) * i / kSamples;
    // Heads outside the axis are held at its ends, so the line runs along the edge of the plot
    // instead of leaving it.
    const double h = std::clamp(CubicAt(c, q), s.headMin, s.headMax);
    pts.push_back({s.X(q), s.Y(h)});
  }
  if (dashed && s.l->dashPiece > 0) {
    for (std::vector<FigurePoint>& d : Dashes(pts, s.l->dashPiece))
      AddPolyline(f, role, std::move(d), group, 1.5);
    return;
  }
  FigurePolyline& line = AddPolyline(f, role, std::move(pts), group, 1.5);
  line.dashed = dashed;
}

}  // namespace

ChartLayout ScreenChartLayout() {
  // In points the canvas is 319 by 119, with the plot from x = 29 to 313 and y = 12 to 100. Each
  // value comes from a text cell, so changing a row or column here moves the marks and their
  // labels together.
  ChartLayout l;
  l.width = kColumnPoints * 80 - 1;
  l.height = kRowPoints * (kChartLastRow - kChartFirstRow + 1) - 1;
  l.plotLeft = ColumnX(8);
  l.plotRight = ColumnX(79);
  l.plotTop = RowY(3);
  l.plotBottom = RowY(14);
  l.labelSize = kRowPoints;
  l.tickLength = 2;
  l.markerSize = 3;
  l.yLabelRight = ColumnX(6);
  l.xLabelBaseline = RowY(15);
  l.xCaption = {(l.plotLeft + l.plotRight) / 2, RowY(16)};
  l.yCaption = {ColumnX(1), RowY(2)};
  l.maxFlowTicks = 7;
  l.maxHeadTicks = 5;
  l.dashPiece = 3 * kColumnPoints;
  return l;
}

ChartLayout PaperChartLayout() {
  ChartLayout l;
  l.width = 640;
  l.height = 400;
  l.plotLeft = 70;
  l.plotRight = 610;
  l.plotTop = 70;
  l.plotBottom = 340;
  l.labelSize = 12;
  l.tickLength = 5;
  l.markerSize = 5;
  l.yLabelRight = 62;
  l.xLabelBaseline = 356;
  l.xCaption = {340, 382};
  l.yCaption = {10, 52};
  l.maxFlowTicks = 8;
  l.maxHeadTicks = 8;
  l.grid = true;
  l.titleAndLegend = true;
  return l;
}

double TickStep(double range, int maxTicks) {
  // A range that is zero, negative or not a number would break the logarithm, so it gets a step of
  // 1.
  if (!(range > 0) || maxTicks < 1) return 1;
  const double raw = range / maxTicks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // For a range of 430 and 7 ticks, raw is 61.4 and power 10; 10, 20 and 50 are too small, so the
  // step is 100. The small tolerance keeps a raw step that rounding has left a hair above 20 from
  // jumping to 50.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

Figure BuildCurveChart(const SystemCurves& curves, const PumpCurve* pump,
                       const OperatingPoint* operating, const ChartLayout& l) {
  Figure f = NewFigure(l.width, l.height);
  const SystemCurveShape design = ShapeOf(curves.designOpening);
  const SystemCurveShape open = ShapeOf(curves.wideOpen);
  std::optional<PumpCurveShape> pumpShape;
  // A null pump and one without points are treated alike: no pump curve is drawn and its legend
  // entry is left out.
  if (pump != nullptr && !pump->points.empty()) pumpShape = ShapeOf(*pump);

  // The ranges: every system point, and the pump curve up to twice the system's last flow.
  double flowMax = design.lastFlow, headMin = 0, headMax = 0;
  for (const SystemCurve* c : {&curves.designOpening, &curves.wideOpen})
    for (const SystemCurvePoint& pt : c->points) {
      headMin = std::min(headMin, pt.headFt);
      headMax = std::max(headMax, pt.headFt);
    }
  if (pumpShape) {
    // With a last system flow of 600 and a pump curve to 2000, the axis has to reach only 1200.
    // Pump points beyond that do not raise the head range either, since they will not be seen.
    flowMax = std::max(flowMax, std::min(pumpShape->lastFlow, 2 * design.lastFlow));
    for (const PumpCurvePoint& pt : pump->points)
      if (pt.flowGpm <= flowMax) headMax = std::max(headMax, pt.headFt);
  }
  if (!(flowMax > 0)) flowMax = 1;
  if (!(headMax > headMin)) headMax = headMin + 1;

  Scale s;
  s.l = &l;
  // The ends are rounded outward to whole steps. Heads from -12 to 95 with 8 ticks get a step of
  // 20 and an axis from -20 to 100. The 1e-9 keeps an end that already lies on a tick from gaining
  // another step.
  s.flowStep = TickStep(flowMax, l.maxFlowTicks);
  s.flowMax = std::ceil(flowMax / s.flowStep - 1e-9) * s.flowStep;
  s.headStep = TickStep(headMax - headMin, l.maxHeadTicks);
  s.headMin = std::floor(headMin / s.headStep + 1e-9) * s.headStep;
  s.headMax = std::ceil(headMax / s.headStep - 1e-9) * s.headStep;
  if (!(s.headMax > s.headMin)) s.headMax = s.headMin + s.headStep;

  if (l.titleAndLegend)
    AddLabel(f, FigureRole::Title, {l.width / 2, 24}, "SYSTEM CURVE", 1.4 * l.labelSize,
             LabelAnchor::Middle);

  // Axes, ticks, tick labels and captions.
  const int axes = AddGroup(f, FigureRole::Axis, "axes");
  AddPolyline(f, FigureRole::Axis,
              {{l.plotLeft, l.plotTop}, {l.plotLeft, l.plotBottom}, {l.plotRight, l.plotBottom}},
              axes);
  // Repeated addition can carry the last tick slightly past the maximum; the margin of a millionth
  // of a step still lets it be drawn.
  for (double q = 0; q <= s.flowMax + s.flowStep * 1e-6; q += s.flowStep) {
    const double x = s.X(q);
    if (l.grid && q > 0)
      AddPolyline(f, FigureRole::Grid, {{x, l.plotTop}, {x, l.plotBottom}}, axes, 0.5);
    AddPolyline(f, FigureRole::Axis, {{x, l.plotBottom}, {x, l.plotBottom + l.tickLength}}, axes);
    Label(f, FigureRole::Label, x, l.xLabelBaseline, NumberText(q), l, LabelAnchor::Middle, axes);
  }
  for (double h = s.headMin; h <= s.headMax + s.headStep * 1e-6; h += s.headStep) {
    const double y = s.Y(h);
    if (l.grid && h > s.headMin)
      AddPolyline(f, FigureRole::Grid, {{l.plotLeft, y}, {l.plotRight, y}}, axes, 0.5);
    AddPolyline(f, FigureRole::Axis, {{l.plotLeft - l.tickLength, y}, {l.plotLeft, y}}, axes);
    // Counting up from a negative head may reach zero as a tiny remainder, which is printed as a
    // plain 0.
    Label(f, FigureRole::Label, l.yLabelRight, y, NumberText(std::fabs(h) < 1e-9 ? 0 : h), l,
          LabelAnchor::End, axes);
  }
  Label(f, FigureRole::Label, l.xCaption.x, l.xCaption.y, "FLOW, GPM", l, LabelAnchor::Middle,
        axes);
  Label(f, FigureRole::Label, l.yCaption.x, l.yCaption.y, "HEAD, FT", l, LabelAnchor::Start, axes);

  // The curves: wide open first, so that the design opening is drawn over it where they meet.
  if (curves.wideOpen.points.size() >= 2)
    AddCurve(f, FigureRole::SystemCurve, open.head, open.firstFlow, open.lastFlow, s,
             AddGroup(f, FigureRole::SystemCurve, "system curve, control valves wide open"), true);
  if (curves.designOpening.points.size() >= 2)
    AddCurve(f, FigureRole::SystemCurve, design.head, design.firstFlow, design.lastFlow, s,
             AddGroup(f, FigureRole::SystemCurve, "system curve, control valves at design opening"),
             false);
  if (pumpShape)
    AddCurve(f, FigureRole::PumpCurve, pumpShape->head, pumpShape->firstFlow, pumpShape->lastFlow,
             s, AddGroup(f, FigureRole::PumpCurve, "pump curve"), false);

  // The design point: a cross; the operating point: a circle.
  const double m = l.markerSize;
  // The head is clamped so that the cross keeps its height within the plot even when the design
  // head lies outside the range of the curve points.
  const FigurePoint dp{s.X(curves.designFlowGpm),
                       s.Y(std::clamp(curves.designHeadFt, s.headMin, s.headMax))};
  const int designGroup = AddGroup(f, FigureRole::Highlight, "design point");
  AddPolyline(f, FigureRole::Highlight, {{dp.x - m, dp.y}, {dp.x + m, dp.y}}, designGroup, 1.5);
  AddPolyline(f, FigureRole::Highlight, {{dp.x, dp.y - m}, {dp.x, dp.y + m}}, designGroup, 1.5);
  if (operating != nullptr && operating->verdict == MeetVerdict::kMet)
    AddCircle(f, FigureRole::OperatingPoint, {s.X(operating->flowGpm), s.Y(operating->headFt)}, m,
              AddGroup(f, FigureRole::OperatingPoint, "operating point"));

  if (l.titleAndLegend) {
    const struct {
      FigureRole role;
      const char* text;
      bool dashed;
    } legend[] = {
        {FigureRole::SystemCurve, "system: valves at design", false},
        {FigureRole::SystemCurve, "system: valves wide open", true},
        {FigureRole::PumpCurve, "pump curve", false},
    };
    double x = l.plotLeft;
    for (const auto& e : legend) {
      if (e.role == FigureRole::PumpCurve && !pumpShape) continue;
      FigurePolyline& swatch = AddPolyline(f, e.role, {{x, 38}, {x + 20, 38}}, 0, 1.5);
      swatch.dashed = e.dashed;
      Label(f, FigureRole::Label, x + 24, 38, e.text, l, LabelAnchor::Start);
      // The text width is estimated at 0.6 of the label size per character. On paper "pump curve"
      // takes 24 + 72 + 16 = 112 units, swatch and gap included.
      x += 24 + 0.6 * l.labelSize * static_cast<double>(std::string(e.text).size()) + 16;
    }
  }
  return f;
}
