// The chart of the curves: its ticks, its parts with their roles, and the screen layout whose
// axes and tick labels fall on the cells the SYSTEM CURVE screen gives them.
#include "curves/curve_chart.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "drawing/figure_canvas.h"
#include "drawing/figure_svg.h"
#include "platform/text_screen.h"

namespace {

// Design flow 500 gpm at 80 ft, zero flow 40 ft; the valves wide open take 10 ft off at the
// design flow. Pump: 120 ft at shut-off down to 40 ft at 700 gpm.
SystemCurves Curves() {
  SystemCurves s;
  s.designFlowGpm = 500;
  s.designHeadFt = 80;
  s.zeroFlowHeadFt = 40;
  for (int pct = 0; pct <= 130; pct += 10) {
    const double f = pct / 100.0, q = 500 * f;
    s.designOpening.points.push_back({q, 40 + 40 * f * f, 30});
    s.wideOpen.points.push_back({q, 40 + 30 * f * f, 30});
  }
  return s;
}

PumpCurve Pump() {
  return PumpCurve{{{0, 120, std::nullopt, std::nullopt},
                    {300, 110, 70.0, std::nullopt},
                    {500, 90, 78.0, std::nullopt},
                    {700, 40, 70.0, std::nullopt}}};
}

// Whether a cell shows a colour: as the character's colour, or as its ground (a block of a
// colour below 8 is a blank on that ground).
bool Shows(const Cell& c, int colour) {
  const int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 7;
  return (c.ch != ' ' && fg == colour) || ((c.ch == ' ' || c.ch == 220 || c.ch == 223) && bg == colour);
}

std::string Row(const TextScreen& s, int row) {
  return Utf8FromCp437(ScreenChars(s, row, 1, 80));
}

TEST(CurveChart, TickSteps) {
  const struct {
    double range;
    int ticks;
    double step;
  } cases[] = {{650, 7, 100}, {120, 5, 50}, {90, 5, 20}, {14.1, 5, 5}, {1, 5, 0.2}, {3000, 8, 500}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TickStep(c.range, c.ticks), c.step) << c.range;
}

TEST(CurveChart, ScreenLayoutPutsAxesAndLabelsOnTheirCells) {
  const SystemCurves s = Curves();
  const PumpCurve pump = Pump();
  const OperatingPoint op = FindOperatingPoint(pump, s.designOpening, 500, 1.0);
  ASSERT_EQ(op.verdict, MeetVerdict::kMet);
  TextScreen screen;
  ShowFigureOnScreen(BuildCurveChart(s, &pump, &op, ScreenChartLayout()), screen, kChartFirstRow,
                     kChartLastRow, 0);
  // Flow 0 to 700 in steps of 100 over columns 8 to 79; head 0 to 150 in steps of 50 over
  // rows 14 up to 3 (11 rows: 50 ft is 3.67 rows).
  EXPECT_EQ(Row(screen, 2).substr(0, 8), "HEAD, FT");
  EXPECT_EQ(Row(screen, 3).substr(0, 6), "   150");
  EXPECT_EQ(Row(screen, 14).substr(0, 6), "     0");
  EXPECT_EQ(Row(screen, 15).substr(7, 1), "0");
  EXPECT_EQ(Row(screen, 15).substr(77, 3), "700");  // centred on column 79
  EXPECT_NE(Row(screen, 15).find("300"), std::string::npos);
  EXPECT_NE(Row(screen, 16).find("FLOW, GPM"), std::string::npos);
  // The axes: column 8 from row 3 to 14 and row 14 from column 8 to 79, in the axis colour.
  const int axis = RoleScreenColour(FigureRole::Axis);
  for (int row = 3; row <= 14; ++row) EXPECT_TRUE(Shows(CellAt(screen, row, 8), axis)) << row;
  for (int col = 8; col <= 79; ++col) EXPECT_TRUE(Shows(CellAt(screen, 14, col), axis)) << col;
  EXPECT_FALSE(Shows(CellAt(screen, 8, 7), axis));
  // The curves and the marks in their colours somewhere on the plot.
  auto has = [&](FigureRole role) {
    for (int row = 3; row <= 14; ++row)
      for (int col = 9; col <= 79; ++col)
        if (Shows(CellAt(screen, row, col), RoleScreenColour(role))) return true;
    return false;
  };
  for (FigureRole role : {FigureRole::SystemCurve, FigureRole::PumpCurve, FigureRole::Highlight,
                          FigureRole::OperatingPoint})
    EXPECT_TRUE(has(role)) << RoleName(role);
}

// The curve of the valves wide open: one dashed line on paper; on the screen, whose canvas draws
// every line solid, pieces with gaps between them.
size_t PiecesOfWideOpen(const Figure& f) {
  int group = 0;
  for (size_t g = 0; g < f.groups.size(); ++g)
    if (f.groups[g].name == "system curve, control valves wide open") group = static_cast<int>(g) + 1;
  size_t pieces = 0;
  for (const FigurePolyline& l : f.polylines) pieces += l.group == group;
  return pieces;
}

TEST(CurveChart, TheWideOpenCurveIsDashedOnBothSurfaces) {
  const SystemCurves s = Curves();
  const Figure paper = BuildCurveChart(s, nullptr, nullptr, PaperChartLayout());
  EXPECT_EQ(PiecesOfWideOpen(paper), 1u);
  const Figure screen = BuildCurveChart(s, nullptr, nullptr, ScreenChartLayout());
  EXPECT_GT(PiecesOfWideOpen(screen), 5u);
  for (const FigurePolyline& l : screen.polylines) EXPECT_FALSE(l.dashed);
}

TEST(CurveChart, PaperChartNamesEveryPart) {
  const SystemCurves s = Curves();
  const PumpCurve pump = Pump();
  const OperatingPoint op = FindOperatingPoint(pump, s.designOpening, 500, 1.0);
  const std::string svg = FigureSvg(BuildCurveChart(s, &pump, &op, PaperChartLayout()));
  for (const char* part :
       {"SYSTEM CURVE", "FLOW, GPM", "HEAD, FT", "system curve, control valves at design opening",
        "system curve, control valves wide open", "pump curve", "design point", "operating point",
        "stroke-dasharray"})
    EXPECT_NE(svg.find(part), std::string::npos) << part;
  // Without a pump curve: no pump curve, no operating point.
  const std::string bare = FigureSvg(BuildCurveChart(s, nullptr, nullptr, PaperChartLayout()));
  EXPECT_EQ(bare.find("pump curve"), std::string::npos);
  EXPECT_EQ(bare.find("operating point"), std::string::npos);
}

}  // namespace
