#include "analysis/branch_walk.h"

#include <algorithm>
#include <string>

#include "analysis/record_cache.h"

namespace {

const std::string& CurrentPath(const Program& p) {
  static const std::string kNoPath;
  const int b = p.model.currentBranch;
  if (b < 0 || b >= static_cast<int>(p.model.branchPaths.size())) return kNoPath;
  return p.model.branchPaths[b];
}

int SegmentNumber(const std::string& digits) {
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 32767) return 32767;
  }
  return n;
}

int TrimmedLength(const SegmentRecord& seg) {
  int n = static_cast<int>(seg.description.size());
  while (n > 0 && (seg.description[n - 1] == ' ' || seg.description[n - 1] == '\0')) --n;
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
  p.model.work = SegmentRecord{};
  const std::string& path = CurrentPath(p);
  // The cursor (1-based) stands on the "|" after the segment read last: the next number runs
  // from the character after it to the next "|".
  const size_t from = static_cast<size_t>(std::max(p.model.pathCursor, 0));
  if (from + 1 >= path.size()) return;
  const size_t bar = path.find('|', from + 1);
  if (bar == std::string::npos) return;
  ReadAnalysisSegment(p, SegmentNumber(path.substr(from, bar - from)), p.model.work);
}

bool StepBranchWalk(Program& p, int step, SegmentRecord& target) {
  SystemModel& m = p.model;
  const std::string& path = CurrentPath(p);
  if (m.forcedStep != 0) m.lastStep = m.forcedStep;
  const int last = m.lastStep == 0 ? 1 : m.lastStep;
  // Reversing first passes back over the number read last, so that the neighbour is read.
  if (step != last) m.pathCursor += step * static_cast<int>(m.lastReadText.size());
  m.lastStep = step;
  const int length = static_cast<int>(path.size());
  int c = m.pathCursor;
  std::string digits;
  for (;;) {
    c += step;
    if (c < 1) {
      m.pathCursor = 1;
      return false;
    }
    if (c > length) {
      m.pathCursor = length;
      return false;
    }
    const char ch = path[c - 1];
    if (ch == '|') break;
    digits.push_back(ch);
  }
  m.pathCursor = c;
  if (step < 0) std::reverse(digits.begin(), digits.end());
  const int n = SegmentNumber(digits);
  m.recordInBuffer = n;
  ReadAnalysisSegment(p, n, target);
  m.descriptionCursor = step > 0 ? 1 : TrimmedLength(target);
  m.lastReadText = digits + "|";
  m.forcedStep = 0;
  return true;
}
