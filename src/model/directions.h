// The direction entry of the builder and the component key index; the codes, the turn tables
// and the component numbers they use are in direction_codes.h.
#pragma once
#include "model/direction_codes.h"
#include "program.h"

// Asks for the direction the flow leaves the component being placed (p.builder.placingKey,
// 0 at the start), checks it against the turn tables and leaves it in
// p.model.currentDirection with the vertical flags.
void EnterDirection(Program& p);
// F1 while building: the component key index.
void ShowKeyHelp(Program& p);
