// Walking one branch of the model, for the analysis and for the reports: the start of a walk,
// the look at the next segment of the path, the step along the path, the end of a branch, and
// the one walk loop from the start of a branch to its end.
#pragma once
#include "program.h"

// Prepares a walk of the current branch: the path cursor goes to the start of its path and the
// next forward step reads the path's first segment whatever direction the last walk ended in;
// the previous-segment buffer is blanked and the branch totals are cleared.
void StartBranchWalk(Program& p);

// The segment numbers of the current branch's path as the record copy scanned it, from its
// start to its end; null while the copy is off, work is not kept, or the path is not a plain
// list of segment numbers.
const std::vector<int>* WalkedPathNumbers(Program& p);

// Leaves the path cursors of the current branch as a walk forward from the start of its plain
// path (WalkedPathNumbers not null) leaves them once it has read the number at `index`
// (0-based), so that the walk goes on from there.
void ResumeBranchWalkAfter(Program& p, size_t index);

// The walk of the current branch that reads every segment and makes no pass (WalkPass::kNone),
// from the start of its path (just after StartBranchWalk) to its end-of-branch segment or the
// end of the path, made on the record copy's scan of the path: the record numbers walked go to
// `records` and the buffers and cursors are left as that walk leaves them. False, doing
// nothing, where the walk itself is to be made (the copy off, work not kept, a path that is not
// plain or holds a number the copy has no segment for, a stock table to be loaded).
bool WalkPathToBranchEnd(Program& p, std::vector<int>& records);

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

// Whether the segment in the current buffer is the end-of-branch segment: its description holds
// the end item "/E/" (as IsBranchEnd of the hydraulics asks of the next segment). The one test
// of every walk for the end of a branch.
bool AtBranchEnd(Program& p);

// What a walk does at each segment before its visit.
enum class WalkPass {
  kNone,  // reads the segment only
  kLoss,     // runs the segment loss pass (SegmentLossPass)
  kResults,  // takes the segment's pass from the results view (RecallSegmentPass)
};

// The walk of the current branch, forward from the path cursor (after StartBranchWalk: from
// the first segment) up to and including the end-of-branch segment, or to the end of the path.
// At each segment, read into p.model.current (its record number in p.model.recordInBuffer)
// with the segment walked before it in p.model.previous: the pass, then `visit(record)`, then
// the segment becomes the previous one. `visit` returns false to end the walk there.
template <typename Visit>
void WalkToBranchEnd(Program& p, WalkPass pass, Visit&& visit);


void SegmentLossPass(Program& p);                     // loss_pass.h
void RecallSegmentPass(Program& p, size_t& position);  // loss_pass.h

template <typename Visit>
void WalkToBranchEnd(Program& p, WalkPass pass, Visit&& visit) {
  SystemModel& m = p.model;
  size_t recalled = 0;  // where the results view is read on
  while (StepBranchWalk(p, +1, m.current)) {
    if (pass == WalkPass::kLoss) SegmentLossPass(p);
    if (pass == WalkPass::kResults) RecallSegmentPass(p, recalled);
    const bool more = visit(m.recordInBuffer);
    m.previous = m.current;
    if (!more || AtBranchEnd(p)) break;
  }
}
