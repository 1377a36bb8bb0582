/*
 * Keeps the model's segment, branch and pump records in fixed-length files and its branch paths in
 * a text file, and holds the rules for changing them. While building, StartNewSegment takes the
 * next numbers, lengthens the current path and saves the pump record; CloseSegment then writes the
 * segment buffer under the number in recordInBuffer. When walking, StepPath moves the path cursor,
 * reads the segment reached and sets that same number, so a later write goes back to the record
 * that was read. OpenWorkingFiles must come before segment or branch access. Listing lines are
 * changed in memory only.
 */
#include "model/model_ops.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "base/files.h"
#include "hydraulics/friction.h"
#include "model/path_cursor.h"
#include "refdata/loaders.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "model/segment_data.h"

namespace {

constexpr int kMaxSegmentNo = 32767;  // segment and node numbers are 16-bit

// Reads record n, refusing a record that the file holds only in part (a truncated file) and,
// unless `beyondIsFresh`, a record beyond the end of the file. One read tells both: a whole
// record, part of one, or nothing.
void ReadChecked(RecordFile& f, int n, std::string& out, bool beyondIsFresh) {
  if (n < 1) throw TrapError(ErrorCode::kBadRecordNumber, f.path + ": record " + std::to_string(n));
  const size_t got = ReadRecord(f, n, out);
  if (got == static_cast<size_t>(f.recordLength)) return;
  if (got > 0) {
    throw TrapError(ErrorCode::kInputPastEnd,
                    f.path + ": record " + std::to_string(n) + " is cut short");
  }
  // Nothing was read at this point. With `beyondIsFresh` the call returns normally, which lets
  // StoreBranchPaths read a branch that has no record yet.
  if (!beyondIsFresh) {
    throw TrapError(ErrorCode::kBadRecordNumber,
                    f.path + ": record " + std::to_string(n) + " is beyond the end of the file");
  }
}

// A branch path is "|" followed by segment numbers each ended by "|", or empty.
bool IsBranchPath(std::string_view path) {
  // A branch without segments has an empty path and still counts; a lone "|" passes too, as the
  // loop below then has nothing to look at.
  if (path.empty()) return true;
  if (path.front() != '|' || path.back() != '|') return false;
  int digits = 0;
  long value = 0;
  // For "|12|7|" the digits build 12, the bar accepts it and resets both counters, then 7 follows.
  // "||" fails for want of digits and "|0|" because numbers start at 1.
  for (size_t i = 1; i < path.size(); ++i) {
    char c = path[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      value = value * 10 + (c - '0');
      // Testing after each digit stops a long run of digits before `value` can overflow.
      if (value > kMaxSegmentNo) return false;
    } else if (c == '|') {
      if (digits == 0 || value < 1) return false;
      digits = 0;
      value = 0;
    } else {
      return false;
    }
  }
  // The last character is known to be a bar, so the last number has been checked as well.
  return true;
}

}  // namespace

// ---- Record access -------------------------------------------------------------------------

void UseNewPumpFiles(Program& p, const std::string& prefix) {
  p.model.segmentFileName = prefix + "NEWPUMP.Rec";
  p.model.branchFileName = prefix + "NEWPUMP.BRN";
  p.model.pathFileName = prefix + "NEWPUMP.DAT";
  p.model.pumpFileName = prefix + "NEWPUMP.DB";
}

void OpenWorkingFiles(Program& p) {
  OpenRecordFile(p.model.segmentFile, p.model.segmentFileName, kSegmentRecordBytes);
  OpenRecordFile(p.model.branchFile, p.model.branchFileName, kBranchRecordBytes);
}

void CloseWorkingFiles(Program& p) {
  CloseRecordFile(p.model.segmentFile);
  CloseRecordFile(p.model.branchFile);
}

// `into` is assigned only after every check has passed, so a refused record leaves the caller's
// segment as it was. The lower bound of n is tested in ReadChecked.
void ReadSegment(Program& p, int n, SegmentRecord& into) {
  if (n > kMaxSegmentNo) {
    throw TrapError(ErrorCode::kBadRecordNumber, "segment number " + std::to_string(n));
  }
  std::string bytes;
  ReadChecked(p.model.segmentFile, n, bytes, false);
  into = SegmentOfRecord(p, n, bytes);
}

