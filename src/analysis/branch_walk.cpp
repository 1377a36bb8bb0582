#include "analysis/branch_walk.h"

#include <algorithm>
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

// The current branch's path scanned once while the record copy is on; null otherwise. Its text
// is compared whole at the start of every walk (`walkStart`); a step takes the scan made then.
const ParsedPath* CurrentParsedPath(Program& p, const std::string& path, bool walkStart = false) {
  RecordCache& c = p.analysis.cache;
  const int b = p.model.currentBranch;
  if (!c.active || !p.analysis.reuseWork || b < 0 ||
      b >= static_cast<int>(p.model.branchPaths.size()) ||
      &path != &p.model.branchPaths[static_cast<size_t>(b)])
    return nullptr;
  if (static_cast<size_t>(b) >= c.paths.size()) c.paths.resize(static_cast<size_t>(b) + 1);
  ParsedPath& parsed = c.paths[static_cast<size_t>(b)];
  if (parsed.text != &path || parsed.size != path.size() || (walkStart && parsed.copy != path))
    parsed = ParsePath(path);
  return &parsed;
}

}  // namespace

void StartBranchWalk(Program& p) {
  p.model.pathCursor = 1;
  p.model.forcedStep = 1;
  p.model.previous = SegmentRecord{};
  p.analysis.totals = BranchTotals{};
  CurrentParsedPath(p, WalkedPath(p), true);
}

const std::vector<int>* WalkedPathNumbers(Program& p) {
  const std::string& path = WalkedPath(p);
  const ParsedPath* parsed = CurrentParsedPath(p, path);
  return parsed != nullptr && parsed->plain && parsed->size == path.size() ? &parsed->numbers
                                                                           : nullptr;
}

void ResumeBranchWalkAfter(Program& p, size_t index) {
  SystemModel& m = p.model;
  const std::string& path = WalkedPath(p);
  const ParsedPath& parsed = *CurrentParsedPath(p, path);
  const int numberAt = parsed.bars[index] + 1;
  const int numberSize = parsed.bars[index + 1] - numberAt;
  m.pathCursor = parsed.bars[index + 1];
  m.lastStep = 1;
  m.forcedStep = 0;
  m.lastReadText.assign(path, static_cast<size_t>(numberAt) - 1, static_cast<size_t>(numberSize));
  m.lastReadText += '|';
  m.recordInBuffer = parsed.numbers[index];
  m.lastStepRead = true;
  m.descriptionCursor = 1;
}

bool WalkPathToBranchEnd(Program& p, std::vector<int>& records) {
  SystemModel& m = p.model;
  RecordCache& c = p.analysis.cache;
  const std::vector<int>* numbers = WalkedPathNumbers(p);
  if (numbers == nullptr || numbers->empty() || m.pathCursor != 1 || m.forcedStep != 1)
    return false;
  // The segments the walk reads: each must be one the copy holds, as a read would require.
  // Found once while no record of the copy changes in more than its heads.
  const auto b = static_cast<size_t>(std::max(m.currentBranch, 0));
  if (b >= c.reaches.size()) c.reaches.resize(b + 1);
  RecordCache::PathReach& known = c.reaches[b];
  if (!known.found || known.reshapes != c.reshapes ||
      known.stockTableLoaded != p.ref.stockTableLoaded) {
    known.reach = static_cast<long>(numbers->size()) - 1;
    for (size_t i = 0; i < numbers->size(); ++i) {
      const int n = (*numbers)[i];
      const bool inCopy =
          n >= 1 && static_cast<size_t>(n) < c.segments.size() && c.segmentLoaded[n];
      const SegmentRecord* seg = inCopy ? &c.segments[static_cast<size_t>(n)] : nullptr;
      if (!inCopy || seg->description[0] != '/' ||
          (!c.detached && seg->bhStockNo != 0 && !p.ref.stockTableLoaded)) {
        known.reach = -1;
        break;
      }
      if (c.flags[static_cast<size_t>(n)].endItem) {
        known.reach = static_cast<long>(i);
        break;
      }
    }
    known.found = true;
    known.reshapes = c.reshapes;
    known.stockTableLoaded = p.ref.stockTableLoaded;
  }
  if (known.reach < 0) return false;
  const auto last = static_cast<size_t>(known.reach);
  records.assign(numbers->begin(), numbers->begin() + static_cast<std::ptrdiff_t>(last) + 1);
  m.current = c.segments[static_cast<size_t>(records.back())];
  m.previous = m.current;
  ResumeBranchWalkAfter(p, last);
  if (!c.flags[static_cast<size_t>(records.back())].endItem) {
    // The step past the end of the path reads nothing.
    m.pathCursor = static_cast<int>(WalkedPath(p).size());
    m.lastStepRead = false;
  }
  return true;
}

void PeekNextSegment(Program& p) {
  p.analysis.peekedRecord = 0;
  // A forward look from the cursor, as if the last step had gone forward: the number after it.
  const std::string& path = WalkedPath(p);
  const ParsedPath* parsed = CurrentParsedPath(p, path);
  const int cursor = p.model.pathCursor;
  int n = 0;
  if (parsed && parsed->plain && cursor >= 1 && static_cast<size_t>(cursor) <= parsed->size &&
      parsed->barAt[static_cast<size_t>(cursor)] >= 0) {
    const size_t bar = static_cast<size_t>(parsed->barAt[static_cast<size_t>(cursor)]);
    n = bar < parsed->numbers.size() ? parsed->numbers[bar] : 0;
  } else {
    n = NextOnPath(path, cursor, +1, +1, 0).segment;
  }
  if (n == 0) {
    p.model.work = SegmentRecord{};
    return;
  }
  ReadAnalysisSegment(p, n, p.model.work);
  p.analysis.peekedRecord = n;
}

bool StepBranchWalk(Program& p, int step, SegmentRecord& target) {
  const std::string& path = WalkedPath(p);
  // The engine's detached copy reads no file: its caller has loaded the stock table.
  return StepPath(p, path, step, target, ReadAnalysisSegment, !p.analysis.cache.detached,
                  CurrentParsedPath(p, path));
}

bool AtBranchEnd(Program& p) {
  return SegmentFlags(p, p.model.recordInBuffer, p.model.current).endItem;
}
