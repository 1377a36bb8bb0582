// Pump sizing: the balancing, the walk of the branch that sizes the pump, the pump's duty
// and the results screen, then the hand-over to the saving of a new pump.
#pragma once
#include "program.h"

// F9 on a complete model: the whole analysis, the results screen and the hand-over to the
// storage of the pump (p.analysis.storeSizedPump). A model that cannot be computed shows the
// arithmetic error box instead, is not stored, and leaves p.analysis.valid false.
void SizePump(Program& p);

// The analysis of SizePump without its screen: the balancing, the pressure heads and the
// sizing branch walked once more; leaves the duty of the pump in p.analysis. Raises
// TrapError 6 or 11 for a model that cannot be computed.
void ComputePumpDuty(Program& p);

// The duty of the pump from the BranchTotals of a walk of the sizing branch, whose record is
// in p.model.branch: the start and end pressure heads, the pipe tolerance, the total pump head
// with and without it, the discharge pressure and the hydraulic horsepower, into p.analysis.
// The results screen and the printed pump summary both state these values.
void StatePumpDuty(Program& p);

// The results screen over the screen image "SUM3.BSV", with its key wait.
void ShowPumpResults(Program& p);
