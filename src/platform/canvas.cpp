/*
 * Draws into an array with one palette colour per point and turns that array into text cells.
 * Lines, outlines, circles and arcs all end in SetPoint, which drops points outside; FillBox and
 * FillArea write the array directly and keep to its bounds themselves. Each write here cuts the
 * colour to 0-15, which BlockColour relies on when it uses a point as index. Drawing changes only
 * the canvas, so RenderCanvas has to be called afterwards to bring it to the screen cells.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace {

bool Inside(int x, int y) {
  return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight;
}

size_t IndexOf(int x, int y) {
  return static_cast<size_t>(y * kCanvasWidth + x);
}

// The horizontal and vertical radius of a circle of `radius` with the given aspect.
void Radii(int radius, double aspect, int& rx, int& ry) {
  radius = std::abs(radius);
  // Written as a negation so that a NaN falls back to the default too.
  if (!(aspect > 0)) aspect = kCanvasAspect;
  // The given radius is always the longer one: 60 at 5/6 gives 60 by 50, and 60 at aspect 2 gives
  // 30 by 60.
  if (aspect <= 1) {
    rx = radius;
    ry = static_cast<int>(std::lround(radius * aspect));
  } else {
    ry = radius;
    rx = static_cast<int>(std::lround(radius / aspect));
  }
}

void PlotFour(Canvas& c, int cx, int cy, int x, int y, int colour) {
  SetPoint(c, cx + x, cy + y, colour);
  SetPoint(c, cx - x, cy + y, colour);
  SetPoint(c, cx + x, cy - y, colour);
  SetPoint(c, cx - x, cy - y, colour);
}

}  // namespace

void ClearCanvas(Canvas& c, int colour) {
  c.points.fill(static_cast<uint8_t>(colour & 15));
}

void SetPoint(Canvas& c, int x, int y, int colour) {
  if (Inside(x, y)) c.points[IndexOf(x, y)] = static_cast<uint8_t>(colour & 15);
}

int PointColour(const Canvas& c, int x, int y) {
  return Inside(x, y) ? c.points[IndexOf(x, y)] : -1;
}

// Bresenham's line with both ends drawn; equal ends give one point. From (0, 0) to (3, 1) it sets
// (0, 0), (1, 0), (2, 1) and (3, 1).
void DrawLine(Canvas& c, int x1, int y1, int x2, int y2, int colour) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    SetPoint(c, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Both tests need the error from before this step, so it is kept here; when both hold, the
    // step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void DrawBox(Canvas& c, int x1, int y1, int x2, int y2, int colour) {
  DrawLine(c, x1, y1, x2, y1, colour);
  DrawLine(c, x1, y2, x2, y2, colour);
  DrawLine(c, x1, y1, x1, y2, colour);
  DrawLine(c, x2, y1, x2, y2, colour);
}

void FillBox(Canvas& c, int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clipping follows the ordering of the corners. A box wholly outside ends with its start beyond
  // its end, and the loops do not run.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kCanvasWidth - 1);
  y2 = std::min(y2, kCanvasHeight - 1);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) c.points[IndexOf(x, y)] = static_cast<uint8_t>(colour & 15);
  }
}

// The midpoint ellipse: a closed outline without gaps, so that an area fill inside it stays in.
void DrawCircle(Canvas& c, int cx, int cy, int radius, int colour, double aspect) {
  int rx, ry;
  Radii(radius, aspect, rx, ry);
  // A radius can round to zero, and the shape is then a straight line or a single point.
  if (rx == 0 || ry == 0) {
    DrawLine(c, cx - rx, cy - ry, cx + rx, cy + ry, colour);
    return;
  }
  long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
  int x = 0, y = ry;
  long long dx = 0, dy = 2 * a2 * y;
  // The factor four keeps the quarter of a2 in the decision value a whole number.
  long long d1 = 4 * b2 - 4 * a2 * ry + a2;  // four times the decision value
  // dx stays 2 * b2 * x and dy stays 2 * a2 * y; while dx is smaller the curve is flat enough to
  // step x each time.
  while (dx < dy) {
    PlotFour(c, cx, cy, x, y, colour);
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  // Second region, from where the slope passes -1 down to the horizontal axis.
  long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  // Now y steps each time, and row 0 is still drawn, which closes the outline at its left and
  // right.
  while (y >= 0) {
    PlotFour(c, cx, cy, x, y, colour);
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

void DrawArc(Canvas& c, int cx, int cy, int radius, int colour, double start, double end,
             double aspect) {
  const double twoPi = 2 * std::numbers::pi;
  start = std::fmod(std::fabs(start), twoPi);
  end = std::fmod(std::fabs(end), twoPi);
  // From 3/2 pi to 1/2 pi the end becomes 5/2 pi, so the arc passes through the east.
  if (end < start) end += twoPi;
  int rx, ry;
  Radii(radius, aspect, rx, ry);
  // About two steps per point of arc length: a quarter circle of radius 60 takes 189.
  int steps = std::max(8, static_cast<int>(std::ceil((end - start) * std::max(rx, ry) * 2)));
  int px = 0, py = 0;
  for (int i = 0; i <= steps; ++i) {
    double a = start + (end - start) * i / steps;
    // The screen's y runs downward; angles run counter-clockwise as seen.
    int x = cx + static_cast<int>(std::lround(rx * std::cos(a)));
    int y = cy - static_cast<int>(std::lround(ry * std::sin(a)));
    if (i == 0) {
      SetPoint(c, x, y, colour);
    } else {
      DrawLine(c, px, py, x, y, colour);
    }
    px = x;
    py = y;
  }
}

void FillArea(Canvas& c, int x, int y, int fillColour, int borderColour) {
  borderColour &= 15;
  if (!Inside(x, y) || c.points[IndexOf(x, y)] == borderColour) return;
  // Colour alone cannot tell which points are done, since the area may already hold the fill
  // colour; without these marks the loop could go on for ever.
  std::vector<bool> seen(c.points.size(), false);
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!Inside(px, py)) continue;
    size_t i = IndexOf(px, py);
    if (seen[i] || c.points[i] == borderColour) continue;
    // Fill the run of this row, then look above and below it.
    int left = px, right = px;
    while (left > 0 && !seen[IndexOf(left - 1, py)] &&
           c.points[IndexOf(left - 1, py)] != borderColour)
      --left;
    while (right < kCanvasWidth - 1 && !seen[IndexOf(right + 1, py)] &&
           c.points[IndexOf(right + 1, py)] != borderColour)
      ++right;
    for (int qx = left; qx <= right; ++qx) {
      size_t q = IndexOf(qx, py);
      seen[q] = true;
      c.points[q] = static_cast<uint8_t>(fillColour & 15);
      // Neighbours are pushed unchecked and tested when popped. Only the four straight directions
      // are followed, so a border joined corner to corner still holds the fill.
      stack.emplace_back(qx, py - 1);
      stack.emplace_back(qx, py + 1);
    }
  }
}

namespace {

// The colour a 4x4 block shows.
int BlockColour(const Canvas& c, int bx, int by, int background) {
  int counts[16] = {};
  for (int y = by * 4; y < by * 4 + 4; ++y) {
    for (int x = bx * 4; x < bx * 4 + 4; ++x) ++counts[c.points[IndexOf(x, y)]];
  }
  int best = background & 15;
  // With 13 background points and 3 of a line, 13 / 6 is below 3 and the line shows; with 14 and 2
  // the background does. A tie goes to the background.
  double bestScore = counts[best] / 6.0;
  for (int colour = 0; colour < 16; ++colour) {
    double score = colour == (background & 15) ? counts[colour] / 6.0 : counts[colour];
    if (score > bestScore) {
      best = colour;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

void RenderCanvas(const Canvas& c, TextScreen& s, int background) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      // The canvas has 80 by 50 blocks, so more than 80 columns or 25 rows would read past its
      // points.
      int top = BlockColour(c, col, row * 2, background);
      int bottom = BlockColour(c, col, row * 2 + 1, background);
      Cell cell;
      // A background can only be one of the first 8 colours.
      if (top == bottom) {
        // The high four bits are the cell's background and the low four its foreground; colours
        // from 8 up therefore need the full block.
        cell = top < 8 ? Cell{' ', static_cast<uint8_t>(top << 4 | top)}
                       : Cell{219, static_cast<uint8_t>(top)};
      } else if (bottom < 8) {
        // Top 14 over bottom 1 gives the upper half block with attribute 0x1E.
        cell = Cell{223, static_cast<uint8_t>(bottom << 4 | top)};
      } else if (top < 8) {
        cell = Cell{220, static_cast<uint8_t>(top << 4 | bottom)};
      } else {
        // Two different bright colours do not fit in one cell, so the lower one loses its bright
        // bit: 12 shows as 4.
        cell = Cell{223, static_cast<uint8_t>((bottom & 7) << 4 | top)};
      }
      s.cells[static_cast<size_t>(row * kScreenCols + col)] = cell;
    }
  }
}
