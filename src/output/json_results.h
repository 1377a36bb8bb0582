// The results of a pump as JSON: one document per pump (an error record for a pump that could
// not be analysed), keys named with their units. The document's layout is versioned by
// kResultsSchemaVersion and described in docs/results-json.md; a key is never renamed or
// given another meaning without a new version.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "output/pump_results.h"

constexpr int kResultsSchemaVersion = 1;

// The document of one pump, keys in the documented order.
nlohmann::ordered_json ResultsJson(const PumpResults& results);

// The document on one line, ending with a line end (a line of JSON Lines).
std::string ResultsJsonLine(const PumpResults& results);
