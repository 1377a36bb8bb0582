// The title picture of the program: the name in large letters over a pump between two vessels,
// drawn on the 320x200 canvas and shown on the text screen with half-block characters.
#pragma once
#include "program.h"

// Draws the whole title screen; `hubLit` selects the colour of the blinking impeller hub.
void DrawTitlePicture(Program& p, bool hubLit);
