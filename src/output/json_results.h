// The results of a pump as JSON: one document per pump (an error record for a pump that could
// not be analysed), keys named with their units. The document's layout is versioned by
// kResultsSchemaVersion and described in docs/results-json.md; a key is never renamed or
// given another meaning without a new version.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "output/pump_results.h"
#include "output/units.h"

constexpr int kResultsSchemaVersion = 1;

// The document of one pump, keys in the documented order.
nlohmann::ordered_json ResultsJson(const PumpResults& results);

// The document in SI units: every key named with a US unit renamed and its value converted
// (output/units.h), and "units": "si" after the schema version. US units leave it as it is.
nlohmann::ordered_json ResultsJsonInUnits(const nlohmann::ordered_json& doc, UnitSystem units);

// The document on one line, ending with a line end (a line of JSON Lines).
std::string ResultsJsonLine(const PumpResults& results,
                            UnitSystem units = UnitSystem::kUsCustomary);
