// Tees, branch ends and the move to another branch: a tee may open a sub-branch, the branch
// end takes the end conditions and stores the paths, and the builder goes on with the
// branches still to be built, each at its tee or equipment outlet.
#pragma once
#include "program.h"

// Places a thru tee (key T) or a side out tee (key S) by its component number.
void PlaceTee(Program& p, int key);
void EndBranch(Program& p);
void SwitchBranch(Program& p);
