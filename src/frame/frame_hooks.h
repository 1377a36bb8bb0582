// What the frame needs of the parts built on top of it: the answer to a name clash of a saved
// pump, the choice of a stored pump, and closing every open file of the run.
#pragma once
#include <string>

#include "program.h"

struct FrameHooks {
  // The report and save trap runs this when a file already exists (the overwrite question of
  // a saved pump); the step is then tried again. Null: the clash is shown as an error box.
  Procedure fileAlreadyExists = nullptr;
  // Choice 2 of the main menu runs this to let the engineer pick a stored pump; it leaves the
  // pump's four file names in the working-file names, or the segment file name empty when no
  // pump was picked. Null: there are no stored pumps to offer yet.
  Procedure selectStoredPump = nullptr;
};

// The hooks of the run; set by the parts that provide them.
FrameHooks& Hooks();

// Closes the working record files (the printer is flushed when the program ends).
void CloseAllFiles(Program& p);

// The directory of the project of the pump record: ProjectPath followed by the project number
// without blanks at either end.
std::string ProjectDirectoryOf(const Program& p);
// The path of `name` inside directory `dir` ("" is the current directory).
std::string PathInDirectory(const std::string& dir, const std::string& name);
