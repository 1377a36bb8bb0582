// How the roles of a figure look on paper (SVG, PNG, PDF): one colour and one stroke weight per
// role, shared by every paper surface so that a figure looks the same in all of them.
#pragma once
#include "drawing/figure.h"

struct PaperColour {
  double red = 0, green = 0, blue = 0;  // 0 to 1
};

PaperColour RolePaperColour(FigureRole role);
// "#rrggbb" of a colour.
const char* RoleHexColour(FigureRole role);
// The factor a role's strokes are widened by (pipes heavier than symbols, grid lighter).
double RoleWeight(FigureRole role);
