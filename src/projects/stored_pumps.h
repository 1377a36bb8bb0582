// The project list and the stored pumps: the projects below ProjectPath with their names
// and pumps, the PUMP SELECTION window of the main menu's choice 2, the copy of a stored
// pump into the working files under DataPath, and whether the copy has been changed since.
#pragma once
#include <string>
#include <vector>

#include "program.h"

// One pump of the project list.
struct StoredPump {
  std::string projectNo;    // the project directory's name
  std::string projectName;  // first line of its PJNAME.DB, trailing blanks removed
  std::string pumpNo;       // the pump's base name
  std::string base;         // root + projectNo + "/" + pumpNo, the names as found on disk
  bool complete = true;     // all four files are there
};

// Every complete pump (all four files present) of every project directory below `root`,
// ordered by project number and pump number; with `withIncomplete` also every pump of which
// only some of the four files are there (the selection window lists them, and opening one
// shows what is missing).
std::vector<StoredPump> ListStoredPumps(const std::string& root, bool withIncomplete = false);

// The PUMP SELECTION window: lists the pumps of ProjectPath, scrolled when long. On a choice
// the pump's four file names are the working-file names, the current branch is 1 and true is
// returned; false when there is no stored pump or the engineer goes back to the main menu
// (the segment file name is then empty).
bool SelectStoredPump(Program& p);

// Raises TrapError 63 (bad record number), naming the file and the damage, when the stored
// pump named by the four working-file names cannot be a model: a file without a whole
// record, a number that is not finite, no branch path, a path that does not begin at segment 1
// or names a segment the segment file does not hold, fewer branch records than paths, or a
// pump record that counts fewer segments than the paths name. A missing file raises 53. The
// main menu checks a chosen pump before it is copied.
void CheckStoredPump(const Program& p);
// The same checks on the three record files named and the branch paths `lines` (read from
// `pathSource`, which names them in the messages). Without `recordPerBranch` a branch may
// have no record yet (a branch still being built has its record written when it is ended).
void CheckPumpModel(const std::string& segmentFile, const std::string& branchFile,
                    const std::string& pumpFile, const std::vector<std::string>& lines,
                    const std::string& pathSource, bool recordPerBranch);

// Copies the stored pump named by the four working-file names into DataPath + "NEWPUMP.*",
// keeps its pump record in the pump buffer, and makes those copies the working-file names.
void CopyStoredPump(Program& p);
// The same copy into the directory prefix `dir` + "NEWPUMP.*" (a private copy of the command
// line, which leaves the workspace's working files alone).
void CopyStoredPumpInto(Program& p, const std::string& dir);

// True when the model in the working copies differs from the stored pump they were copied
// from, as it was opened or saved last: segment records, branch records, branch paths, the
// pump record or the pump curve. The heads and the flow regime the analysis writes into the
// segment records do not count: a pump stored before a change of the analysis, only reviewed,
// is no revision.
bool StoredPumpChanged(Program& p);
// Takes the bytes of the stored pump's files (p.projects.storedPumpBase) as they are now: what
// StoredPumpChanged compares with from then on.
void KeepStoredPumpFiles(Program& p);
// The pump number of the stored pump that was opened, and the name of its project directory.
std::string StoredPumpNumber(const Program& p);
std::string StoredProjectNumber(const Program& p);
