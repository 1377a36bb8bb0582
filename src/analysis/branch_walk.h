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
// moving the cursors exactly as StepAlongBranch does: the forced direction, the reversal over
// the number read last, the path cursor held at either end, the record-in-buffer number, the
// read flag, the stock table loaded for a Brecht and Heller segment (not in a detached record
// copy, which reads no file), the description cursor. The segment is read from the analysis'
// record copy. Returns false, reading nothing, at
// either end of the path. A path holding anything but segment numbers raises TrapError 63.
//
// Two rules of StepAlongBranch belong to the builder and are left out: the walk does not look
// at the last key (a Home typed at an error box would send every step back to the first
// segment, and a walk to the branch end would never end), and it neither sets the edit flag
// nor redraws the data panel (F9 clears the edit flag and the analysis keeps it clear).
bool StepBranchWalk(Program& p, int step, SegmentRecord& target);
