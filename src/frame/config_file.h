// Reading TORVEX.CFG: five fields (unused, data prefix, project prefix, "ON"/"OFF", report
// heading). A missing or short file raises the TrapError of the failure. Also the removal of
// the working files an earlier run left behind, which start-up does right after reading it.
#pragma once
#include <string>

#include "frame/config.h"

void ReadConfiguration(Config& config, const std::string& path = "TORVEX.CFG");

// Deletes the stale working files `projectPath` + "NEWPUMP.*", ignoring every error (none
// there is the usual case). A new pump's working files are opened in the current directory,
// so when the project prefix names another directory the current directory's "NEWPUMP.*" are
// deleted as well: no record of an earlier run may reach a new model.
void DeleteStaleWorkingFiles(const Config& config);
