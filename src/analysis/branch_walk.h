// Walking one branch of the model for the analysis: the start of a walk, the look at the next
// segment of the path, and the analysis' step along the path.
#pragma once
#include "program.h"

// Prepares a walk of the current branch: the path cursor goes to the start of its path and the
// next forward step reads the path's first segment whatever direction the last walk ended in;
// the previous-segment buffer is blanked, the branch totals are cleared, and so is the pump-met
// flag of the segment summary report.
void StartBranchWalk(Program& p);

// Blanks the analysis buffer (p.model.work) and reads into it the segment that follows the
// path cursor; at the end of the path the buffer stays blank. The path cursor does not move.
void PeekNextSegment(Program& p);

// One step of the analysis along the current branch path (+1 forward, -1 back) into `target`,
// with the cursors of StepAlongBranch: the forced direction, the reversal over the number read
// last, the record-in-buffer number and the description cursor. The segment is read from the
// analysis' record copy. Returns false, reading nothing, at either end of the path. A path
// holding anything but segment numbers raises TrapError 63 (bad record number).
bool StepBranchWalk(Program& p, int step, SegmentRecord& target);