SegmentRecord SegmentOfRecord(Program& p, int n, std::string_view bytes) {
  SegmentRecord r = UnpackSegment(bytes);
  // StartNewSegment begins each description with "/", so a record without it was never written as
  // a segment.
  if (r.description[0] != '/') {
    throw TrapError(ErrorCode::kBadRecordNumber, p.model.segmentFile.path + ": record " +
                                                     std::to_string(n) + " holds no segment");
  }
  return r;
}

void WriteSegment(Program& p, int n, const SegmentRecord& from) {
  if (n < 1 || n > kMaxSegmentNo) {
    throw TrapError(ErrorCode::kBadRecordNumber, "segment number " + std::to_string(n));
  }
  WriteRecord(p.model.segmentFile, n, PackSegment(from));
}

void ReadBranch(Program& p, int n, BranchRecord& into) {
  if (n < 1 || n > kMaxBranches) {
    throw TrapError(ErrorCode::kBadRecordNumber, "branch number " + std::to_string(n));
  }
  std::string bytes;
  ReadChecked(p.model.branchFile, n, bytes, true);
  into = UnpackBranch(bytes);
}

void WriteBranch(Program& p, int n, const BranchRecord& from) {
  if (n < 1 || n > kMaxBranches) {
    throw TrapError(ErrorCode::kBadRecordNumber, "branch number " + std::to_string(n));
  }
  WriteRecord(p.model.branchFile, n, PackBranch(from));
}

void ReadPump(Program& p) {
  RecordFile f;
  OpenRecordFile(f, p.model.pumpFileName, kPumpRecordBytes);
  std::string bytes;
  // The file is closed on failure too, and the error passed on; the model's pump is replaced only
  // after a good read.
  try {
    ReadChecked(f, 1, bytes, true);
  } catch (...) {
    CloseRecordFile(f);
    throw;
  }
  CloseRecordFile(f);
  p.model.pump = UnpackPump(bytes);
}

void WritePump(Program& p) {
  RecordFile f;
  OpenRecordFile(f, p.model.pumpFileName, kPumpRecordBytes);
  try {
    WriteRecord(f, 1, PackPump(p.model.pump));
  } catch (...) {
    CloseRecordFile(f);
    throw;
  }
  CloseRecordFile(f);
}

// ---- Listing -------------------------------------------------------------------------------

std::string NodeColumn(int node) {
  // Node 12 makes 8 characters, of which the last 7 are kept, so numbers line up on the right. Up
  // to four digits fit.
  std::string text = "   " + std::to_string(node) + " \x10 ";
  return text.substr(text.size() - 7);
}

int CurrentListingLine(const SystemModel& m) {
  return m.listingTop + m.listingRow - 6;
}

ListingLine& ListingAt(SystemModel& m, int line) {
  if (line < 0 || line > kMaxListingLines) {
    throw TrapError(ErrorCode::kBadRecordNumber, "listing line " + std::to_string(line));
  }
  return m.listing[line];
}

void PutListingText(SystemModel& m, int line, int col, std::string_view text) {
  ListingLine& l = ListingAt(m, line);
  for (size_t i = 0; i < text.size(); ++i) {
    // `col` counts from 1, the array from 0. Characters of the line outside the written stretch
    // keep their old content.
    size_t at = static_cast<size_t>(col - 1) + i;
    if (at >= l.size()) break;
    l[at] = text[i];
  }
}

void ClearListingLine(SystemModel& m, int line) {
  ListingLine& l = ListingAt(m, line);
  for (int i = 0; i < kListingLineChars; ++i) l[i] = i < 30 ? '\0' : ' ';
}

bool ListingLineEmpty(SystemModel& m, int line) {
  // Item text starts in this column, so a line holding just a node number in columns 1 to 7 still
  // counts as empty.
  return ListingAt(m, line)[8] == '\0';
}

std::string TrimmedDescription(const SegmentRecord& seg) {
  std::string d = TrimmedText(seg.description);
  if (d.empty()) return "/";
  return d;
}

