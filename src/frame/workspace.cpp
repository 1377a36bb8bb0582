#include "frame/workspace.h"

#include <filesystem>
#include <system_error>

#include "base/embedded.h"
#include "base/errors.h"
#include "base/files.h"

namespace {
// Files that the program opens without a directory prefix live in the workspace itself;
// the reference data go under the data prefix of the default configuration.
bool LivesInWorkspaceRoot(const std::string& name) {
  std::string upper;
  for (char c : name)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return upper == "TORVEX.CFG" || upper == "README.ASC" ||
         (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".BSV") == 0);
}
}  // namespace

bool WriteWorkspace(const std::string& dir, std::string& message) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root(dir);
  if (FileExists((root / "TORVEX.CFG").string())) {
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
