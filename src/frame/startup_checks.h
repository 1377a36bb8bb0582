// The check at start-up of every reference file and screen image the run may need later: a
// file that is missing, cut short or damaged is met while the start-up trap is on, which
// shows its box and tries again, rather than in the middle of building a model.
#pragma once
#include "program.h"

// Reads the liquid menu, the stock table, the specification list, the file of every listed
// specification, the paper-stock coefficients and the screen images into tables of their own
// (the program's tables are left as they are). Raises the error of the first file that
// fails.
void CheckReferenceFiles(Program& p);
