#include "analysis/record_cache.h"

#include <cstdio>
#include <string>

#include "base/files.h"
#include "model/model_ops.h"

namespace {

// Every record of an open record file, read in one piece; empty when the file is not open.
std::string WholeRecordFile(RecordFile& f) {
  if (!IsOpen(f)) return {};
  std::fflush(f.file);  // records written through the open handle must be in the file
  return ReadWholeFile(f.path);
}

// Record n of the copy, read from the file when the copy does not hold it yet.
const SegmentRecord& CachedSegment(Program& p, int n) {
  RecordCache& c = p.analysis.cache;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= c.segments.size()) {
    c.segments.resize(n + 1);
    c.segmentLoaded.resize(n + 1, 0);
  }
  if (!c.segmentLoaded[n]) {
    if (n > 0) ReadSegment(p, n, c.segments[n]);
    c.segmentLoaded[n] = 1;
  }
  return c.segments[n];
}

}  // namespace

void StartRecordCache(Program& p) {
  RecordCache& c = p.analysis.cache;
  c = RecordCache{};
  const std::string segments = WholeRecordFile(p.model.segmentFile);
  const size_t segmentCount = segments.size() / kSegmentRecordBytes;
  c.segments.resize(segmentCount + 1);
  c.segmentLoaded.assign(segmentCount + 1, 0);
  for (size_t n = 1; n <= segmentCount; ++n) {
    c.segments[n] = UnpackSegment(
        std::string_view(segments).substr((n - 1) * kSegmentRecordBytes, kSegmentRecordBytes));
    c.segmentLoaded[n] = 1;
  }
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
  if (static_cast<size_t>(n) >= c.segments.size()) {
    c.segments.resize(n + 1);
    c.segmentLoaded.resize(n + 1, 0);
  }
  c.segments[n] = from;
  c.segmentLoaded[n] = 1;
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
