// The data panel of the current segment on the right of the work screen: its fluid, flow,
// pipe specification and size, node elevation and, while editing, the monitoring panel.
#pragma once
#include "program.h"

void ShowSegmentData(Program& p);
