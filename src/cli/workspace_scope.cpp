/*
 * Makes a workspace the process's current directory for the life of one object and reads the
 * configuration there. As that directory is shared by the whole process, a relative path meant
 * from the starting directory has to go through AbsoluteFromHere before the scope is entered.
 */
#include "cli/workspace_scope.h"

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "frame/config_file.h"

namespace fs = std::filesystem;

WorkspaceScope::WorkspaceScope(const std::string& dir) {
  std::error_code ec;
  previous = fs::current_path(ec).string();
  if (!dir.empty()) {
    fs::current_path(dir, ec);
    if (ec) {
      error = "cannot enter the workspace " + dir + ": " + ec.message();
      return;
    }
  }
  path = fs::current_path(ec).string();
  if (path.empty() || path.back() != '/') path += "/";
  try {
    ReadConfiguration(config);
    ok = true;
  } catch (const TrapError& e) {
    error = "cannot read the configuration " + path + "TORVEX.CFG: " + ErrorCodeText(e.code) +
            (e.code == ErrorCode::kFileNotFound
                 ? " (run 'torvex --init DIR' to make a workspace, or name one with --workspace)"
                 : "");
  }
}

WorkspaceScope::~WorkspaceScope() {
  std::error_code ec;
  // An empty `previous` means the starting directory could not be read, so there is nowhere to
  // return to.
  if (!previous.empty()) fs::current_path(previous, ec);
}

std::string AbsoluteFromHere(const std::string& path) {
  if (path.empty() || path == "-" || path[0] == '/') return path;
  std::error_code ec;
  return (fs::current_path(ec) / path).lexically_normal().string();
}
