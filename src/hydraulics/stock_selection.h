// The TAPPI stock selection screen: the standard stocks and the user-defined ones, the entry of
// a new user-defined stock with its ten coefficients, and its confirmation.
#pragma once
#include "program.h"

// Chooses the Duffy stock of the current segment buffer: leaves its duffyStockNo and fluidName;
// a standard stock also clears its specificGravity, vaporPressurePsia and viscosity. Runs inside
// the project trap.
void SelectTappiStock(Program& p);
