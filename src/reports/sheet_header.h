// The head of every sheet of reports 2 to 5: the report heading, the footer line, the title
// with the sheet number, the date, the project line, the notes on the report's conventions and
// the column heads. Report 1 has a head of its own (pump_summary).
#pragma once
#include "program.h"

// Prints the head of report `report` (2 to 5; any other prints nothing) and adds 1 to the
// sheet number. The head of report 5 also adds its list lines to the driver's line counter.
void SheetHeader(Program& p, int report);
