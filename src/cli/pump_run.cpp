/*
 * Runs one pump from stored files to computed duty without touching the originals. Constructing a
 * PumpRun makes the directory, OpenPumpRun fills it and loads the model from it, and
 * AnalyzePumpRun then computes on that model, so the calls must come in this order. All steps
 * share the run's Program, and failures leave as exceptions that PumpRunErrorText turns into a
 * message.
 */
#include "cli/pump_run.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "analysis/balancing.h"
#include "analysis/pump_sizing.h"
#include "base/errors.h"
#include "frame/traps.h"
#include "model/loader.h"
#include "model/model_ops.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/loaders.h"

namespace fs = std::filesystem;

PumpRun::PumpRun() : program(std::make_unique<Program>()) {
  // The program keeps a pointer to the console, which is declared before it and so is destroyed
  // after it.
  program->console = &console;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "torvex-run.XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    ThrowSystemError(errno, "a private directory for the pump's files");
  }
  privateDir = pattern + "/";
}

PumpRun::~PumpRun() {
  if (program) {
    // Open files are closed before their directory is removed.
    CloseWorkingFiles(*program);
    ClosePrinter(console.printer);
  }
  std::error_code ec;
  fs::remove_all(privateDir, ec);
}

void OpenPumpRun(PumpRun& run, const Config& config, const PumpTarget& target,
                 const std::string& date) {
  Program& p = *run.program;
  p.config = config;
  run.console.pinnedDate = date;
  LoadFittingTable(p);
  LoadWaterTable(p);

  // As the main menu opens a stored pump: the file set checked, copied and loaded.
  UseFileSet(p, target.base);
  p.model.currentBranch = 1;
  CheckStoredPump(p);
  CopyStoredPumpInto(p, run.privateDir);
  if (target.working) {
    // The model being built has no pump number yet.
    p.projects.storedPumpBase.clear();
    p.projects.currentPumpNo.clear();
  }
  LoadModel(p);
}

void CheckModelComplete(PumpRun& run) {
  Program& p = *run.program;
  bool anyComplete = false;
  // A branchCount of 0 still reads branch 1, and kMaxBranches caps the loop.
  for (int b = 1; b <= std::max(p.model.branchCount, 1) && b <= kMaxBranches; ++b) {
    BranchRecord branch;
    ReadBranch(p, b, branch);
    anyComplete = anyComplete || (IsAnalysedBranch(branch) && !p.model.branchPaths[b].empty());
  }
  if (!anyComplete) {
    throw TrapError(ErrorCode::kBadRecordNumber,
                    "the model is not complete: no branch has been ended (E)");
  }
}

void AnalyzePumpRun(PumpRun& run) {
  CheckModelComplete(run);
  run.program->model.analysisRunning = true;
  ComputePumpDuty(*run.program);
}

std::string PumpRunErrorText(const std::exception& e) {
  if (const auto* trap = dynamic_cast<const TrapError*>(&e)) return ErrorBoxMessage(*trap);
  return e.what();
}
