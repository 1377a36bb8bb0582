// The components that form segments of their own and carry data for the analysis: the pump
// (one per system), process equipment with its pressure drop, minimum inlet pressure and
// outlets, and the control valve with its loss.
#pragma once
#include "program.h"

void PlacePump(Program& p);
void PlaceEquipment(Program& p);
// Opens and sets up the segment after equipment: a new point whose data are entered afresh.
void OpenAfterEquipment(Program& p);
void PlaceControlValve(Program& p);
// Asks the pressure drop across equipment into the current segment while it is 0.
void AskEquipmentPressureDrop(Program& p);
