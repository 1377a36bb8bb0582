// torvex history and torvex restore: the earlier versions of a stored pump that the saves over
// it have kept (HISTORY/ of its project directory), with their dates and total pump heads, and
// one of them put back in place of the pump.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "base/errors.h"
#include "cli/cli_args.h"
#include "cli/pump_run.h"
#include "cli/pump_sets.h"
#include "cli/verbs.h"
#include "cli/workspace_scope.h"
#include "projects/pump_versions.h"

namespace {

// Both verbs share these settings. For history the version stays 0, and since 0 lies below the
// accepted range, restore can also tell from it that no version was given.
struct HistorySettings {
  std::string set;
  int version = 0;  // restore: the version to put back
  std::string workspace;
};

// Only restore looks for --version; with history the flag is never matched by the first test.
// Wrong input leaves as CliUsageError, which RunCliVerb prints together with the verb's usage.
HistorySettings ParseHistorySettings(const std::vector<std::string>& args, bool restore) {
  HistorySettings s;
  CliArgs a(args);
  while (NextArg(a)) {
    if (restore && IsFlag(a, "--version")) {
      s.version = TakeCount(a, 1);
    } else if (IsFlag(a, "--workspace")) {
      s.workspace = TakeValue(a);
    } else if (IsOperand(a)) {
      if (!s.set.empty()) throw CliUsageError("takes one pump (one SET)");
      s.set = a.current;
    }
  }
  if (s.set.empty()) throw CliUsageError("names the pump (SET)");
  // One test covers both a missing --version (still 0) and a number above the number of versions
  // kept.
  if (restore && (s.version < 1 || s.version > kMaxPumpVersions)) {
    throw CliUsageError("needs --version N, N from 1 to " + std::to_string(kMaxPumpVersions));
  }
  return s;
}

// The one stored pump a verb works on, or the message why there is none.
bool OnePump(const char* verb, const HistorySettings& s, const WorkspaceScope& workspace,
             PumpTarget& target, CliStreams& io, int& status) {
  // The workspace comes first because the name is resolved against its path.
  if (!workspace.ok) {
    io.err << "torvex " << verb << ": " << workspace.error << "\n";
    status = kExitError;
    return false;
  }
  const std::vector<PumpTarget> targets = ResolvePumpSets({s.set}, workspace.path);
  // A directory that holds exactly one pump passes, and NEWPUMP is refused because it has no
  // stored versions. A name that finds nothing also gives one target, which carries its error and
  // is reported below with kExitError instead of kExitUsage.
  if (targets.size() != 1 || targets.front().working) {
    io.err << "torvex " << verb << ": " << s.set << " is not one stored pump; name one pump\n";
    status = kExitUsage;
    return false;
  }
  target = targets.front();
  if (!target.error.empty()) {
    io.err << "torvex " << verb << ": " << target.name << ": " << target.error << "\n";
    status = kExitError;
    return false;
  }
  return true;
}

// Gives local time in 16 characters, which leaves two blanks in the 18-wide column of the listing.
std::string DateText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  std::ostringstream out;
  out << std::put_time(&local, "%m-%d-%Y %H:%M");
  return out.str();
}

// The total pump head of the pump set `base`, as the results screen shows it, or why it cannot
// be computed.
std::string TotalHeadText(const Config& config, const std::string& name, const std::string& base) {
  // The base may be that of a kept version, so the target is built by hand instead of being
  // resolved from a name. Each call opens its own PumpRun, and the heads the analysis writes land
  // in that run's copy.
  PumpTarget target;
  target.name = name;
  target.base = base;
  try {
    PumpRun run;
    OpenPumpRun(run, config, target, "");
    AnalyzePumpRun(run);
    std::ostringstream out;
    // The width applies to the number alone: 123.456 becomes four blanks, "123.46" and then " ft".
    out << std::fixed << std::setprecision(2) << std::setw(10)
        << run.program->analysis.totalPumpHead << " ft";
    return out.str();
  } catch (const std::exception& e) {
    // A failure becomes the text of its row, so one version that cannot be computed does not end
    // the listing.
    return "   not computed: " + PumpRunErrorText(e);
  }
}

}  // namespace

int HistoryVerb(const std::vector<std::string>& args, CliStreams& io) {
  const HistorySettings s = ParseHistorySettings(args, false);
  WorkspaceScope workspace(s.workspace);
  PumpTarget target;
  int status = kExitOk;
  if (!OnePump("history", s, workspace, target, io, status)) return status;
  io.out << target.name << "\n"
         << "version  saved               total pump head\n";
  std::error_code ec;
  // The error_code form does not throw; on failure the time falls back to 0. The file clock may
  // count from another epoch than the system clock, hence the conversion.
  const auto stamp = std::filesystem::last_write_time(target.base + ".DB", ec);
  const std::time_t saved =
      ec ? 0 : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(stamp));
  std::ostringstream current;
  // The row is built in a stream of its own, so the left alignment does not stick to io.out.
  current << std::left << std::setw(9) << "current" << std::setw(18) << DateText(saved);
  io.out << current.str() << TotalHeadText(workspace.config, target.name, target.base) << "\n";
  const std::vector<PumpVersion> versions = ListPumpVersions(target.base);
  for (const PumpVersion& v : versions) {
    std::ostringstream line;
    line << std::left << std::setw(9) << v.number << std::setw(18) << DateText(v.saved);
    io.out << line.str() << TotalHeadText(workspace.config, target.name, v.base) << "\n";
  }
  if (versions.empty()) io.out << "(no earlier version kept)\n";
  return kExitOk;
}

int RestoreVerb(const std::vector<std::string>& args, CliStreams& io) {
  const HistorySettings s = ParseHistorySettings(args, true);
  WorkspaceScope workspace(s.workspace);
  PumpTarget target;
  int status = kExitOk;
  if (!OnePump("restore", s, workspace, target, io, status)) return status;
  // Only a TrapError is reported here with the pump's name; other exceptions go on to RunCliVerb.
  // No PumpRun is opened, as this verb works on the stored pump itself.
  try {
    RestorePumpVersion(target.base, s.version);
  } catch (const TrapError& e) {
    io.err << "torvex restore: " << target.name << ": " << e.what() << "\n";
    return kExitError;
  }
  io.out << target.name << ": version " << s.version
         << " put back; the pump it replaces is version 1\n";
  return kExitOk;
}
