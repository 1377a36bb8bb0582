// The building screen with nothing lost. Around every key of the builder: the segment being
// built is kept on disk, the run file beside the working files records what only memory holds
// (the branch paths, the branch being built), the working files are flushed to the disk at
// every branch end and at F9, and the state before each change is kept as an undo step (F4
// takes it back, F3 puts it back again).
#pragma once
#include <string>

#include "program.h"

// The builder's key loop with the work kept; never returns. Ending through the exit question
// (or the end of a key script) removes the run file, so that the next start goes on as usual;
// a run ended by a signal, a crash or a power cut leaves it for the recovery.
void BuildKeepingWork(Program& p);

// F4: the state before the last change of the model comes back (the working files, the
// listing, the data panel, the builder). F3: the change undone last is made again. With no
// step to take back or to make again the key only beeps.
void UndoStep(Program& p);
void RedoStep(Program& p);

// The bytes of the four working files of the set in use.
WorkingFileBytes ReadWorkingFiles(const Program& p);
// Flushes the four working files and their directory to the disk.
void FlushWorkingFiles(Program& p);
