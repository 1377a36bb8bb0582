#include "analysis/branch_walk.h"

#include <string>

#include "analysis/record_cache.h"
#include "model/path_cursor.h"
#include "model/model_ops.h"

namespace {

// The path of the current branch; none for a branch number outside the paths.
const std::string& WalkedPath(const Program& p) {
  static const std::string kNoPath;
  const int b = p.model.currentBranch;
  if (b < 0 || b >= static_cast<int>(p.model.branchPaths.size())) return kNoPath;
  return p.model.branchPaths[b];
}

}  // namespace

void StartBranchWalk(Program& p) {
  p.model.pathCursor = 1;
  p.model.forcedStep = 1;
  p.model.previous = SegmentRecord{};
  p.analysis.totals = BranchTotals{};
}

void PeekNextSegment(Program& p) {
  p.analysis.peekedRecord = 0;
  // A forward look from the cursor, as if the last step had gone forward: the number after it.
  const int n = NextOnPath(WalkedPath(p), p.model.pathCursor, +1, +1, 0).segment;
  if (n == 0) {
    p.model.work = SegmentRecord{};
    return;
  }
  ReadAnalysisSegment(p, n, p.model.work);
  p.analysis.peekedRecord = n;
}

bool StepBranchWalk(Program& p, int step, SegmentRecord& target) {
  // The engine's detached copy reads no file: its caller has loaded the stock table.
  return StepPath(p, WalkedPath(p), step, target, ReadAnalysisSegment,
                  !p.analysis.cache.detached);
}

bool AtBranchEnd(Program& p) {
  return SegmentFlags(p, p.model.recordInBuffer, p.model.current).endItem;
}