int TrimmedDescriptionLength(const SegmentRecord& seg) {
  int n = static_cast<int>(seg.description.size());
  while (n > 0 && (seg.description[n - 1] == ' ' || seg.description[n - 1] == '\0')) --n;
  return n == 0 ? 1 : n;  // an empty description counts as "/"
}

bool SegmentHoldsItems(const SegmentRecord& seg) {
  return TrimmedDescription(seg).size() > 1;
}

std::string PathToFork(Program& p) {
  const SystemModel& m = p.model;
  std::string path = CurrentPath(p);
  // An open segment that holds nothing yet ends the path: the fork stands at its first node,
  // where the segment before it ends.
  if (SegmentHoldsItems(m.current) || path.size() < 2) return path;
  // Searching from the second last character skips the closing bar. With "|1|4|" and the empty
  // segment 4 in the buffer, the bar before 4 is found and "|1|" remains; "|1|" alone shrinks to
  // "|", returned as empty. If the last number is not the one in the buffer, the whole path
  // stands.
  const size_t bar = path.find_last_of('|', path.size() - 2);
  if (bar == std::string::npos || std::atoi(path.c_str() + bar + 1) != m.recordInBuffer) return path;
  path.erase(bar + 1);
  return path == "|" ? std::string() : path;
}

std::string& CurrentPath(Program& p) {
  const int b = p.model.currentBranch;
  if (b < 1 || b > kMaxBranches) {
    throw TrapError(ErrorCode::kBadRecordNumber, "branch number " + std::to_string(b));
  }
  return p.model.branchPaths[b];
}

// ---- Segments ------------------------------------------------------------------------------

void StartNewSegment(Program& p) {
  SystemModel& m = p.model;
  std::string& path = CurrentPath(p);
  m.previous = m.current;

  // Segment numbers are never reused; in a new model (nothing assigned yet) the first is 1.
  int segment = m.pump.lastSegmentNo == 0 ? 0 : m.currentSegment;
  // After a load currentSegment is 1 although higher numbers are taken: with 9 as the last number,
  // the new segment is 10.
  if (segment < m.pump.lastSegmentNo) segment = m.pump.lastSegmentNo;
  // Both limits are tested before any number or the path changes.
  if (segment + 1 > kMaxSegmentNo || m.pump.lastNodeNo + 1 > kMaxSegmentNo) {
    throw TrapError(ErrorCode::kOverflow, "no segment or node number left");
  }
  m.currentSegment = segment + 1;
  m.pump.lastSegmentNo = static_cast<int16_t>(m.currentSegment);

  // The first segment runs from node 1 to 2, the next from 2 to 3. Fields of the buffer not set in
  // this method carry over from the segment before.
  if (m.pump.lastNodeNo == 0) m.pump.lastNodeNo = 1;
  m.current.fromNode = m.pump.lastNodeNo;
  m.current.toNode = static_cast<int16_t>(m.current.fromNode + 1);
  m.pump.lastNodeNo = m.current.toNode;
  m.recordInBuffer = m.currentSegment;

  if (path.empty()) {
    path = "|";
    m.pathCursor = 1;
  }
  path += std::to_string(m.currentSegment) + "|";
  // The cursor stands on the closing bar, the end of the path.
  m.pathCursor = static_cast<int>(path.size());

  const int line = CurrentListingLine(m);
  if (line >= 0 && line <= kMaxListingLines) {
    PutListingText(m, line, 1, NodeColumn(m.current.fromNode));
  }

  AssignText(m.current.description, "/");
  m.descriptionCursor = 1;
  m.current.pipeLengthFt = 0;
  // Saved at once, before the segment's own record exists, so the numbers count as used even if
  // that record is never written.
  WritePump(p);
}

void CloseSegment(Program& p) {
  SystemModel& m = p.model;
  ReynoldsNumber(p, m.current);
  // The buffer holds the record of its own number: while building at the end of a branch this
  // is the current segment number, but after a branch is loaded with + or - and built on from
  // its end the current segment number is still the 1 of the load.
  WriteSegment(p, m.recordInBuffer, m.current);
  // Set after the write: the stored record keeps the direction its segment began with, while the
  // buffer takes the present one as the start of the next segment.
  AssignText(m.current.startDirection, m.currentDirection);
}

