// Project data and storage state of the run: the pump number in use, the project directory,
// the last pump number typed in the project data form, the stored pump that was opened (so
// that its revisions can be saved again), and the backup directory last confirmed.
#pragma once
#include <string>

struct ProjectState {
  std::string currentPumpNo;     // CurrentPumpNo: upper case, up to 8 characters
  std::string projectDirectory;  // ProjectDirectory: ProjectPath + project number, no separator
  std::string lastPumpEntry;     // the pump number entered last in the project data form

  // The stored pump opened through the main menu; empty while the pump is new.
  bool storedPumpLoaded = false;
  std::string storedPumpBase;  // ProjectPath + project + "/" + pump number of that pump
  // The bytes of that pump's files as they were opened or saved last, which its revisions are
  // told by (read under `base`; nothing held while it is empty or not storedPumpBase).
  struct StoredFiles {
    std::string base;
    std::string segments, branches, paths, pump, curve;
  } storedFiles;

  std::string backupDirectory;  // the backup directory last confirmed, empty before
};
