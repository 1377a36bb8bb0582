#include "analysis/record_cache.h"

#include <cstdio>
#include <string>

#include "analysis/analysis_numbers.h"
#include "base/errors.h"
#include "base/files.h"
#include "model/model_ops.h"

namespace {

// Every record of an open record file, read in one piece; empty when the file is not open.
std::string WholeRecordFile(RecordFile& f) {
  if (!IsOpen(f)) return {};
  std::fflush(f.file);  // records written through the open handle must be in the file
  return ReadWholeFile(f.path);
}

void Grow(RecordCache& c, size_t n) {
  if (n < c.segments.size()) return;
  c.segments.resize(n + 1);
  c.segmentLoaded.resize(n + 1, 0);
  c.flags.resize(n + 1);
  c.memos.resize(n + 1);
}

void Hold(RecordCache& c, size_t n, const SegmentRecord& seg) {
  Grow(c, n);
  c.segments[n] = seg;
  c.segmentLoaded[n] = 1;
  c.flags[n] = FlagsOf(seg);
}

// Record n of the copy, read from the file when the copy does not hold it yet. As from the
// file, a record that holds no segment raises TrapError 63 (bad record number).
const SegmentRecord& CachedSegment(Program& p, int n) {
  RecordCache& c = p.analysis.cache;
  if (n < 1 || static_cast<size_t>(n) >= c.segments.size() || !c.segmentLoaded[n]) {
    SegmentRecord seg;
    ReadSegment(p, n, seg);
    Hold(c, n, seg);
  }
  const SegmentRecord& seg = c.segments[n];
  if (seg.description[0] != '/')
    throw TrapError(ErrorCode::kBadRecordNumber,
                    "record " + std::to_string(n) + " holds no segment");
  return seg;
}

// Whether two records differ in more than the heads the balancing writes.
bool SameBesidesHeads(const SegmentRecord& a, const SegmentRecord& b) {
  SegmentRecord x = a;
  x.eqptInletHead = b.eqptInletHead;
  x.balanceHead = b.balanceHead;
  x.presetCvHead = b.presetCvHead;
  x.siphonHead = b.siphonHead;
  return PackSegment(x) == PackSegment(b);
}

}  // namespace

DescriptionFlags FlagsOf(const SegmentRecord& seg) {
  DescriptionFlags f;
  f.e = DescriptionHas(seg, "E");
  f.slashE = DescriptionHas(seg, "/E");
  f.endItem = DescriptionHas(seg, "/E/");
  f.m = DescriptionHas(seg, "M");
  f.slashM = DescriptionHas(seg, "/M");
  f.v = DescriptionHas(seg, "V");
  f.length = static_cast<int>(seg.description.size());
  while (f.length > 0 &&
         (seg.description[f.length - 1] == ' ' || seg.description[f.length - 1] == '\0'))
    --f.length;
  return f;
}

void StartRecordCache(Program& p) {
  RecordCache& c = p.analysis.cache;
  c = RecordCache{};
  const std::string segments = WholeRecordFile(p.model.segmentFile);
  const size_t segmentCount = segments.size() / kSegmentRecordBytes;
  Grow(c, segmentCount);
  for (size_t n = 1; n <= segmentCount; ++n)
    Hold(c, n,
         UnpackSegment(std::string_view(segments).substr((n - 1) * kSegmentRecordBytes,
                                                         kSegmentRecordBytes)));
  const std::string branches = WholeRecordFile(p.model.branchFile);
  const size_t branchCount = branches.size() / kBranchRecordBytes;
  c.branches.resize(branchCount + 1);
  c.branchLoaded.assign(branchCount + 1, 0);
  for (size_t n = 1; n <= branchCount; ++n) {
    c.branches[n] = UnpackBranch(
        std::string_view(branches).substr((n - 1) * kBranchRecordBytes, kBranchRecordBytes));
    c.branchLoaded[n] = 1;
  }
  c.active = true;
}

void StopRecordCache(Program& p) {
  p.analysis.cache = RecordCache{};
}

RecordCacheScope::RecordCacheScope(Program& p) : p_(p) {
  if (!p.analysis.cache.active) {
    StartRecordCache(p);
    started_ = true;
  }
}

RecordCacheScope::~RecordCacheScope() {
  if (started_) StopRecordCache(p_);
}

void ReadAnalysisSegment(Program& p, int n, SegmentRecord& into) {
  if (!p.analysis.cache.active) {
    ReadSegment(p, n, into);
    return;
  }
  into = CachedSegment(p, n);
}

void WriteAnalysisSegment(Program& p, int n, const SegmentRecord& from) {
  WriteSegment(p, n, from);
  RecordCache& c = p.analysis.cache;
  if (!c.active || n < 0) return;
  const bool known = static_cast<size_t>(n) < c.segments.size() && c.segmentLoaded[n];
  if (!(known && SameBesidesHeads(c.segments[n], from))) {
    Grow(c, n);
    c.memos[n].clear();  // what the pass computed from the old record no longer holds
  }
  Hold(c, n, from);
}

void ReadAnalysisBranch(Program& p, int n, BranchRecord& into) {
  RecordCache& c = p.analysis.cache;
  if (!c.active) {
    ReadBranch(p, n, into);
    return;
  }
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= c.branches.size()) {
    c.branches.resize(n + 1);
    c.branchLoaded.resize(n + 1, 0);
  }
  if (!c.branchLoaded[n]) {
    if (n > 0) ReadBranch(p, n, c.branches[n]);
    c.branchLoaded[n] = 1;
  }
  into = c.branches[n];
}

DescriptionFlags SegmentFlags(Program& p, int n, const SegmentRecord& seg) {
  RecordCache& c = p.analysis.cache;
  if (c.active && n > 0 && static_cast<size_t>(n) < c.flags.size() && c.segmentLoaded[n])
    return c.flags[n];
  return FlagsOf(seg);
}

std::vector<LossPassMemo>* PassMemos(Program& p, int n) {
  RecordCache& c = p.analysis.cache;
  if (!c.active || n <= 0 || static_cast<size_t>(n) >= c.memos.size()) return nullptr;
  return &c.memos[n];
}
