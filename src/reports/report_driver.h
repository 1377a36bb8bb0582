// The report driver: the report selection screen, the tags, and the print runs of the tagged
// reports with their sheets, page breaks and branch banners.
#pragma once
#include <vector>

#include "program.h"

// The report menu line of `item` (1 to 7, ReportState menu) in white on `bg` at its row
// (row 6 for item 1, two rows further down for each next item), column 23.
void ShowReportChoice(Program& p, int item, int bg);

// The selection screen and its print runs, until item 7 is chosen: tagged with the space bar
// and Enter it returns to the caller, typed as the digit 7 it ends the program.
void ReportDriver(Program& p);

// One visit of the driver without keys, as the engineer makes it who types the digit of one
// report (or 6 for all five), Enter, then 7: the selection screen, the print run of
// `reports` (numbers 1 to 5, printed in their order 1 to 5 whatever the order given), the next
// pass and the exit. The printer receives exactly what that visit sends.
void PrintReportsUnattended(Program& p, const std::vector<int>& reports);

// F9 on a complete model: the pump sizing and its results screen, then the report driver when
// the analysis could be made.
void ResultsAndReports(Program& p);

// The print runs of the reports, each walking the branches of the model (report_runs.cpp).
void PrintPumpSummary(Program& p);
void PrintSegmentSummary(Program& p);
// Reports 3, 4 and 5.
void PrintSegmentReport(Program& p, int report);
