// A figure replayed on the text screen: its lines and circles on the 320x200 half-block canvas
// (the graphics of the title picture), its labels in text cells over them. Rows of the screen
// outside the given band are left as they are. Each role has a colour of the 16-colour palette.
#pragma once
#include "drawing/figure.h"
#include "platform/text_screen.h"

// The colour (0-15) a role shows in on the screen.
int RoleScreenColour(FigureRole role);

// Draws the figure on screen rows `firstRow` to `lastRow` (1-based, the whole width), scaled to
// fit with its proportions kept and centred, on a ground of `background` (0-7). A label is put
// where all of its cells are on the band and free of earlier labels, and left out otherwise;
// node numbers and titles are placed first, so that they win over lengths and captions.
void ShowFigureOnScreen(const Figure& f, TextScreen& s, int firstRow, int lastRow,
                        int background = 0);
