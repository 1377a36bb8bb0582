// The spine of a run: start-up, the title and welcome screens, the main menu, the suction
// conditions and the first segment, then the builder. Returns only by exception (ProgramEnd).
#pragma once
#include <optional>
#include <string>

#include "program.h"

void RunTorvex(Program& p);

// Fills the panel labels (entries 1 to 12) and the fixed window titles (entries 1 to 8).
void SetScreenTexts(Program& p);

// Deletes the working files left by an earlier run: ProjectPath + "NEWPUMP.*", and the current
// directory's "NEWPUMP.*" when ProjectPath names another directory (a new pump's working files
// are opened in the current directory). Errors are ignored. The place `keep` (a directory
// prefix), whose files are to be recovered, is left as it is.
void DeleteStaleWorkingFiles(Program& p, const std::optional<std::string>& keep = std::nullopt);

// The manual question; a first letter y prints README.ASC to the printer.
void AskForManual(Program& p);

// The suction conditions of branch 1: the pressure question and entry, then the maximum and
// minimum suction liquid levels.
void EnterSuctionConditions(Program& p);
