// The system model of the whole run: segment, branch and pump buffers, branch paths, the
// listing, the counters and cursors, and the open working files.
#pragma once
#include <array>
#include <string>

#include "base/files.h"
#include "base/held_array.h"
#include "model/records.h"

constexpr int kMaxBranches = 150;
constexpr int kMaxListingLines = 500;
constexpr int kListingLineChars = 36;
constexpr int kDescriptionChars = 42;

using ListingLine = std::array<char, kListingLineChars>;

// The lines of the listing, slots 0 to kMaxListingLines, each all zero bytes until written;
// held on the heap from the first line written to.
using ListingLines = HeldArray<ListingLine, kMaxListingLines + 1>;

struct SystemModel {
  SegmentRecord current;   // the segment being built, edited, analysed or reported
  SegmentRecord previous;  // copy taken just before a new segment is opened
  SegmentRecord pumpSegment;
  SegmentRecord work;  // second buffer of the analysis and the builder
  BranchRecord branch;
  PumpRecord pump;

  std::array<std::string, kMaxBranches + 1> branchPaths{};  // slot n = path of branch n
  ListingLines listing;  // slots 0 to 500

  int currentSegment = 0;  // record number of the segment being built
  int recordInBuffer = 0;  // record number of the segment in the current buffer
  int currentBranch = 0;
  int branchCount = 0;
  int nextPendingBranch = 0;
  int pathCursor = 0;         // character position in the current branch path (1-based)
  int descriptionCursor = 0;  // character position in the current description
  std::string currentDirection = "    ";
  float pumpSpecificGravity = 0;  // 0 while no pump is placed
  int branchStored = 0;           // -1 once the current branch's path is stored
  int listingTop = 0;
  int listingRow = 7;
  int nextListingLine = 1;
  int lastListingLine = 0;
  bool analysisRunning = false;  // set once F9 has run: stepping no longer sets the edit flag

  // StepAlongBranch state
  int lastStep = 0;           // +1, -1, 0 before the first step
  int forcedStep = 0;         // set by a caller before a step, 0 = none
  std::string lastReadText;   // segment number read last followed by "|"
  bool lastStepRead = false;  // the last StepAlongBranch read a segment

  // Direction entry results
  bool oldVertical = false;
  bool newVertical = false;
  bool directionAccepted = false;

  std::array<int32_t, 3> levelResults{};  // 1 = maximum (or single), 2 = minimum

  // Working files
  std::string segmentFileName, branchFileName, pathFileName, pumpFileName;
  RecordFile segmentFile, branchFile;
};
