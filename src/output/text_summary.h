// The results of a pump as plain text: the lines of the results screen (the same labels, the
// values in the same pictures), then the pump's duty and its warnings; for a pump that could
// not be analysed, one line with the error.
#pragma once
#include <string>

#include "output/pump_results.h"

std::string ResultsTextSummary(const PumpResults& results);
