// The recovery of a model whose run did not end: a power cut, a closed terminal, a signal or a
// crash while building leaves the working files with the run file beside them. At the next
// start, where they still hold a model, the engineer is asked whether to take it up again.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "model/system_model.h"
#include "program.h"

// What the run file of an earlier run records beside its working files: what of the model
// and the builder lives only in memory.
struct RecoverableWork {
  std::string dir;  // directory prefix of the working files ("" or ending with "/")
  int currentBranch = 1;
  int nextPendingBranch = 0;
  int branchCount = 1;
  // The builder's flags that decide what the next item asks (the node elevation asked, the
  // direction asked, the fluid change asked) and the vertical flags of the last direction.
  bool nodeElevationSet = false, noDirection = false, fluidChangeAsked = false;
  bool oldVertical = false, newVertical = false, directionAccepted = false;
  std::string currentDirection = "    ";  // the direction in force at the end of the branch
  SegmentRecord previous;                 // the segment before the one being built
  std::array<std::string, kMaxBranches + 1> branchPaths{};
};

// The run file of the working files named with prefix `dir` (plain concatenation, as the
// working files themselves: "", "data/", or "data" for dataNEWPUMP.*).
std::string RunFileName(const std::string& dir);
// The prefix a working file's name was made from by plain concatenation: everything before its
// "NEWPUMP.xxx" ("data" for "dataNEWPUMP.Rec", "data/" for "data/NEWPUMP.Rec"); the directory
// part for any other name.
std::string WorkingPrefix(const std::string& workingFile);
// Its text for the model in memory: a tag line, the branch being built, the next pending
// branch, the branch count, the builder's flags, the current direction, the previous segment
// record in hexadecimal, then every branch path (CR LF ends).
std::string RunFileText(const Program& p);
// Reads a run file's text; false when it is not one (damaged or cut short).
bool ParseRunFile(const std::string& text, RecoverableWork& work);

// Looks for working files with a run file in the places the start-up clears (ProjectPath and
// the current directory) and in DataPath (the copies of a stored pump). Returns the first set
// that holds a model: a whole pump record, at least one segment, branch paths that begin at
// segment 1 and name only segments the segment file holds. Working files beside a run file
// that do not hold one are deleted. Errors are ignored.
std::optional<RecoverableWork> FindRecoverableWork(Program& p);

// "A model from an earlier run was not saved. Recover it (Y/N)?" in the window of the start-up
// questions, asked until the answer is Y or N. True on Y.
bool AskToRecover(Program& p);

// Opens the builder on the recovered model as on a stored pump (the listing of the branch that
// was being built, from its path) and goes to the end of that branch, where building goes on.
// The model is a new pump again: F9 and the save work as for one.
void OpenRecoveredModel(Program& p, const RecoverableWork& work);

// Deletes the working files (NEWPUMP.*) of directory prefix `dir`; errors are ignored.
void DeleteWorkingFilesIn(Program& p, const std::string& dir);
