// Operations of the system model on its working files: opening and closing segments, stepping
// along a branch, storing and reading the branch paths, record access, and the listing lines.
#pragma once
#include <string>
#include <string_view>

#include "program.h"

void StartNewSegment(Program& p);
void CloseSegment(Program& p);
// Reads segment record n into `into` (ReadSegment, or the analysis' record copy).
using SegmentReader = void (*)(Program& p, int n, SegmentRecord& into);

// The one step along a branch path that every walk takes, the builder's and the analysis' and
// the reports': the path cursor moves one segment forward (+1) or back (-1) on `path` (the
// forced direction, the reversal over the number read last, the cursor held at either end),
// the segment reached is read into `target` by `read`, and the record-in-buffer number, the
// read flag and the description cursor (1 going forward, the end of the description going
// back) are set; with `loadStockTable` the stock table is loaded for a Brecht and Heller
// segment. Reads no key. Returns false, reading nothing, at either end of the path. A path
// holding anything but segment numbers raises TrapError 63.
// With `parsed` (the same path scanned once), the cursor moves through it, to the same place.
bool StepPath(Program& p, std::string_view path, int step, SegmentRecord& target,
              SegmentReader read, bool loadStockTable, const ParsedPath* parsed = nullptr);
// The builder's step along the current branch path (StepPath on the segment file): Home as
// the last key reads the first segment whatever step is asked; a step above the last listing
// line sets the edit flag (until F9 has run), which redraws the data panel after the read. At
// either end of the path nothing is read.
void StepAlongBranch(Program& p, int step, SegmentRecord& target);
void StoreBranchPaths(Program& p);
// Every branch record carries the suction conditions of the system, entered for branch 1:
// copies them from record 1 into `r`, the record of branch n (nothing to do for branch 1).
void CarrySuctionConditions(Program& p, int n, BranchRecord& r);
// Rewrites the path file with branch paths 1 to the branch count, one per line (CR LF).
void WriteBranchPaths(Program& p);
// Reads the path file line by line into branch paths 1, 2, ...; the branch count becomes the
// number of lines. A line that is not a path of segment numbers raises TrapError 63.
void ReadBranchPaths(Program& p);

// Sets the four working file names to the new pump's names, under `prefix` (a directory with
// its trailing separator, or empty for the current directory).
void UseNewPumpFiles(Program& p, const std::string& prefix = "");

// Opens the segment file (159-byte records) and the branch file (22-byte records) under the
// model's file names.
void OpenWorkingFiles(Program& p);
void CloseWorkingFiles(Program& p);
// Record access. A record number below 1, a segment beyond the end of the segment file or a
// branch beyond 150 raises TrapError 63; a record cut short by a truncated file raises 62.
// A branch record not yet written reads as a fresh (zero) record.
void ReadSegment(Program& p, int n, SegmentRecord& into);
// Segment record n from its bytes (read with others at once), refused (TrapError 63) as
// ReadSegment refuses it when it holds no segment.
SegmentRecord SegmentOfRecord(Program& p, int n, std::string_view bytes);
void WriteSegment(Program& p, int n, const SegmentRecord& from);
void ReadBranch(Program& p, int n, BranchRecord& into);
void WriteBranch(Program& p, int n, const BranchRecord& from);
// The pump file is opened for each access and closed after it.
void ReadPump(Program& p);
void WritePump(Program& p);

// The node column of a listing line for node `node`: "  12 ", char 16, " " (7 characters).
std::string NodeColumn(int node);

// The listing line number of the cursor: listing top + listing row - 6.
int CurrentListingLine(const SystemModel& m);
// Listing slot `line` (0 to 500); a line outside the listing raises TrapError 63.
ListingLine& ListingAt(SystemModel& m, int line);
// Writes `text` into columns `col` onward of listing line `line`, never past column 36.
void PutListingText(SystemModel& m, int line, int col, std::string_view text);
// Clears a listing line: 30 zero bytes and 6 blanks.
void ClearListingLine(SystemModel& m, int line);
// True when column 9 of the line holds a zero byte (the first empty line ends the listing).
bool ListingLineEmpty(SystemModel& m, int line);

// The description with trailing blanks removed ("/" for a segment that holds nothing yet).
std::string TrimmedDescription(const SegmentRecord& seg);
// Its length, without making the text.
int TrimmedDescriptionLength(const SegmentRecord& seg);
// True when the segment's description holds at least one item.
bool SegmentHoldsItems(const SegmentRecord& seg);
// The path of the current branch (slot 1 to 150).
std::string& CurrentPath(Program& p);
// The path a sub-branch leaving here starts with: the current path up to and including the
// segment that ends at this node. An open segment that holds nothing yet is not part of it.
// Empty at the first node of the system, which no segment ends at.
std::string PathToFork(Program& p);
