// The 320x200 graphics canvas of the title animation: points of the 16 palette colours, with
// lines, boxes, filled boxes, circles and ellipses, arcs and area fill, shown on the text
// screen in half blocks (each text cell shows two 4x4-point blocks, one above the other).
// Coordinates run from (0, 0) at the top left; points outside the canvas are clipped.
#pragma once
#include <array>
#include <cstdint>

#include "platform/text_screen.h"

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 200;
// Circles look round on a 4:3 screen of 320x200 points when their height is 5/6 of the width.
constexpr double kCanvasAspect = 5.0 / 6.0;

struct Canvas {
  std::array<uint8_t, kCanvasWidth * kCanvasHeight> points{};  // colour 0-15 of each point
};

void ClearCanvas(Canvas& c, int colour = 0);
void SetPoint(Canvas& c, int x, int y, int colour);
// The colour of a point; -1 outside the canvas.
int PointColour(const Canvas& c, int x, int y);

void DrawLine(Canvas& c, int x1, int y1, int x2, int y2, int colour);
// The outline of the box with corners (x1, y1) and (x2, y2), corners in any order.
void DrawBox(Canvas& c, int x1, int y1, int x2, int y2, int colour);
void FillBox(Canvas& c, int x1, int y1, int x2, int y2, int colour);

// A circle of `radius` around (cx, cy). `aspect` is the height over the width of the shape:
// below 1 the radius is the horizontal one, above 1 the vertical one.
void DrawCircle(Canvas& c, int cx, int cy, int radius, int colour, double aspect = kCanvasAspect);
// The part of that circle from angle `start` to angle `end` (radians, counter-clockwise from
// the east, 0 to 2 pi); an arc with end below start runs on through the east.
void DrawArc(Canvas& c, int cx, int cy, int radius, int colour, double start, double end,
             double aspect = kCanvasAspect);

// Fills the area around (x, y) that is bounded by points of `borderColour` (or by the edge of
// the canvas) with `fillColour`. Nothing happens when (x, y) is itself of the border colour.
void FillArea(Canvas& c, int x, int y, int fillColour, int borderColour);

// Shows the canvas on the whole text screen: each cell holds the colours of two blocks of 4x4
// points, the upper one in its top half and the lower one in its bottom half. A block shows its
// most frequent colour, where points of `background` count one sixth, so that thin lines and
// edges stay visible. Cells are written as blanks, "▀" (223), "▄" (220) or "█" (219).
void RenderCanvas(const Canvas& c, TextScreen& s, int background = 0);
