// The workspace a command runs in: the current directory, or the one `--workspace` names,
// made the current directory while the command runs (the configuration's prefixes are relative
// to it) and left again afterwards. Its configuration TORVEX.CFG is read on entry.
#pragma once
#include <string>

#include "frame/config.h"

struct WorkspaceScope {
  // Enters `dir` ("" stays in the current directory) and reads its configuration; `error` says
  // what failed when `ok` is false.
  explicit WorkspaceScope(const std::string& dir);
  ~WorkspaceScope();
  WorkspaceScope(const WorkspaceScope&) = delete;
  WorkspaceScope& operator=(const WorkspaceScope&) = delete;

  bool ok = false;
  std::string error;
  Config config;
  std::string path;      // the workspace, absolute, ending with "/"
  std::string previous;  // the current directory before, absolute
};

// `path` made absolute from the current directory (left as it is when already absolute or "-").
std::string AbsoluteFromHere(const std::string& path);
