// The results as CSV for spreadsheets: a header row, then one row per segment with the pump's
// and the branch's columns in front; a pump that could not be analysed gives one row with its
// name and the error. Fields are quoted when they hold a comma, a quote or a line end (quotes
// doubled), lines end with CR LF.
#pragma once
#include <string>

#include "output/pump_results.h"
#include "output/units.h"

// In SI units the columns named with a US unit are renamed and their values converted, as the
// JSON's keys (output/units.h).
std::string ResultsCsvHeader(UnitSystem units = UnitSystem::kUsCustomary);
std::string ResultsCsvRows(const PumpResults& results,
                           UnitSystem units = UnitSystem::kUsCustomary);
