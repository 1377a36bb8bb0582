// The segment loss pass: every head term of the segment in the current buffer, in feet of its
// own fluid and in feet of pump fluid, its component losses, the running totals of the branch
// and the segment's total loss in the SegmentTable.
#pragma once
#include <span>

#include "program.h"

// Runs the pass for the segment in p.model.current, read as the next segment of the walk
// (record number p.model.recordInBuffer), with the segment walked before it in
// p.model.previous. The caller copies the current buffer into the previous one afterwards.
// A segment whose terms cannot be computed raises TrapError 6 (overflow).
void SegmentLossPass(Program& p);

// The pass the last SegmentLossPass left: its results in p.analysis, the friction figures in
// p.hydraulics, the flow regime letter of the current buffer, for the current branch and the
// record in the buffer (the local component losses are not among them: left blank).
SegmentPass LastSegmentPass(const Program& p);
// The pass SegmentLossPass made of segment `record` of the current branch with the terms kept
// in entry `memo` of its loss pass memos, as it would make it again now (the record's heads, the
// gravities and the loss mode unchanged since), into `pass`; false when those figures are not
// kept.
bool PassFromMemo(Program& p, int record, int memo, SegmentPass& pass);
// Leaves `pass` where SegmentLossPass leaves its results, the component losses in the loss
// mode in force, as if the pass had just been made (the current buffer is not touched).
// `localComponents` is the list the pass's local component losses index.
void LeaveSegmentPass(Program& p, const SegmentPass& pass,
                      std::span<const ComponentLosses> localComponents = {});

// The pass of the segment in the current buffer as the analysis made it, from the results view
// (p.analysis.view): the pass of the current branch for its record number, looked for from
// `position` on, is left where SegmentLossPass leaves its results (the component losses in the
// loss mode in force, the friction gradient, the segment's flow regime letter), and `position`
// moves past it. A segment the view does not hold (no analysis has been made) gets the loss
// pass itself.
void RecallSegmentPass(Program& p, size_t& position);

// Re-creates the SegmentTable, all zero, with an entry for every segment record of the model.
void ClearSegmentTable(Program& p);
// The SegmentTable entry of record n, grown when the model has more records than it holds.
inline SegmentTableEntry& SegmentTableAt(Program& p, int n) {
  std::vector<SegmentTableEntry>& table = p.analysis.segmentTable;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= table.size()) table.resize(static_cast<size_t>(n) + 1);
  return table[static_cast<size_t>(n)];
}

// The pump segment's specific gravity (SGp); one of 0 or less counts as 1.0, as in every
// conversion of the hydraulics.
double PumpGravity(const Program& p);
// A segment's specific gravity with the same rule.
inline double Gravity(const SegmentRecord& seg) {
  return seg.specificGravity > 0 ? seg.specificGravity : 1.0;
}
