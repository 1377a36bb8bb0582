#include "drawing/figure_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas.h"

namespace {

// In the order of FigureRole.
constexpr int kScreenColours[kFigureRoleCount] = {
    15,  // pipe: white
    11,  // valve: light cyan
    7,   // fitting: grey
    10,  // machine: light green
    3,   // vessel: cyan
    14,  // node: yellow
    7,   // arrow: grey
    7,   // label: grey
    15,  // title: white
    7,   // axis: grey
    8,   // grid: dark grey
    9,   // system curve: light blue
    6,   // pump curve: brown
    15,  // operating point: white
    13,  // highlight: light magenta
    12,  // mismatch: light red
};

// Labels placed first win their cells.
int LabelRank(FigureRole role) {
  switch (role) {
    case FigureRole::Title: return 0;
    case FigureRole::Node: return 1;
    case FigureRole::Mismatch:
    case FigureRole::Highlight: return 2;
    default: return 3;
  }
}

struct Mapping {
  double scale = 1, dx = 0, dy = 0;
  int Px(double x) const { return static_cast<int>(std::lround(dx + x * scale)); }
  int Py(double y) const { return static_cast<int>(std::lround(dy + y * scale)); }
};

}  // namespace

int RoleScreenColour(FigureRole role) {
  return kScreenColours[static_cast<int>(role)];
}

void ShowFigureOnScreen(const Figure& f, TextScreen& s, int firstRow, int lastRow,
                        int background) {
  firstRow = std::clamp(firstRow, 1, kScreenRows);
  lastRow = std::clamp(lastRow, firstRow, kScreenRows);
  background &= 7;
  static Canvas canvas;  // 64000 points: kept out of the stack
  ClearCanvas(canvas, background);

  // The band of the canvas: 8 points to a text row (two blocks of 4).
  const double top = (firstRow - 1) * 8.0, height = (lastRow - firstRow + 1) * 8.0;
  Mapping m;
  if (f.width > 0 && f.height > 0) {
    m.scale = std::min((kCanvasWidth - 1) / f.width, (height - 1) / f.height);
    m.dx = (kCanvasWidth - f.width * m.scale) / 2;
    m.dy = top + (height - f.height * m.scale) / 2;
  }

  for (const FigurePolyline& l : f.polylines) {
    const int colour = RoleScreenColour(l.role);
    for (size_t i = 1; i < l.points.size(); ++i)
      DrawLine(canvas, m.Px(l.points[i - 1].x), m.Py(l.points[i - 1].y), m.Px(l.points[i].x),
               m.Py(l.points[i].y), colour);
    if (l.closed && l.points.size() > 2)
      DrawLine(canvas, m.Px(l.points.back().x), m.Py(l.points.back().y), m.Px(l.points[0].x),
               m.Py(l.points[0].y), colour);
    if (l.points.size() == 1) SetPoint(canvas, m.Px(l.points[0].x), m.Py(l.points[0].y), colour);
  }
  for (const FigureCircle& c : f.circles) {
    const int r = static_cast<int>(std::lround(c.radius * m.scale));
    const int colour = RoleScreenColour(c.role);
    if (r < 1) {
      SetPoint(canvas, m.Px(c.centre.x), m.Py(c.centre.y), colour);
    } else {
      DrawCircle(canvas, m.Px(c.centre.x), m.Py(c.centre.y), r, colour, 1.0);
    }
  }

  // Only the band is put on the screen; the rows around it keep what they show.
  TextScreen drawn;
  RenderCanvas(canvas, drawn, background);
  for (int row = firstRow; row <= lastRow; ++row)
    for (int col = 1; col <= kScreenCols; ++col) CellAt(s, row, col) = CellAt(drawn, row, col);

  // Labels in cells: the cell holding the label's anchor point, the text running from it.
  std::vector<size_t> order(f.labels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return LabelRank(f.labels[a].role) < LabelRank(f.labels[b].role);
  });
  std::vector<bool> taken(static_cast<size_t>(kScreenRows * kScreenCols), false);
  for (size_t i : order) {
    const FigureLabel& l = f.labels[i];
    const int length = static_cast<int>(l.text.size());
    if (length == 0 || length > kScreenCols) continue;
    // The middle of the text's height decides its row.
    const int row = static_cast<int>(std::floor((m.dy + (l.at.y - 0.3 * l.size) * m.scale) / 8)) + 1;
    int col = static_cast<int>(std::floor(m.Px(l.at.x) / 4.0)) + 1;
    if (l.anchor == LabelAnchor::Middle) col -= length / 2;
    if (l.anchor == LabelAnchor::End) col -= length - 1;
    if (row < firstRow || row > lastRow || col < 1 || col + length - 1 > kScreenCols) continue;
    const size_t at = static_cast<size_t>((row - 1) * kScreenCols + col - 1);
    bool free = true;
    for (int k = 0; k < length && free; ++k) free = !taken[at + static_cast<size_t>(k)];
    if (!free) continue;
    const uint8_t attr = Attribute(RoleScreenColour(l.role), background);
    for (int k = 0; k < length; ++k) {
      taken[at + static_cast<size_t>(k)] = true;
      const char ch = l.text[static_cast<size_t>(k)];
      CellAt(s, row, col + k) = Cell{static_cast<uint8_t>(ch >= 32 && ch < 127 ? ch : '?'), attr};
    }
  }
}
