// The analysis' copy of the segment and branch records while it runs. The balancing reads the
// same records many times over; the copy is filled once from the open working files when an
// analysis starts, every change is written to the segment file at once (write-through), and the
// copy is dropped when the analysis ends, so that the files always hold the model.
#pragma once
#include "program.h"

// Every record of the segment file and of the branch file, index = record number (index 0 a
// blank record): of the open working files, or of the files named in p.model when they are
// not open; none when the file is not there.
std::vector<SegmentRecord> ReadAllSegmentRecords(Program& p);
std::vector<BranchRecord> ReadAllBranchRecords(Program& p);

// Fills the copy from the open segment and branch files and switches it on.
void StartRecordCache(Program& p);
// Fills a detached copy from the records given (index = record or branch number) and switches
// it on: no file is read or written while it is on.
void StartDetachedRecordCache(Program& p, const std::vector<SegmentRecord>& segments,
                              const std::vector<BranchRecord>& branches);
void StopRecordCache(Program& p);

// Switches the copy on for the life of the scope, unless it is on already (an analysis that
// runs inside another keeps the outer one's copy).
class RecordCacheScope {
 public:
  explicit RecordCacheScope(Program& p);
  ~RecordCacheScope();
  RecordCacheScope(const RecordCacheScope&) = delete;
  RecordCacheScope& operator=(const RecordCacheScope&) = delete;

 private:
  Program& p_;
  bool started_ = false;
};

// Segment record n: from the copy while it is on, else from the segment file.
void ReadAnalysisSegment(Program& p, int n, SegmentRecord& into);
// Writes segment record n to the segment file (unless the copy is detached) and to the copy.
void WriteAnalysisSegment(Program& p, int n, const SegmentRecord& from);
// Branch record n: from the copy while it is on, else from the branch file.
void ReadAnalysisBranch(Program& p, int n, BranchRecord& into);

// The description flags of a segment.
DescriptionFlags FlagsOf(const SegmentRecord& seg);
// The flags of segment record n held in `seg`: from the copy while it is on.
DescriptionFlags SegmentFlags(Program& p, int n, const SegmentRecord& seg);
// The loss pass results kept for segment record n; null while the copy is off.
std::vector<LossPassMemo>* PassMemos(Program& p, int n);
