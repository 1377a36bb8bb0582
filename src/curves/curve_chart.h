// The chart of the system curves and the pump curve as a figure (drawing/figure.h): flow
// across, head up, the axes with their ticks and tick labels, the system curve with the
// control valves at their design opening and with them wide open, the vendor's pump curve, the
// design point and the operating point. One builder, two layouts: the screen's, whose marks
// and labels fall on the text cells of the SYSTEM CURVE screen, and the paper's, for the SVG
// file and the PDF page.
#pragma once
#include <optional>

#include "curves/operating_point.h"
#include "curves/pump_curve.h"
#include "curves/system_curve.h"
#include "drawing/figure.h"

// Where a chart puts its parts, in figure units (y downward).
struct ChartLayout {
  double width = 0, height = 0;
  double plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
  double labelSize = 10;   // text height of tick labels and captions
  double tickLength = 4;   // outside the plot box
  double markerSize = 4;   // half the width of the design point's cross, the operating point's radius
  double yLabelRight = 0;  // x where the head tick labels end
  double xLabelBaseline = 0;
  FigurePoint xCaption, yCaption;  // "FLOW, GPM" (middle) and "HEAD, FT" (start)
  int maxFlowTicks = 6, maxHeadTicks = 5;
  bool grid = false;           // grid lines at the ticks
  bool titleAndLegend = false; // "SYSTEM CURVE" and the legend of the curves, above the plot
  // A dashed curve as pieces this long with gaps as long, for a surface that draws every line
  // solid (the screen's canvas); 0: one line marked dashed.
  double dashPiece = 0;
};

// The SYSTEM CURVE screen's chart: rows kChartFirstRow to kChartLastRow of the text screen,
// the head tick labels ending at column 6, the plot from column 8 to 79 and from row 3 to 14,
// the flow tick labels on row 15 and "FLOW, GPM" on row 16, "HEAD, FT" at row 2, column 1.
inline constexpr int kChartFirstRow = 2;
inline constexpr int kChartLastRow = 16;
ChartLayout ScreenChartLayout();
// A 640 x 400 page with the title and the legend.
ChartLayout PaperChartLayout();

// The step between ticks for a range: 1, 2 or 5 times a power of ten, the smallest that
// needs no more than `maxTicks` steps.
double TickStep(double range, int maxTicks);

// The chart of `curves`, with the pump curve and the operating point when given.
Figure BuildCurveChart(const SystemCurves& curves, const PumpCurve* pump,
                       const OperatingPoint* operating, const ChartLayout& layout);
