// The one program state of a run: every subsystem's globals in plain structs, the console,
// and the procedures the frame hands to lower modules (so that the builder can start the
// results without including the analysis). A test builds a fresh Program with a headless
// console and runs any part of the program on it.
#pragma once
#include "analysis/analysis_results.h"
#include "frame/config.h"
#include "frame/kept_work.h"
#include "hydraulics/hydraulics_state.h"
#include "model/builder_state.h"
#include "model/system_model.h"
#include "output/document_settings.h"
#include "platform/console.h"
#include "projects/project_state.h"
#include "refdata/ref_tables.h"
#include "reports/report_state.h"
#include "screen/screen_state.h"

struct Program;
using Procedure = void (*)(Program&);

// The function keys F3 to F8 of the building screen, which no other screen uses: the frame binds
// the features beyond the printed reports to them at start-up. An unbound key does nothing.
struct FunctionKeyTable {
  static constexpr int kFirst = 3, kLast = 8;
  Procedure bound[kLast - kFirst + 1] = {};
};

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
  KeptWork kept;  // undo and redo while building, the run file for a recovery

  // Set by the frame at start-up; null where the part is not in this build of the run.
  Procedure runResults = nullptr;        // F9 on a complete model
  Procedure showClosingScreen = nullptr;  // after the Y to the exit question, before the end
  Procedure selectTappiStock = nullptr;  // the stock selection of the pulp-friction method
  FunctionKeyTable functionKeys;         // F3 to F8 on the building screen
  DocumentSettings document;             // the report document written beside the printer
};

// Binds function key n (3 to 8) to a procedure.
inline void BindFunctionKey(Program& p, int n, Procedure run) {
  p.functionKeys.bound[n - FunctionKeyTable::kFirst] = run;
}
// The procedure bound to a LastKey code, or null when the key is not one of F3 to F8 or unbound.
inline Procedure BoundFunctionKey(const Program& p, int lastKey) {
  const int n = lastKey / 256 - 0x3B + 1;  // F1 has scan code 0x3B
  if (lastKey % 256 != 0 || n < FunctionKeyTable::kFirst || n > FunctionKeyTable::kLast) return nullptr;
  return p.functionKeys.bound[n - FunctionKeyTable::kFirst];
}

// The text screen of the program's console.
inline TextScreen& Screen(Program& p) {
  return p.console->screen;
}
