#include "analysis/record_cache.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "analysis/analysis_numbers.h"
#include "base/errors.h"
#include "base/files.h"
#include "model/model_ops.h"

namespace {

// Every record of a record file, read in one piece: of the open file, or of the file named
// when it is not open; empty when neither is there.
std::string WholeRecordFile(RecordFile& f, const std::string& name) {
  if (!IsOpen(f)) return name.empty() || !FileExists(name) ? std::string() : ReadWholeFile(name);
  return ReadRecordFileBytes(f);
}

// The whole records of a file's bytes, index = record number (index 0 a blank record).
template <typename Record, typename Unpack>
std::vector<Record> AllRecords(const std::string& bytes, size_t recordBytes, Unpack unpack) {
  const size_t count = bytes.size() / recordBytes;
  std::vector<Record> records(count + 1);
  for (size_t n = 1; n <= count; ++n)
    records[n] = unpack(std::string_view(bytes).substr((n - 1) * recordBytes, recordBytes));
  return records;
}

void Grow(RecordCache& c, size_t n) {
  if (n < c.segments.size()) return;
  c.segments.resize(n + 1);
  c.segmentLoaded.resize(n + 1, 0);
  c.segmentWritten.resize(n + 1, 0);
  c.segmentChanged.resize(n + 1, 0);
  c.flags.resize(n + 1);
  c.memos.resize(n + 1);
}

// `sameShape`: the record was held and changes in its heads alone.
void Hold(RecordCache& c, size_t n, const SegmentRecord& seg, bool sameShape = false) {
  if (!sameShape) ++c.reshapes;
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
    if (c.detached)
      throw TrapError(ErrorCode::kBadRecordNumber,
                      "segment record " + std::to_string(n) + " is not in the model");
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
  // One look along the description for "E", "/E", "/E/", "M", "/M" and "V" anywhere in it;
  // the blanks and zero bytes that fill the field after its text hold none of them.
  DescriptionFlags f;
  const char* d = seg.description.data();
  size_t size = seg.description.size();
  while (size > 0 && (d[size - 1] == ' ' || d[size - 1] == '\0')) --size;
  f.length = static_cast<int>(size);
  for (size_t i = 0; i < size; ++i) {
    switch (d[i]) {
      case 'E': f.e = true; break;
      case 'M': f.m = true; break;
      case 'V': f.v = true; break;
      case '/':
        if (i + 1 < size && d[i + 1] == 'E') {
          f.slashE = true;
          if (i + 2 < size && d[i + 2] == '/') f.endItem = true;
        } else if (i + 1 < size && d[i + 1] == 'M') {
          f.slashM = true;
        }
        break;
      default: break;
    }
  }
  return f;
}

std::vector<SegmentRecord> ReadAllSegmentRecords(Program& p) {
  return AllRecords<SegmentRecord>(WholeRecordFile(p.model.segmentFile, p.model.segmentFileName),
                                   kSegmentRecordBytes, UnpackSegment);
}

std::vector<BranchRecord> ReadAllBranchRecords(Program& p) {
  return AllRecords<BranchRecord>(WholeRecordFile(p.model.branchFile, p.model.branchFileName),
                                  kBranchRecordBytes, UnpackBranch);
}

void StartRecordCache(Program& p) {
  RecordCache& c = p.analysis.cache;
  c = RecordCache{};
  // Only the open files: a copy of files that are not open would hide that they are not.
  const std::vector<SegmentRecord> segments =
      IsOpen(p.model.segmentFile) ? ReadAllSegmentRecords(p) : std::vector<SegmentRecord>(1);
  Grow(c, segments.size() - 1);
  for (size_t n = 1; n < segments.size(); ++n) Hold(c, n, segments[n]);
  const std::vector<BranchRecord> branches =
      IsOpen(p.model.branchFile) ? ReadAllBranchRecords(p) : std::vector<BranchRecord>(1);
  c.branches = branches;
  c.branchLoaded.assign(branches.size(), 1);
  c.branchLoaded[0] = 0;
  c.active = true;
}

void StartDetachedRecordCache(Program& p, const std::vector<SegmentRecord>& segments,
                              const std::vector<BranchRecord>& branches) {
  RecordCache& c = p.analysis.cache;
  c = RecordCache{};
  if (!segments.empty()) Grow(c, segments.size() - 1);
  for (size_t n = 1; n < segments.size(); ++n) Hold(c, n, segments[n]);
  c.branches.assign(std::max<size_t>(branches.size(), 1), BranchRecord{});
  c.branchLoaded.assign(c.branches.size(), 1);
  for (size_t n = 1; n < branches.size(); ++n) c.branches[n] = branches[n];
  c.active = true;
  c.detached = true;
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
  RecordCache& c = p.analysis.cache;
  if (!c.detached) WriteSegment(p, n, from);
  if (!c.active || n < 0) return;
  const bool known = static_cast<size_t>(n) < c.segments.size() && c.segmentLoaded[n];
  const std::string before = known ? PackSegment(c.segments[n]) : std::string();
  const std::string after = PackSegment(from);
  const bool sameShape = known && SameBesidesHeads(c.segments[n], from);
  if (!sameShape) {
    Grow(c, n);
    c.memos[n].clear();  // what the pass computed from the old record no longer holds
  }
  Hold(c, n, from, sameShape);
  c.segmentWritten[n] = 1;
  if (!known || before != after) c.segmentChanged[n] = ++c.changes;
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
    // A branch the detached copy does not hold has not been written: a fresh record.
    if (c.detached && n > kMaxBranches)
      throw TrapError(ErrorCode::kBadRecordNumber, "branch number " + std::to_string(n));
    if (n > 0 && !c.detached) ReadBranch(p, n, c.branches[n]);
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
  if (!c.active || !p.analysis.reuseWork || n <= 0 || static_cast<size_t>(n) >= c.memos.size())
    return nullptr;
  return &c.memos[n];
}
