// The warnings of one analysis, from its input, its outcome and the results view filled from
// them: every source of the warning table in turn (the hydraulic checks of this module first;
// other modules add a source of their own), the list then ordered by level, critical first,
// each level in the order found. A pure function: it reads, it changes nothing.
#pragma once
#include "analysis/engine.h"
#include "output/pump_results.h"
#include "warnings/warnings.h"

// What a warning source reads.
struct WarningContext {
  const AnalysisInput& input;
  const AnalysisOutcome& outcome;
  const PumpResults& results;
};

// A source of warnings: appends what it finds in the analysis to the list.
using WarningSource = void (*)(const WarningContext& context, WarningList& into);

// The sources, in the order their warnings are found (warnings/warning_sources.cpp). Adding a
// check of another module: declare its source function below and add its row to the table.
std::vector<WarningSource> WarningSources();

// The hydraulic checks: NPSH available, pressures against the vapour pressure and the
// atmosphere, a system that flows by gravity, the balancing of the branches, velocities,
// siphon protection and branches never built.
void HydraulicWarnings(const WarningContext& context, WarningList& into);
// The elevation check of the geometry: a segment whose lengths and directions rise by more than
// an inch more or less than its nodes' typed elevations (warnings/elevation_warnings.cpp).
void ElevationWarnings(const WarningContext& context, WarningList& into);

// Every source's warnings, critical first.
WarningList AnalysisWarnings(const AnalysisInput& input, const AnalysisOutcome& outcome,
                             const PumpResults& results);
