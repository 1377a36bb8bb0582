// The spine of a run: start-up, the title and welcome screens, the main menu, the suction
// conditions and the first segment, then the builder. Returns only by exception (ProgramEnd).
#pragma once
#include "program.h"

void RunTorvex(Program& p);
