#include "frame/title_picture.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "screen/screen_services.h"

namespace {

constexpr int kWide = 80;
constexpr int kHigh = 50;  // two points per text row

struct Picture {
  std::array<std::array<uint8_t, kWide>, kHigh> point{};
};

void Plot(Picture& pic, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kWide || y >= kHigh) return;
  pic.point[static_cast<size_t>(y)][static_cast<size_t>(x)] = static_cast<uint8_t>(colour);
}

void FillBox(Picture& pic, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Plot(pic, x, y, colour);
}

void Box(Picture& pic, int x1, int y1, int x2, int y2, int colour) {
  for (int x = x1; x <= x2; ++x) Plot(pic, x, y1, colour), Plot(pic, x, y2, colour);
  for (int y = y1; y <= y2; ++y) Plot(pic, x1, y, colour), Plot(pic, x2, y, colour);
}

void Line(Picture& pic, int x1, int y1, int x2, int y2, int colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(pic, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Disc(Picture& pic, int cx, int cy, double r, int colour) {
  for (int y = cy - static_cast<int>(r) - 1; y <= cy + static_cast<int>(r) + 1; ++y)
    for (int x = cx - static_cast<int>(r) - 1; x <= cx + static_cast<int>(r) + 1; ++x)
      if (std::hypot(x - cx, y - cy) <= r) Plot(pic, x, y, colour);
}

void Ring(Picture& pic, int cx, int cy, double r, int colour) {
  for (int y = cy - static_cast<int>(r) - 1; y <= cy + static_cast<int>(r) + 1; ++y)
    for (int x = cx - static_cast<int>(r) - 1; x <= cx + static_cast<int>(r) + 1; ++x) {
      double d = std::hypot(x - cx, y - cy);
      if (d <= r + 0.5 && d > r - 0.5) Plot(pic, x, y, colour);
    }
}

// Letters of the name, five points wide and seven high.
struct Glyph {
  char letter;
  std::array<std::string_view, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};

// Draws a letter at twice its size from the top-left point (x, y).
void BigLetter(Picture& pic, char letter, int x, int y, int colour) {
  for (const Glyph& g : kGlyphs) {
    if (g.letter != letter) continue;
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        if (g.rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#')
          FillBox(pic, x + 2 * c, y + 2 * r, x + 2 * c + 1, y + 2 * r + 1, colour);
  }
}

// A vessel with its liquid.
void Vessel(Picture& pic, int x1, int y1, int x2, int y2, int level) {
  FillBox(pic, x1 + 1, level, x2 - 1, y2 - 1, Colour::kCyan);
  Line(pic, x1 + 1, level, x2 - 1, level, Colour::kLightCyan);
  Box(pic, x1, y1, x2, y2, Colour::kGrey);
}

// Pipe of three points across, drawn along its centre line.
void Pipe(Picture& pic, int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    FillBox(pic, std::min(x1, x2), y1 - 1, std::max(x1, x2), y1 + 1, Colour::kGrey);
  } else {
    FillBox(pic, x1 - 1, std::min(y1, y2), x1 + 1, std::max(y1, y2), Colour::kGrey);
  }
}

void DrawPicture(Picture& pic, bool hubLit) {
  FillBox(pic, 0, 0, kWide - 1, kHigh - 1, Colour::kBlue);
  // The name, with a shadow one point below and to the right.
  const char name[] = "TORVEX";
  for (int i = 0; i < 6; ++i) BigLetter(pic, name[i], 4 + 13 * i, 5, Colour::kBlack);
  for (int i = 0; i < 6; ++i) BigLetter(pic, name[i], 3 + 13 * i, 4, Colour::kYellow);

  // Suction vessel, pump and the discharge vessel.
  Vessel(pic, 4, 26, 16, 43, 31);
  Vessel(pic, 63, 27, 75, 43, 36);
  Pipe(pic, 17, 38, 31, 38);  // suction line into the eye of the pump
  const int cx = 39, cy = 36;
  Pipe(pic, 44, 28, 44, 24);  // discharge nozzle up,
  Pipe(pic, 43, 24, 69, 24);  // across,
  Pipe(pic, 69, 24, 69, 29);  // and down into the vessel
  Disc(pic, cx, cy, 8.5, Colour::kDarkGrey);
  Ring(pic, cx, cy, 8.5, Colour::kWhite);
  for (int k = 0; k < 6; ++k) {  // impeller vanes, swept back
    double a = k * 3.14159265 / 3.0;
    Line(pic, cx + static_cast<int>(std::lround(3 * std::cos(a))),
         cy + static_cast<int>(std::lround(3 * std::sin(a))),
         cx + static_cast<int>(std::lround(7 * std::cos(a + 0.6))),
         cy + static_cast<int>(std::lround(7 * std::sin(a + 0.6))), Colour::kGrey);
  }
  Disc(pic, cx, cy, 2.5, hubLit ? Colour::kYellow : Colour::kRed);
  FillBox(pic, 30, 45, 48, 45, Colour::kDarkGrey);  // base plate
}

// Shows the points on the screen: the upper point of a cell as the foreground of an upper
// half block, the lower one as its background (backgrounds have only the eight dark colours).
void RenderPicture(Program& p, const Picture& pic) {
  TextScreen& s = Screen(p);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      int top = pic.point[static_cast<size_t>(2 * row - 2)][static_cast<size_t>(col - 1)];
      int bottom = pic.point[static_cast<size_t>(2 * row - 1)][static_cast<size_t>(col - 1)];
      Cell& cell = CellAt(s, row, col);
      if (top == bottom) {
        cell = top < 8 ? Cell{' ', Attribute(Colour::kGrey, top)} : Cell{219, Attribute(top, 0)};
      } else if (bottom < 8) {
        cell = Cell{223, Attribute(top, bottom)};
      } else if (top < 8) {
        cell = Cell{220, Attribute(bottom, top)};
      } else {
        cell = Cell{223, Attribute(top, bottom - 8)};
      }
    }
  }
}

}  // namespace

void DrawTitlePicture(Program& p, bool hubLit) {
  Picture pic;
  DrawPicture(pic, hubLit);
  RenderPicture(p, pic);
  SetColour(p, Colour::kWhite, Colour::kBlue);
  ShowCentred(p, "Pump sizing for process piping systems", "", 11);
  ShowCentred(p, "Version 1.40", "", 24);
  SetColour(p, Colour::kLightCyan, Colour::kBlue);
  ShowCentred(p, "The TORVEX project", "", 25);
}
