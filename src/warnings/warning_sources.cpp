// The table of warning sources: one row per module that checks an analysis.
#include <algorithm>

#include "warnings/analysis_warnings.h"

std::vector<WarningSource> WarningSources() {
  return {
      HydraulicWarnings,
      ElevationWarnings,
  };
}

WarningList AnalysisWarnings(const AnalysisInput& input, const AnalysisOutcome& outcome,
                             const PumpResults& results) {
  const WarningContext context{input, outcome, results};
  WarningList list;
  for (WarningSource source : WarningSources()) source(context, list);
  std::stable_sort(list.begin(), list.end(), [](const Warning& a, const Warning& b) {
    return static_cast<int>(a.level) < static_cast<int>(b.level);
  });
  return list;
}
