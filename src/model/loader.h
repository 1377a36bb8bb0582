// Loading a branch of the model from the working files: the listing, the cursors, the pump
// segment and the stored flag are rebuilt from the records along the branch path.
#pragma once
#include "program.h"

// Loads the current branch; the branch paths are read from the path file when it is not the
// new pump's "NEWPUMP.DAT". On return the first segment of the branch is in the buffer and
// the cursor stands on listing line 1.
void LoadModel(Program& p);
