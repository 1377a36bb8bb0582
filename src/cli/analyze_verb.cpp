// torvex analyze: the analysis of F9 on stored pumps without the screen, as text, JSON Lines or
// CSV; many pumps at once on threads, each pump on a program state of its own, the output in
// the order the pumps were named.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "analysis/engine.h"
#include "base/errors.h"
#include "cli/cli_args.h"
#include "cli/pump_run.h"
#include "cli/pump_sets.h"
#include "cli/verbs.h"
#include "cli/workspace_scope.h"
#include "output/csv_results.h"
#include "output/json_results.h"
#include "output/results_view.h"
#include "output/text_summary.h"
#include "warnings/analysis_warnings.h"

namespace {

enum class Format { kText, kJson, kCsv };

struct AnalyzeSettings {
  std::vector<std::string> sets;
  Format format = Format::kText;
  UnitSystem units = UnitSystem::kUsCustomary;  // of the JSON and the CSV
  int jobs = 0;  // 0: one per core
  std::string workspace;
};

AnalyzeSettings ParseAnalyzeSettings(const std::vector<std::string>& args) {
  AnalyzeSettings s;
  CliArgs a(args);
  bool formatGiven = false;
  auto format = [&](Format f) {
    if (formatGiven && s.format != f) throw CliUsageError("takes one of --json and --csv");
    s.format = f;
    formatGiven = true;
  };
  while (NextArg(a)) {
    if (IsFlag(a, "--json")) {
      format(Format::kJson);
    } else if (IsFlag(a, "--csv")) {
      format(Format::kCsv);
    } else if (IsFlag(a, "--units")) {
      const std::string units = TakeValue(a);
      if (!ParseUnits(units, s.units))
        throw CliUsageError("--units takes us or si, not '" + units + "'");
    } else if (IsFlag(a, "--jobs")) {
      s.jobs = TakeCount(a, 1);
    } else if (IsFlag(a, "--workspace")) {
      s.workspace = TakeValue(a);
    } else if (IsOperand(a)) {
      s.sets.push_back(a.current);
    }
  }
  if (s.sets.empty()) throw CliUsageError("names the pumps to analyse (SET...)");
  return s;
}

PumpResults ErrorRecord(const std::string& name, int code, const std::string& message) {
  PumpResults r;
  r.name = name;
  r.errorCode = code;
  r.error = message;
  return r;
}

// One pump: opened on a private copy, the engine run on its model, the heads written into the
// copy, the results and their warnings. Runs on any thread.
PumpResults AnalyzeOne(const Config& config, const PumpTarget& target) {
  if (!target.error.empty()) {
    return ErrorRecord(target.name, ErrorCode::kFileNotFound, target.name + " " + target.error);
  }
  try {
    PumpRun run;
    OpenPumpRun(run, config, target, "");
    CheckModelComplete(run);
    Program& p = *run.program;
    const AnalysisInput input = ReadAnalysisInput(p);
    const AnalysisOutcome outcome = RunAnalysis(input);
    ApplyAnalysisOutcome(p, outcome);
    if (outcome.error != 0) {
      return ErrorRecord(target.name, outcome.error,
                         PumpRunErrorText(TrapError(outcome.error, outcome.errorText)));
    }
    PumpResults results = MakePumpResults(target.name, p.projects.currentPumpNo, input, outcome);
    results.warnings = AnalysisWarnings(input, outcome, results);
    return results;
  } catch (const TrapError& e) {
    return ErrorRecord(target.name, e.code, PumpRunErrorText(e));
  } catch (const KeysExhausted&) {
    return ErrorRecord(target.name, ErrorCode::kUnprintable, "stopped at an error box");
  } catch (const std::exception& e) {
    return ErrorRecord(target.name, ErrorCode::kUnprintable, e.what());
  }
}

void Write(std::ostream& out, Format format, UnitSystem units, const PumpResults& r) {
  switch (format) {
    case Format::kText:
      out << ResultsTextSummary(r);
      break;
    case Format::kJson:
      out << ResultsJsonLine(r, units);
      break;
    case Format::kCsv:
      out << ResultsCsvRows(r, units);
      break;
  }
}

}  // namespace

int AnalyzeVerb(const std::vector<std::string>& args, CliStreams& io) {
  const AnalyzeSettings s = ParseAnalyzeSettings(args);
  WorkspaceScope workspace(s.workspace);
  if (!workspace.ok) {
    io.err << "torvex analyze: " << workspace.error << "\n";
    return kExitError;
  }
  const std::vector<PumpTarget> targets = ResolvePumpSets(s.sets, workspace.path);
  const size_t count = targets.size();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t jobs = std::min<size_t>(count, s.jobs > 0 ? static_cast<size_t>(s.jobs) : cores);

  // The workers take the pumps in turn; the calling thread writes each result as soon as those
  // before it are written, so the output keeps the order of the names.
  std::vector<std::optional<PumpResults>> results(count);
  std::mutex lock;
  std::condition_variable ready;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < count;) {
      PumpResults r = AnalyzeOne(workspace.config, targets[i]);
      std::lock_guard<std::mutex> hold(lock);
      results[i] = std::move(r);
      ready.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (size_t j = 0; j < jobs; ++j) workers.emplace_back(work);

  if (s.format == Format::kCsv) io.out << ResultsCsvHeader(s.units);
  int status = kExitOk;
  for (size_t i = 0; i < count; ++i) {
    PumpResults r;
    {
      std::unique_lock<std::mutex> hold(lock);
      ready.wait(hold, [&] { return results[i].has_value(); });
      r = std::move(*results[i]);
      results[i].reset();
    }
    Write(io.out, s.format, s.units, r);
    if (!r.error.empty()) {
      io.err << "torvex analyze: " << r.name << ": " << r.error << "\n";
      status = kExitSomeFailed;
    }
  }
  for (std::thread& w : workers) w.join();
  io.out.flush();
  return status;
}
