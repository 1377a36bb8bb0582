// The five printed reports: the pump summary (report 1), the row of the segment data summary
// (report 2), the row of the component loss reports (3 and 4), and the input check sheet
// (report 5) with its stock and liquid list, specification list and stock coefficient page.
// The driver walks the branches and calls the row printers for the segment in the current
// segment buffer, with the segment walked before it in the previous-segment buffer.
#pragma once
#include "program.h"

// Report 1 on one sheet, from the totals the driver's walk of the sizing branch left.
void PumpSummaryReport(Program& p);

// One row of report 2 for the current segment, or its branch end line.
void SegmentSummaryRow(Program& p);

// One row of report 3 (pump conditions) or 4 (local conditions) for the current segment.
void ComponentLossRow(Program& p, int report);

// The fluids of the completed branches, with the prefixes of the stocks; sets the stock flag.
void StockLiquidList(Program& p);
// The pipe specification numbers of the completed branches.
void SpecificationList(Program& p);
// One row of report 5 for the current segment.
void InputCheckRow(Program& p);
// The coefficients of the stocks in the stock and liquid list.
void StockCoefficientPage(Program& p);
