// Browsing, editing and cutting the built model: the cursor keys move an item cursor along the
// branch, "+" and "-" change the branch, F9 starts the results, F10 enters a segment's data
// anew, and the space bar cuts the system back at a node.
#pragma once
#include <string>

#include "program.h"

// Handles one key that is neither a component key nor a digit.
void EditKey(Program& p, int key);
// Moves the description cursor `count` items in the direction `step` along the current branch,
// crossing into the next or previous segment; returns the listing text of the item reached
// (empty when the branch ends first).
std::string MoveItemCursor(Program& p, int step, int count);
// The cursor leaves the end of the model: the paths are stored and the branch marked complete.
void LeaveEnd(Program& p);
// True when the last listing line holds the end item.
bool LastLineHoldsEnd(Program& p);
// "You must end this branch before you can leave it...": the refusal of F9 (and F5) on a branch
// whose end is not on the screen.
void MustEndBranch(Program& p);
