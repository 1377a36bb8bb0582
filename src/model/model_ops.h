// Operations of the system model on its working files: opening and closing segments, stepping
// along a branch, storing the branch paths, and record access.
#pragma once
#include <string>

#include "program.h"

void StartNewSegment(Program& p);
void CloseSegment(Program& p);
// Moves one segment forward (+1) or back (-1) along the current branch path and reads it into
// `target`; at either end of the path nothing is read.
void StepAlongBranch(Program& p, int step, SegmentRecord& target);
void StoreBranchPaths(Program& p);

// Opens the segment file (159-byte records) and the branch file (22-byte records) under the
// model's file names.
void OpenWorkingFiles(Program& p);
void CloseWorkingFiles(Program& p);
void ReadSegment(Program& p, int n, SegmentRecord& into);
void WriteSegment(Program& p, int n, const SegmentRecord& from);
void ReadBranch(Program& p, int n, BranchRecord& into);
void WriteBranch(Program& p, int n, const BranchRecord& from);
// The pump file is opened for each access and closed after it.
void ReadPump(Program& p);
void WritePump(Program& p);

// The node column of a listing line for node `node`: "  12 ", char 16, " " (7 characters).
std::string NodeColumn(int node);
