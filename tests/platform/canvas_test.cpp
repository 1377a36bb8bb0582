#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

int CountColour(const Canvas& c, int colour) {
  int n = 0;
  for (uint8_t p : c.points) n += p == colour;
  return n;
}

}  // namespace

TEST(Canvas, LinesAreInclusiveAndClipped) {
  Canvas c;
  DrawLine(c, 0, 0, 3, 3, 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PointColour(c, i, i), 5);
  EXPECT_EQ(CountColour(c, 5), 4);

  Canvas h;
  DrawLine(h, 7, 2, 2, 2, 9);  // drawn right to left
  EXPECT_EQ(CountColour(h, 9), 6);
  EXPECT_EQ(PointColour(h, 2, 2), 9);
  EXPECT_EQ(PointColour(h, 7, 2), 9);

  // A shallow line has one point per column, with no gaps.
  Canvas s;
  DrawLine(s, 0, 0, 10, 3, 1);
  EXPECT_EQ(CountColour(s, 1), 11);
  EXPECT_EQ(PointColour(s, 10, 3), 1);

  // Lines running off the canvas keep the visible part.
  Canvas o;
  DrawLine(o, -10, 5, 330, 5, 2);
  EXPECT_EQ(CountColour(o, 2), kCanvasWidth);
  EXPECT_EQ(PointColour(o, -1, 5), -1);
}

TEST(Canvas, BoxesOutlinedAndFilled) {
  Canvas c;
  DrawBox(c, 13, 12, 10, 10, 4);  // corners in either order
  EXPECT_EQ(CountColour(c, 4), 10);
  EXPECT_EQ(PointColour(c, 11, 11), 0);
  EXPECT_EQ(PointColour(c, 10, 11), 4);

  Canvas f;
  FillBox(f, 2, 2, -5, -5, 6);  // clipped to the corner of the canvas
  EXPECT_EQ(CountColour(f, 6), 9);
  FillBox(f, 0, 0, 1000, 1000, 7);
  EXPECT_EQ(CountColour(f, 7), kCanvasWidth * kCanvasHeight);
}

TEST(Canvas, CirclesFollowTheirRadiiAndAreClosed) {
  Canvas c;
  DrawCircle(c, 100, 100, 20, 3, 1.0);
  int n = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (PointColour(c, x, y) != 3) continue;
      ++n;
      EXPECT_NEAR(std::hypot(x - 100, y - 100), 20.0, 0.75) << x << "," << y;
      EXPECT_EQ(PointColour(c, 200 - x, y), 3) << "symmetric";
      EXPECT_EQ(PointColour(c, x, 200 - y), 3) << "symmetric";
    }
  }
  EXPECT_GT(n, 100);
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 80}, {100, 120}}) {
    EXPECT_EQ(PointColour(c, x, y), 3);
  }
  // No gap: a fill from the centre stays inside.
  FillArea(c, 100, 100, 9, 3);
  EXPECT_EQ(PointColour(c, 100, 100), 9);
  EXPECT_EQ(PointColour(c, 0, 0), 0);
  EXPECT_EQ(PointColour(c, 100, 78), 0);

  // The screen's aspect: radius 30 wide, 25 high.
  Canvas e;
  DrawCircle(e, 160, 100, 30, 2);
  EXPECT_EQ(PointColour(e, 190, 100), 2);
  EXPECT_EQ(PointColour(e, 160, 75), 2);
  EXPECT_EQ(PointColour(e, 160, 74), 0);
  FillArea(e, 160, 100, 2, 2);
  EXPECT_EQ(PointColour(e, 160, 74), 0);
  EXPECT_EQ(PointColour(e, 160, 100), 2);

  // An aspect above 1 takes the radius as the vertical one.
  Canvas t;
  DrawCircle(t, 50, 50, 20, 1, 2.0);
  EXPECT_EQ(PointColour(t, 50, 30), 1);
  EXPECT_EQ(PointColour(t, 60, 50), 1);
  EXPECT_EQ(PointColour(t, 61, 50), 0);
}