bool StepPath(Program& p, std::string_view path, int step, SegmentRecord& target,
              SegmentReader read, bool loadStockTable, const ParsedPath* parsed) {
  SystemModel& m = p.model;
  step = step < 0 ? -1 : 1;
  // Cleared first, so it stays false at an end of the path or when the read throws.
  m.lastStepRead = false;
  const int segment = parsed ? AdvanceParsedPathCursor(m, *parsed, path, step)
                             : AdvancePathCursor(m, path, step);
  if (segment == 0) return false;  // an end of the path: the target keeps what it holds

  read(p, segment, target);
  // Set only after the read succeeds, since CloseSegment writes the buffer under this number.
  m.recordInBuffer = segment;
  m.lastStepRead = true;
  if (loadStockTable && target.bhStockNo != 0 && !p.ref.stockTableLoaded) LoadStockTable(p);
  m.descriptionCursor = step > 0 ? 1 : TrimmedDescriptionLength(target);
  return true;
}

void StepAlongBranch(Program& p, int step, SegmentRecord& target) {
  SystemModel& m = p.model;
  const std::string& path = CurrentPath(p);

  if (p.screen.lastKey == Key::kHome) {
    // Home: whatever step is asked, the first segment of the branch is read.
    m.forcedStep = 0;
    // With the last step forgotten and the cursor on the opening bar, the forward step lands on
    // the first number.
    m.lastStep = 0;
    step = 1;
    m.pathCursor = 1;
  }
  if (CurrentListingLine(m) < m.lastListingLine && !m.analysisRunning) p.builder.editFlag = true;

  StepPath(p, path, step, target, ReadSegment, true);
  if (m.lastStepRead && p.builder.editFlag) ShowSegmentData(p);
}

// ---- Branch paths --------------------------------------------------------------------------

void CarrySuctionConditions(Program& p, int n, BranchRecord& r) {
  if (n == 1) return;
  BranchRecord first;
  ReadBranch(p, 1, first);
  r.suctionPressurePsig = first.suctionPressurePsig;
  r.suctionLevelMax = first.suctionLevelMax;
  r.suctionLevelMin = first.suctionLevelMin;
}

void StoreBranchPaths(Program& p) {
  SystemModel& m = p.model;
  if (m.branchStored == -1) return;
  WriteBranchPaths(p);
  // The record on file replaces m.branch, so values held only in memory are lost unless
  // WriteBranch stored them earlier.
  ReadBranch(p, m.currentBranch, m.branch);
  // A branch left before it was ended has no record of its own yet.
  CarrySuctionConditions(p, m.currentBranch, m.branch);
  m.branch.complete = -1;
  WriteBranch(p, m.currentBranch, m.branch);
  // Set last: if a write above throws, the next call stores everything again.
  m.branchStored = -1;
}

void WriteBranchPaths(Program& p) {
  std::string text;
  // An empty path still writes its line, because a branch's number is its line's position in the
  // file.
  for (int n = 1; n <= p.model.branchCount && n <= kMaxBranches; ++n) {
    text += p.model.branchPaths[n];
    text += "\r\n";
  }
  WriteWholeFile(p.model.pathFileName, text);
}

void ReadBranchPaths(Program& p) {
  const std::string text = ReadWholeFile(p.model.pathFileName);
  // Lines are gathered here first, so a refused file leaves the model's paths and count unchanged.
  // On success, slots past the count become empty.
  std::array<std::string, kMaxBranches + 1> paths{};
  int count = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Reached when a lone carriage return is all that follows the last line end; it does not count
    // as a branch.
    if (end == std::string::npos && line.empty()) break;
    // A last line without its line end is taken as it stands.
    if (line == "\x1a") break;  // an end-of-file mark after the last line
    if (count == kMaxBranches) {
      throw TrapError(ErrorCode::kBadRecordNumber,
                      p.model.pathFileName + ": more than 150 branch paths");
    }
    if (!IsBranchPath(line)) {
      throw TrapError(ErrorCode::kBadRecordNumber, p.model.pathFileName + ": branch " +
                                                       std::to_string(count + 1) +
                                                       " is not a path of segment numbers");
    }
    paths[++count] = line;
  }
  p.model.branchPaths = paths;
  p.model.branchCount = count;
}
