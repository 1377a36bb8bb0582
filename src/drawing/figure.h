// A figure: a drawing recorded once as plain data and replayed on any surface. It holds
// polylines, circles and labels in figure units (x to the right, y downward, origin at the top
// left of a `width` x `height` page), each with the role it plays (pipe, valve, axis, system
// curve, ...), never a colour: each renderer chooses how a role looks on its surface.
//
// Surfaces that replay a figure:
//   drawing/figure_svg.h     SVG text (one <g> per group, labels as <text>), read back by any
//                            XML parser
//   drawing/figure_cairo.h   cairo: PNG files, or any cairo context and box (the PDF pages)
//   drawing/figure_canvas.h  the 320x200 half-block canvas of the text screen, labels in cells
//
// Building a figure (a chart, for example):
//   Figure f = NewFigure(640, 400);
//   int curve = AddGroup(f, FigureRole::SystemCurve, "system curve");
//   AddPolyline(f, FigureRole::SystemCurve, {{40, 360}, {200, 300}, {600, 80}}, curve);
//   AddLabel(f, FigureRole::Label, {320, 390}, "FLOW, GPM", 12, LabelAnchor::Middle);
// Primitives are drawn in this order: polylines, then circles, then labels, each in the order
// they were added; a filled shape covers what was drawn before it.
#pragma once
#include <string>
#include <vector>

// What a mark of a figure stands for. Renderers map roles to their own colours and weights.
enum class FigureRole {
  Pipe,            // a run of pipe
  Valve,           // a valve symbol
  Fitting,         // elbows, tees, reducers, increasers
  Machine,         // the pump, equipment, the control valve
  Vessel,          // suction and end vessels, liquid levels
  Node,            // a node circle and its number
  Arrow,           // flow arrows
  Label,           // plain text: lengths, branch numbers, size changes, axis captions
  Title,           // the heading of a figure
  Axis,            // chart axes and their ticks
  Grid,            // chart grid lines
  SystemCurve,     // the system head curve
  PumpCurve,       // the pump head curve
  OperatingPoint,  // where the curves meet
  Highlight,       // the part of a drawing the user is looking at
  Mismatch,        // a part found wrong by a check (an elevation that does not agree)
};
constexpr int kFigureRoleCount = 16;

// The name of a role as used in files ("pipe", "system-curve", ...).
const char* RoleName(FigureRole role);

struct FigurePoint {
  double x = 0;
  double y = 0;
};

// A group ties the primitives of one thing together (one pipe run, one valve symbol, one node):
// the SVG writes it as one <g> element. Group numbers are 1-based; 0 is no group.
struct FigureGroup {
  FigureRole role = FigureRole::Label;
  std::string name;  // what it is, for readers of the file ("valve G", "node 12", "pipe 3")
};

struct FigurePolyline {
  FigureRole role = FigureRole::Pipe;
  std::vector<FigurePoint> points;
  bool closed = false;
  bool filled = false;  // a closed shape filled in its role's colour
  bool dashed = false;
  double width = 1;  // stroke width, figure units
  int group = 0;
};

struct FigureCircle {
  FigureRole role = FigureRole::Node;
  FigurePoint centre;
  double radius = 1;
  bool filled = false;  // filled with the surface's background, then outlined
  double width = 1;
  int group = 0;
};

enum class LabelAnchor { Start, Middle, End };

struct FigureLabel {
  FigureRole role = FigureRole::Label;
  FigurePoint at;  // the baseline point the anchor refers to
  std::string text;  // ASCII
  double size = 10;  // text height, figure units
  LabelAnchor anchor = LabelAnchor::Start;
  int group = 0;
};

struct Figure {
  double width = 0;
  double height = 0;
  std::vector<FigureGroup> groups;
  std::vector<FigurePolyline> polylines;
  std::vector<FigureCircle> circles;
  std::vector<FigureLabel> labels;
};

Figure NewFigure(double width, double height);
// Adds a group and returns its number.
int AddGroup(Figure& f, FigureRole role, std::string name);
FigurePolyline& AddPolyline(Figure& f, FigureRole role, std::vector<FigurePoint> points,
                            int group = 0, double width = 1);
FigureCircle& AddCircle(Figure& f, FigureRole role, FigurePoint centre, double radius,
                        int group = 0, bool filled = false);
FigureLabel& AddLabel(Figure& f, FigureRole role, FigurePoint at, std::string text, double size,
                      LabelAnchor anchor = LabelAnchor::Start, int group = 0);

// The box a label covers on its page, estimated from its size (characters 0.6 of the height
// wide, as in DejaVu Sans): the same estimate places labels apart and sizes the canvas cells.
struct FigureBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
FigureBox LabelBox(const FigureLabel& label);
bool BoxesOverlap(const FigureBox& a, const FigureBox& b);
