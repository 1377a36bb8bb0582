// The one program state of a run: every subsystem's globals in plain structs, the console,
// and the procedures the frame hands to lower modules (so that the builder can start the
// results without including the analysis). A test builds a fresh Program with a headless
// console and runs any part of the program on it.
#pragma once
#include "analysis/analysis_results.h"
#include "frame/config.h"
#include "hydraulics/hydraulics_state.h"
#include "model/builder_state.h"
#include "model/system_model.h"
#include "platform/console.h"
#include "projects/project_state.h"
#include "refdata/ref_tables.h"
#include "reports/report_state.h"
#include "screen/screen_state.h"

struct Program;
using Procedure = void (*)(Program&);

struct Program {
  Console* console = nullptr;
  Config config;
  ScreenState screen;
  RefTables ref;
  PipeSpec spec;
  SystemModel model;
  BuilderState builder;
  HydraulicsState hydraulics;
  AnalysisResults analysis;
  ReportState reports;
  ProjectState projects;

  // Set by the frame at start-up; null where the part is not in this build of the run.
  Procedure runResults = nullptr;        // F9 on a complete model
  Procedure selectTappiStock = nullptr;  // the stock selection of the pulp-friction method
};

// The text screen of the program's console.
inline TextScreen& Screen(Program& p) {
  return p.console->screen;
}
