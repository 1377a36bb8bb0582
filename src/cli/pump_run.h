// One pump run by a command: a Program of its own on a headless console without keys, the
// workspace's configuration and reference tables, and a private copy of the pump's files in
// a temporary directory of its own, so that the stored files are never changed (the analysis
// writes its heads into the copy) and runs on several threads never meet.
#pragma once
#include <memory>
#include <string>

#include "base/errors.h"
#include "cli/pump_sets.h"
#include "frame/config.h"
#include "platform/headless_console.h"
#include "program.h"

struct PumpRun {
  PumpRun();
  ~PumpRun();  // removes the private copy
  PumpRun(const PumpRun&) = delete;
  PumpRun& operator=(const PumpRun&) = delete;

  HeadlessConsole console;
  std::unique_ptr<Program> program;
  std::string privateDir;  // the copy's directory, ending with "/"
};

// Opens the pump of `target` on `run`: the configuration, the fitting and water tables, the
// check of the stored files that the main menu makes, the private copy, and the model loaded
// at the start of branch 1, as the main menu's choice of a stored pump leaves it. Reports
// print `date` (MM-DD-YYYY; "" for today's). Raises the TrapError of the failure.
void OpenPumpRun(PumpRun& run, const Config& config, const PumpTarget& target,
                 const std::string& date);

// Raises TrapError 63 when the opened model has no branch that was ended: it cannot be analysed.
void CheckModelComplete(PumpRun& run);

// The analysis of F9 on the opened pump, without its screen: the balancing, the pressure heads,
// the sizing branch and the pump's duty in p.analysis, the heads written into the private
// copy. Raises TrapError 6 or 11 for a model that cannot be computed, and 63 for a model
// without a completed branch.
void AnalyzePumpRun(PumpRun& run);

// The message of a failed run: for a TrapError what the error box says for it, on one line.
std::string PumpRunErrorText(const std::exception& e);
