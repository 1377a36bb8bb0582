// The report driver: the report selection screen, the tags, and the print runs of the tagged
// reports with their sheets, page breaks and branch banners.
#pragma once
#include "program.h"

// The selection screen and its print runs, until item 7 is chosen: tagged with the space bar
// and Enter it returns to the caller, typed as the digit 7 it ends the program.
void ReportDriver(Program& p);

// F9 on a complete model: the pump sizing and its results screen, then the report driver when
// the analysis could be made.
void ResultsAndReports(Program& p);

// The print runs of the reports, each walking the branches of the model (report_runs.cpp).
void PrintPumpSummary(Program& p);
void PrintSegmentSummary(Program& p);
// Reports 3, 4 and 5.
void PrintSegmentReport(Program& p, int report);
