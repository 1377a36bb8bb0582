// Pipe specifications: choosing one, loading it, and looking up nominal sizes.
#pragma once
#include "program.h"

void SelectSpec(Program& p);
void LoadSpec(Program& p);
void FindSize(Program& p);
