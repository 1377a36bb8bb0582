#include "frame/title_picture.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/canvas.h"
#include "screen/screen_services.h"

namespace {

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

constexpr int kCell = 8;        // canvas points per point of a letter
constexpr double kRound = 1.0;  // the text screen shows canvas points square

// A letter of the name from its top left corner.
void BigLetter(Canvas& c, char letter, int x, int y, int colour) {
  for (const Glyph& g : kGlyphs) {
    if (g.letter != letter) continue;
    for (int r = 0; r < 7; ++r)
      for (int col = 0; col < 5; ++col)
        if (g.rows[static_cast<size_t>(r)][static_cast<size_t>(col)] == '#')
          FillBox(c, x + kCell * col, y + kCell * r, x + kCell * col + kCell - 1,
                  y + kCell * r + kCell - 1, colour);
  }
}

// An open vessel with walls four points thick and its liquid up to `level`.
void Vessel(Canvas& c, int x1, int y1, int x2, int y2, int level) {
  FillBox(c, x1 + 4, level, x2 - 4, y2 - 4, Colour::kCyan);
  FillBox(c, x1 + 4, level, x2 - 4, level + 3, Colour::kLightCyan);
  FillBox(c, x1, y1, x1 + 3, y2, Colour::kGrey);
  FillBox(c, x2 - 3, y1, x2, y2, Colour::kGrey);
  FillBox(c, x1, y2 - 3, x2, y2, Colour::kGrey);
}

// A pipe twelve points across along its centre line, horizontal or vertical.
void Pipe(Canvas& c, int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    FillBox(c, x1, y1 - 5, x2, y1 + 6, Colour::kGrey);
  } else {
    FillBox(c, x1 - 5, y1, x1 + 6, y2, Colour::kGrey);
  }
}

// A filled disc: its outline, then the area inside it.
void Disc(Canvas& c, int cx, int cy, int radius, int colour) {
  DrawCircle(c, cx, cy, radius, colour, kRound);
  FillArea(c, cx, cy, colour, colour);
}

// A line four points thick.
void ThickLine(Canvas& c, int x1, int y1, int x2, int y2, int colour) {
  for (int d = -2; d <= 1; ++d) {
    DrawLine(c, x1 + d, y1, x2 + d, y2, colour);
    DrawLine(c, x1, y1 + d, x2, y2 + d, colour);
  }
}

void DrawPicture(Canvas& c, bool hubLit) {
  ClearCanvas(c, Colour::kBlue);
  // The name, with its shadow below and to the right.
  const char name[] = "TORVEX";
  for (int i = 0; i < 6; ++i) BigLetter(c, name[i], 16 + 52 * i, 20, Colour::kBlack);
  for (int i = 0; i < 6; ++i) BigLetter(c, name[i], 12 + 52 * i, 16, Colour::kYellow);

  // The suction vessel, the pump and the discharge vessel with their pipes.
  Vessel(c, 16, 104, 67, 175, 124);
  Vessel(c, 252, 108, 303, 175, 144);
  const int cx = 158, cy = 146;
  Pipe(c, 68, 152, 126, 152);  // suction line into the eye of the pump
  Pipe(c, 178, 96, 178, 116);  // discharge nozzle up,
  Pipe(c, 172, 96, 282, 96);   // across,
  Pipe(c, 276, 96, 276, 118);  // and down into the vessel

  // The casing: a round body with a thick rim and the volute widening towards the nozzle.
  DrawCircle(c, cx, cy, 34, Colour::kWhite, kRound);
  FillArea(c, cx, cy, Colour::kDarkGrey, Colour::kWhite);
  for (int r = 31; r <= 33; ++r) DrawCircle(c, cx, cy, r, Colour::kWhite, kRound);
  for (int r = 35; r <= 38; ++r) DrawArc(c, cx, cy, r, Colour::kWhite, 0.0, 1.6, kRound);

  // The impeller: six vanes swept back from the hub, which blinks.
  for (int k = 0; k < 6; ++k) {
    double a = k * 3.14159265 / 3.0;
    ThickLine(c, cx + static_cast<int>(std::lround(10 * std::cos(a))),
              cy + static_cast<int>(std::lround(10 * std::sin(a))),
              cx + static_cast<int>(std::lround(26 * std::cos(a + 0.6))),
              cy + static_cast<int>(std::lround(26 * std::sin(a + 0.6))), Colour::kGrey);
  }
  Disc(c, cx, cy, 8, hubLit ? Colour::kYellow : Colour::kRed);
  FillBox(c, 118, 180, 198, 183, Colour::kDarkGrey);  // base plate
}

}  // namespace

void DrawTitlePicture(Program& p, bool hubLit) {
  static Canvas canvas;  // 64000 points: kept out of the stack
  DrawPicture(canvas, hubLit);
  RenderCanvas(canvas, Screen(p), Colour::kBlue);
  SetColour(p, Colour::kWhite, Colour::kBlue);
  ShowCentred(p, "Pump sizing for process piping systems", "", 11);
  ShowCentred(p, "Version 1.40", "", 24);
  SetColour(p, Colour::kLightCyan, Colour::kBlue);
  ShowCentred(p, "The TORVEX project", "", 25);
}
