// Results of the analysis, kept until the next analysis and read by the reports.
#pragma once

struct AnalysisResults {
  bool valid = false;  // an analysis has run on the model in the working files
};
