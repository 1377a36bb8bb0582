// The backup copy of a saved pump: its four files and the project's PJNAME.DB are copied
// into a directory the engineer confirms (by default ProjectPath + "BACKUP/"), below it in a
// directory named by the project number, as the project directory holds them.
#pragma once
#include <string>

#include "program.h"

// The backup directory offered first: the one confirmed last, else ProjectPath + "BACKUP/".
std::string DefaultBackupDirectory(const Program& p);

// Copies the pump of the file set in use and its project's PJNAME.DB into
// `directory` + project number + "/". Raises the file error of the first copy that fails
// (76 for a missing destination, 61 for a full one).
void CopyPumpToBackup(Program& p, const std::string& directory);

// Asks for the backup directory on rows 20 and 21 (the one offered can be edited) and whether
// to copy the pump there (N makes no backup), and copies it. A missing or full destination shows
// the error box; the save sequence then goes on.
void BackupPump(Program& p);
