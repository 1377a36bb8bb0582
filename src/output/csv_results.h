// The results as CSV for spreadsheets: a header row, then one row per segment with the pump's
// and the branch's columns in front; a pump that could not be analysed gives one row with its
// name and the error. Fields are quoted when they hold a comma, a quote or a line end (quotes
// doubled), lines end with CR LF.
#pragma once
#include <string>

#include "output/pump_results.h"

std::string ResultsCsvHeader();
std::string ResultsCsvRows(const PumpResults& results);
