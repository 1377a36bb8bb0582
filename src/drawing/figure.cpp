/*
 * Builds up a Figure by appending to its vectors and estimates the space its labels take. The
 * adders copy their arguments into a new element and hand back a reference to it, through which a
 * caller sets what has no parameter, such as `closed` or `dashed`. A group has to be added before
 * the marks that carry its number.
 */
#include "drawing/figure.h"

#include <utility>

const char* RoleName(FigureRole role) {
  switch (role) {
    case FigureRole::Pipe: return "pipe";
    case FigureRole::Valve: return "valve";
    case FigureRole::Fitting: return "fitting";
    case FigureRole::Machine: return "machine";
    case FigureRole::Vessel: return "vessel";
    case FigureRole::Node: return "node";
    case FigureRole::Arrow: return "arrow";
    case FigureRole::Label: return "label";
    case FigureRole::Title: return "title";
    case FigureRole::Axis: return "axis";
    case FigureRole::Grid: return "grid";
    case FigureRole::SystemCurve: return "system-curve";
    case FigureRole::PumpCurve: return "pump-curve";
    case FigureRole::OperatingPoint: return "operating-point";
    case FigureRole::Highlight: return "highlight";
    case FigureRole::Mismatch: return "mismatch";
  }
  // Reached only by a value outside the enumerators, since the switch has no default.
  return "label";
}

Figure NewFigure(double width, double height) {
  Figure f;
  f.width = width;
  f.height = height;
  return f;
}

int AddGroup(Figure& f, FigureRole role, std::string name) {
  f.groups.push_back(FigureGroup{role, std::move(name)});
  // The size after the push is the 1-based number: the first group gets 1, its index plus one.
  return static_cast<int>(f.groups.size());
}

FigurePolyline& AddPolyline(Figure& f, FigureRole role, std::vector<FigurePoint> points,
                            int group, double width) {
  FigurePolyline line;
  line.role = role;
  line.points = std::move(points);
  line.group = group;
  line.width = width;
  f.polylines.push_back(std::move(line));
  // The reference points into the vector, so the next AddPolyline may reallocate and leave it
  // dangling; use it before adding another.
  return f.polylines.back();
}

FigureCircle& AddCircle(Figure& f, FigureRole role, FigurePoint centre, double radius, int group,
                        bool filled) {
  FigureCircle c;
  c.role = role;
  c.centre = centre;
  c.radius = radius;
  c.group = group;
  c.filled = filled;
  f.circles.push_back(c);
  return f.circles.back();
}

FigureLabel& AddLabel(Figure& f, FigureRole role, FigurePoint at, std::string text, double size,
                      LabelAnchor anchor, int group) {
  FigureLabel l;
  l.role = role;
  l.at = at;
  l.text = std::move(text);
  l.size = size;
  l.anchor = anchor;
  l.group = group;
  f.labels.push_back(std::move(l));
  return f.labels.back();
}

FigureBox LabelBox(const FigureLabel& label) {
  // Counts bytes: "FLOW, GPM" at size 12 is 0.6 * 12 * 9 = 64.8 wide, so with a Middle anchor at x
  // 320 it runs from 287.6 to 352.4.
  const double w = 0.6 * label.size * static_cast<double>(label.text.size());
  double left = label.at.x;
  if (label.anchor == LabelAnchor::Middle) left -= w / 2;
  if (label.anchor == LabelAnchor::End) left -= w;
  // The baseline sits a fifth of the height above the bottom of the box (the descenders).
  return FigureBox{left, label.at.y - 0.8 * label.size, left + w, label.at.y + 0.2 * label.size};
}

bool BoxesOverlap(const FigureBox& a, const FigureBox& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
