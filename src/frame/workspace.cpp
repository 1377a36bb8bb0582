#include "frame/workspace.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/embedded.h"
#include "base/errors.h"
#include "base/files.h"

namespace {

std::string Upper(const std::string& name) {
  std::string upper;
  for (char c : name)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return upper;
}

// Files that the program opens without a directory prefix live in the workspace itself;
// the reference data go under the data prefix of the default configuration.
bool LivesInWorkspaceRoot(const std::string& name) {
  const std::string upper = Upper(name);
  return upper == "TORVEX.CFG" || upper == "README.ASC" ||
         (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".BSV") == 0);
}

// True when the directory `root`, taken as it is written, holds a TORVEX.CFG in any case. The
// directory named on the command line is not looked up without regard to case: "abc" is not
// "Abc".
bool HoldsConfiguration(const std::filesystem::path& root) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
    if (Upper(entry.path().filename().string()) == "TORVEX.CFG") return true;
  }
  return false;
}

}  // namespace

bool WriteWorkspace(const std::string& dir, std::string& message) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root(dir);
  if (HoldsConfiguration(root)) {
    message = "torvex: " + (root / "TORVEX.CFG").string() +
              " already exists; the workspace was left as it is";
    return false;
  }
  fs::create_directories(root / "data", ec);
  if (!ec) fs::create_directories(root / "projects", ec);
  if (ec) {
    message = "torvex: cannot create " + dir + ": " + ec.message();
    return false;
  }
  int count = 0;
  try {
    for (const EmbeddedFile& f : EmbeddedFiles()) {
      fs::path target = LivesInWorkspaceRoot(f.name) ? root / f.name : root / "data" / f.name;
      WriteWholeFile(target.string(),
                     std::string_view(reinterpret_cast<const char*>(f.bytes), f.size));
      ++count;
    }
  } catch (const TrapError& e) {
    message = std::string("torvex: ") + e.what();
    return false;
  }
  message = "TORVEX workspace ready in " + dir + " (" + std::to_string(count) +
            " files). Start it with: cd " + dir + " && torvex";
  return true;
}
