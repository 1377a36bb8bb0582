// The instant-monitoring panel of the work screen: velocity, friction per 100 ft and the flow
// regime (or the paper-stock method) of the segment being entered.
#pragma once
#include "program.h"

void ShowMonitoring(Program& p);
