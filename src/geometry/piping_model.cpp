#include "geometry/piping_model.h"

#include <algorithm>

#include "refdata/answer_text.h"
#include "model/model_ops.h"
#include "model/path_cursor.h"

// Slot 0 and the gaps between used numbers hold a default segment whose number is 0, so the
// comparison turns them into null. The pointer refers into m.segments and lasts only as long as
// that vector is unchanged.
const PipingSegment* FindSegment(const PipingModel& m, int number) {
  if (number <= 0 || number >= static_cast<int>(m.segments.size())) return nullptr;
  const PipingSegment& s = m.segments[static_cast<size_t>(number)];
  return s.number == number ? &s : nullptr;
}

std::vector<std::string> DescriptionItems(std::string_view description) {
  std::vector<std::string> items;
  ForEachDescriptionItem(description, [&](std::string_view item) { items.emplace_back(item); });
  return items;
}

// The number comes from the caller, not from the record; FindSegment compares it with the slot
// index.
PipingSegment PipingSegmentOf(const SegmentRecord& r, int number) {
  PipingSegment s;
  s.number = number;
  s.fromNode = r.fromNode;
  s.toNode = r.toNode;
  s.description = TrimmedDescription(r);
  s.startDirection = UpperCase(TrimmedText(r.startDirection));
  s.nodeElevation = r.nodeElevation;
  s.nominalSize = TrimmedText(r.nominalSize);
  s.flowGpm = r.flowGpm;
  return s;
}

namespace {

// The model of the branches 1 to `branchCount`, whatever holds their records: `pathOf(b)` gives
// a branch's path, `branchOf(b)` its record, and `segmentOf(n)` segment record n (null for no
// segment of the model).
template <typename PathOf, typename BranchOf, typename SegmentOf>
PipingModel BuildPipingModel(int branchCount, PathOf&& pathOf, BranchOf&& branchOf,
                             SegmentOf&& segmentOf, size_t recordsHeld = 0) {
  PipingModel m;
  m.segments.reserve(std::max<size_t>(recordsHeld, 1));  // room made as numbers come is moved
  m.segments.resize(1);
  const int count = std::min(branchCount, kMaxBranches);
  for (int b = 1; b <= count; ++b) {
    PipingBranch branch;
    branch.number = b;
    branch.segments = PathSegments(pathOf(b));
    if (branch.segments.empty()) continue;
    const BranchRecord record = branchOf(b);
    branch.complete = record.complete != 0;
    branch.endLevel = record.endLevel;
    if (m.branches.empty()) {
      m.suctionLevelMax = record.suctionLevelMax;
      m.suctionLevelMin = record.suctionLevelMin;
    }
    for (int n : branch.segments) {
      if (n < static_cast<int>(m.segments.size()) && m.segments[static_cast<size_t>(n)].number == n)
        continue;
      // The record first: a number no record can have fails there (or is passed over) before
      // any room is made for it.
      const SegmentRecord* r = segmentOf(n);
      if (r == nullptr) continue;
      if (n >= static_cast<int>(m.segments.size())) m.segments.resize(static_cast<size_t>(n) + 1);
      m.segments[static_cast<size_t>(n)] = PipingSegmentOf(*r, n);
    }
    m.branches.push_back(std::move(branch));
  }
  return m;
}

}  // namespace

PipingModel ReadPipingModel(Program& p) {
  return BuildPipingModel(
      p.model.branchCount,
      [&](int b) -> const std::string& { return p.model.branchPaths[static_cast<size_t>(b)]; },
      [&](int b) {
        BranchRecord r;
        ReadBranch(p, b, r);
        return r;
      },
      [&, read = SegmentRecord{}](int n) mutable -> const SegmentRecord* {
        // The segment in the current buffer is taken from it: it may have been opened and
        // not yet written, and the buffer holds its newest state.
        if (n == p.model.recordInBuffer) return &p.model.current;
        ReadSegment(p, n, read);
        return &read;
      });
}

PipingModel PipingModelOfRecords(const std::vector<SegmentRecord>& segments,
                                 const std::vector<BranchRecord>& branches,
                                 const std::vector<std::string>& paths, int branchCount) {
  static const std::string kNoPath;
  return BuildPipingModel(
      branchCount,
      [&](int b) -> const std::string& {
        return b < static_cast<int>(paths.size()) ? paths[static_cast<size_t>(b)] : kNoPath;
      },
      [&](int b) { return b < static_cast<int>(branches.size()) ? branches[static_cast<size_t>(b)] : BranchRecord{}; },
      [&](int n) -> const SegmentRecord* {
        // A record beyond the end or holding no segment is no segment of the model.
        if (n >= static_cast<int>(segments.size()) || segments[static_cast<size_t>(n)].description[0] != '/')
          return nullptr;
        return &segments[static_cast<size_t>(n)];
      },
      segments.size());
}