TEST(Canvas, ArcsCoverOnlyTheirAngles) {
  Canvas c;
  DrawArc(c, 100, 100, 20, 5, 0, std::numbers::pi / 2, 1.0);
  EXPECT_EQ(PointColour(c, 120, 100), 5);  // east
  EXPECT_EQ(PointColour(c, 100, 80), 5);   // north, upward on the screen
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (PointColour(c, x, y) == 5) {
        EXPECT_GE(x, 100);
        EXPECT_LE(y, 100);
      }
    }
  }
  // From the west round through the east: end below start.
  Canvas w;
  DrawArc(w, 100, 100, 20, 5, 3 * std::numbers::pi / 2, std::numbers::pi / 2, 1.0);
  EXPECT_EQ(PointColour(w, 100, 120), 5);  // south
  EXPECT_EQ(PointColour(w, 120, 100), 5);
  EXPECT_EQ(PointColour(w, 80, 100), 0);  // the west is not part of it
}

TEST(Canvas, AreaFillStopsAtTheBorderColourOnly) {
  Canvas c;
  DrawBox(c, 10, 10, 20, 20, 2);
  SetPoint(c, 15, 15, 5);  // another colour inside is painted over
  FillArea(c, 12, 12, 3, 2);
  EXPECT_EQ(CountColour(c, 3), 81);
  EXPECT_EQ(PointColour(c, 15, 15), 3);
  EXPECT_EQ(CountColour(c, 2), 40);
  EXPECT_EQ(PointColour(c, 9, 9), 0);

  // Starting on the border does nothing; filling with the colour already there ends.
  Canvas d = c;
  FillArea(d, 10, 10, 7, 2);
  EXPECT_EQ(d.points, c.points);
  FillArea(d, 0, 0, 0, 2);
  EXPECT_EQ(d.points, c.points);

  // Without a border the whole canvas fills.
  Canvas e;
  FillArea(e, 5, 5, 1, 4);
  EXPECT_EQ(CountColour(e, 1), kCanvasWidth * kCanvasHeight);
}

TEST(Canvas, RendersHalfBlocks) {
  Canvas c;
  FillBox(c, 0, 0, 159, 99, 4);       // red: the top left quarter
  FillBox(c, 160, 0, 319, 199, 14);   // yellow: the right half (a bright colour)
  DrawLine(c, 0, 150, 159, 150, 15);  // a thin white line in a block of the left half
  TextScreen s;
  RenderCanvas(c, s);

  // Rows 1 to 12 of the quarter are red blanks; row 13 is red above, black below.
  EXPECT_EQ(CellAt(s, 1, 1).ch, ' ');
  EXPECT_EQ(CellAt(s, 1, 1).attr, 0x44);
  EXPECT_EQ(CellAt(s, 12, 40).attr, 0x44);
  EXPECT_EQ(CellAt(s, 13, 1).ch, 223);
  EXPECT_EQ(CellAt(s, 13, 1).attr, 0x04);
  EXPECT_EQ(CellAt(s, 14, 1).ch, ' ');
  EXPECT_EQ(CellAt(s, 14, 1).attr, 0x00);
  // A bright colour cannot be a background: a full block in the foreground.
  EXPECT_EQ(CellAt(s, 1, 41).ch, 219);
  EXPECT_EQ(CellAt(s, 1, 41).attr, 0x0E);
  EXPECT_EQ(CellAt(s, 25, 80).ch, 219);
  // Point row 150 lies in block row 37, the bottom half of text row 19: one point of four
  // rows still shows against the background.
  EXPECT_EQ(CellAt(s, 19, 1).ch, 220);
  EXPECT_EQ(CellAt(s, 19, 1).attr, 0x0F);
  EXPECT_EQ(CellAt(s, 19, 40).ch, 220);
  EXPECT_EQ(CellAt(s, 19, 41).ch, 219);
}

TEST(Canvas, BlocksShowTheirMostFrequentColour) {
  Canvas c;
  // Block (0, 0): 10 points of colour 1 and 6 of colour 2; block (1, 0): 2 of colour 3 among
  // 14 of the background, too few to show.
  FillBox(c, 0, 0, 3, 3, 2);
  FillBox(c, 0, 0, 3, 1, 1);
  SetPoint(c, 0, 2, 1);
  SetPoint(c, 1, 2, 1);
  SetPoint(c, 4, 0, 3);
  SetPoint(c, 5, 0, 3);
  TextScreen s;
  RenderCanvas(c, s);
  EXPECT_EQ(CellAt(s, 1, 1).attr & 0x0F, 1);
  EXPECT_EQ(CellAt(s, 1, 1).ch, 223);
  EXPECT_EQ(CellAt(s, 1, 2).ch, ' ');
  EXPECT_EQ(CellAt(s, 1, 2).attr, 0x00);
}
