/*
 * Turns the names given on a command line into pumps with absolute base paths. ResolvePumpSets
 * handles NEWPUMP itself and picks the current directory or the workspace for other names;
 * AddNamed then expands a directory or looks for a single pump. A name that finds nothing still
 * yields a target, with its error text filled in, so callers must test the error before they use
 * the base. OnePumpTarget does this for verbs that take one pump.
 */
#include "cli/pump_sets.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "base/files.h"
#include "cli/cli.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"

namespace fs = std::filesystem;

namespace {

// The path of `name` with its extension of a pump file taken off.
std::string WithoutPumpExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  // A dot before the last slash belongs to a directory: "a.b/P1" has no extension to take off.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  const std::string ext = UpperCase(name.substr(dot));
  for (const char* pumpExt : kPumpExtensions) {
    if (ext == pumpExt) return name.substr(0, dot);
  }
  return name;
}

// The base of a stored pump named by `base`, with its name as found on disk: "" when its
// segment file is not there.
std::string FoundBase(const std::string& base) {
  const std::string segment = ResolvePath(base + ".REC");
  if (!FileExists(segment)) return "";
  // Drops the four characters of ".REC" from the path as resolved, so the base keeps the spelling
  // found on disk.
  return segment.substr(0, segment.size() - 4);
}

// Trailing slashes go, except for "/" itself, because PumpsOfDirectory needs the last part of the
// path as a file name.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec).lexically_normal();
  std::string text = full.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The stored pumps of a directory: its own when it is a project, otherwise those of every
// project below it.
std::vector<StoredPump> PumpsOfDirectory(const std::string& dir) {
  const fs::path path(dir);
  std::vector<StoredPump> own;
  // To test whether the directory is a project, its parent is listed as a root: for
  // /w/projects/100 the pumps of /w/projects/ with projectNo "100" are kept. If there are none,
  // the directory is itself taken as the root.
  if (path.has_parent_path() && path.has_filename()) {
    for (StoredPump& pump : ListStoredPumps(path.parent_path().string() + "/")) {
      if (pump.projectNo == path.filename().string()) own.push_back(std::move(pump));
    }
  }
  return own.empty() ? ListStoredPumps(dir + "/") : own;
}

void AddNamed(std::vector<PumpTarget>& out, const std::string& name, const std::string& where) {
  const std::string full = ResolvePath(Absolute(where));
  if (DirectoryExists(full)) {
    std::vector<StoredPump> pumps = PumpsOfDirectory(full);
    if (pumps.empty()) {
      out.push_back({name, "", false, "holds no stored pump"});
    }
    for (const StoredPump& pump : pumps) {
      // Named below the directory as it was given.
      std::string shown = name;
      while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
      // With full "/w/projects/100" and base "/w/projects/100/P1" this leaves "/P1", so
      // "projects/100/" is shown as "projects/100/P1".
      const std::string below = pump.base.substr(full.size());
      out.push_back({shown + below, pump.base, false, ""});
    }
    return;
  }
  const std::string base = FoundBase(WithoutPumpExtension(full));
  if (base.empty()) {
    out.push_back({name, "", false, "is no stored pump, project directory or project root"});
  } else {
    out.push_back({WithoutPumpExtension(name), base, false, ""});
  }
}

}  // namespace

std::vector<PumpTarget> ResolvePumpSets(const std::vector<std::string>& names,
                                        const std::string& workspace) {
  std::vector<PumpTarget> out;
  for (const std::string& name : names) {
    // Tested before the file search, in upper or lower case, and looked for in the workspace only.
    if (UpperCase(name) == std::string(kWorkingName)) {
      const std::string base = FoundBase(workspace + std::string(kWorkingName));
      if (base.empty()) {
        out.push_back({std::string(kWorkingName), "", true,
                       "no working files NEWPUMP.* in the workspace: no model is being built"});
      } else {
        out.push_back({std::string(kWorkingName), base, true, ""});
      }
      continue;
    }
    const bool relative = !name.empty() && name[0] != '/';
    std::string where = name;
    // The workspace is tried only when the current directory has no such path and no segment file,
    // with or without an extension in the name.
    if (relative && !workspace.empty() && !fs::exists(name) && !FileExists(name + ".REC") &&
        !FileExists(ResolvePath(WithoutPumpExtension(name) + ".REC"))) {
      where = workspace + name;
    }
    AddNamed(out, name, where);
  }
  return out;
}

bool OnePumpTarget(const char* verb, const std::string& set, const std::string& workspace,
                   PumpTarget& target, std::ostream& err, int& status) {
  const std::vector<PumpTarget> targets = ResolvePumpSets({set}, workspace);
  // Each name gives at least one target, so this refuses directories with several pumps; a
  // directory with just one passes.
  if (targets.size() != 1) {
    err << "torvex " << verb << ": " << set << " names " << targets.size()
        << " pumps; name one pump\n";
    status = kExitUsage;
    return false;
  }
  target = targets.front();
  if (!target.error.empty()) {
    err << "torvex " << verb << ": " << target.name << ": " << target.error << "\n";
    status = kExitError;
    return false;
  }
  return true;
}
