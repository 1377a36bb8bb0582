// The results view of one pump, filled once from the analysis engine's input and outcome:
// every figure the command line's outputs give, read from the outcome and never computed again.
#pragma once
#include <string>

#include "analysis/engine.h"
#include "output/pump_results.h"

// The results of `outcome` (which holds no error) for the model of `input`; `name` is the pump
// as the command named it and `pumpNo` its pump number (the pump record holds none). The
// warnings are left empty: they are the warnings module's.
PumpResults MakePumpResults(const std::string& name, const std::string& pumpNo,
                            const AnalysisInput& input, const AnalysisOutcome& outcome);
