// Tees, branch ends and the move to another branch: a tee may open a sub-branch, the branch
// end takes the end conditions and stores the paths, and the builder goes on with the
// branches still to be built, each at its tee or equipment outlet.
#pragma once
#include "program.h"

// Places a thru tee (key T) or a side out tee (key S) by its component number.
void PlaceTee(Program& p, int key);
void EndBranch(Program& p);
// Moves to the next branch still to be built; false, after "This is the last BRANCH", when
// there is none and the current branch stays.
bool SwitchBranch(Program& p);
// True when a branch may be ended: the pump is in the system. Otherwise the refusal of an end
// without a pump is shown and the end item typed is wiped from the current line.
bool MayEndBranch(Program& p);
// The end pressure of the current branch into the branch record buffer, which first takes the
// suction conditions of record 1; the branch becomes complete.
void EnterEndPressure(Program& p);

// True when branch b was created at a tee or equipment outlet and not taken up yet: its path
// is the copy of the path up to there and holds no segment of its own.
bool IsPendingBranch(const SystemModel& m, int b);
// Takes up pending branch b reached by "+" or "-" as the move after a branch end does: its
// first own segment is opened at its tee or outlet and building goes on there. The next
// pending branch becomes the first one still pending.
void TakeUpPendingBranch(Program& p, int b);
