#include "analysis/branch_walk.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/record_cache.h"
#include "base/errors.h"
#include "refdata/loaders.h"

namespace {

const std::string& CurrentPath(const Program& p) {
  static const std::string kNoPath;
  const int b = p.model.currentBranch;
  if (b < 0 || b >= static_cast<int>(p.model.branchPaths.size())) return kNoPath;
  return p.model.branchPaths[b];
}

int SegmentNumber(std::string_view digits) {
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 32767) return 32767;
  }
  return n;
}

}  // namespace

void StartBranchWalk(Program& p) {
  p.model.pathCursor = 1;
  p.model.forcedStep = 1;
  p.model.previous = SegmentRecord{};
  p.analysis.totals = BranchTotals{};
  p.analysis.pumpMet = false;
}

void PeekNextSegment(Program& p) {
  p.analysis.peekedRecord = 0;
  const std::string& path = CurrentPath(p);
  // The cursor (1-based) stands on the "|" after the segment read last: the next number runs
  // from the character after it to the next "|".
  const size_t from = static_cast<size_t>(std::max(p.model.pathCursor, 0));
  const size_t bar = from + 1 < path.size() ? path.find('|', from + 1) : std::string::npos;
  if (bar == std::string::npos) {
    p.model.work = SegmentRecord{};
    return;
  }
  const int n = SegmentNumber(std::string_view(path).substr(from, bar - from));
  ReadAnalysisSegment(p, n, p.model.work);
  p.analysis.peekedRecord = n;
}

bool StepBranchWalk(Program& p, int step, SegmentRecord& target) {
  SystemModel& m = p.model;
  const std::string& path = CurrentPath(p);
  step = step < 0 ? -1 : 1;
  if (m.forcedStep != 0) m.lastStep = m.forcedStep;
  const int last = m.lastStep == 0 ? 1 : m.lastStep;
  // Reversing first passes back over the number read last, so that the neighbour is read.
  if (step != last) m.pathCursor += step * static_cast<int>(m.lastReadText.size());
  m.lastStep = step;
  m.lastStepRead = false;
  const int length = static_cast<int>(path.size());
  int c = m.pathCursor;
  int digits = 0;
  for (;;) {
    c += step;
    if (c < 1 || c > length) {
      m.pathCursor = c < 1 ? 1 : length;
      m.forcedStep = 0;
      return false;
    }
    const char ch = path[c - 1];
    if (ch == '|') break;
    if (ch < '0' || ch > '9' || digits >= 5)
      throw TrapError(ErrorCode::kBadRecordNumber, "branch path " + path);
    ++digits;
  }
  m.pathCursor = c;
  if (digits == 0) throw TrapError(ErrorCode::kBadRecordNumber, "branch path " + path);
  // The number stands just before the "|" met going forward, just after it going back.
  const std::string_view number =
      std::string_view(path).substr(step > 0 ? c - 1 - digits : c, digits);
  int n = 0;
  for (char d : number) n = n * 10 + (d - '0');  // at most five digits
  ReadAnalysisSegment(p, n, target);
  m.recordInBuffer = n;
  m.lastStepRead = true;
  if (target.bhStockNo != 0 && !p.ref.stockTableLoaded) LoadStockTable(p);
  m.descriptionCursor = step > 0 ? 1 : SegmentFlags(p, n, target).length;
  m.lastReadText.assign(number);
  m.lastReadText.push_back('|');
  m.forcedStep = 0;
  return true;
}
