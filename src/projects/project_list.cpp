// The project list: the project directories below the project root with their names and
// the complete pump file sets they hold.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "base/errors.h"
#include "base/files.h"
#include "projects/project_entry.h"
#include "projects/pump_files.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"

namespace {

std::vector<std::string> Entries(const std::string& dir, bool directories) {
  std::vector<std::string> out;
  std::string real = dir.empty() ? std::string(".") : ResolvePath(dir);
  DIR* d = opendir(real.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    std::string full = real + "/" + name;
    if (stat(full.c_str(), &st) != 0) continue;
    if (directories ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) out.push_back(name);
  }
  closedir(d);
  return out;
}

bool CaseLess(const std::string& a, const std::string& b) {
  std::string ua = UpperCase(a), ub = UpperCase(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

std::vector<StoredPump> ListStoredPumps(const std::string& root, bool withIncomplete) {
  std::vector<StoredPump> pumps;
  for (const std::string& project : Entries(root, true)) {
    // Only a directory that a project number can name is a project of the list.
    if (!IsUsableProjectNumber(project)) continue;
    std::string dir = root + project;
    // For each stem (upper-cased) the name as found on disk (that of its segment file when it
    // has one) and how many of the four pump files it has.
    struct Found {
      std::string stem;
      bool fromSegmentFile = false;
      int files = 0;
    };
    std::map<std::string, Found> stems;
    for (const std::string& f : Entries(dir, false)) {
      size_t dot = f.find_last_of('.');
      if (dot == std::string::npos || dot == 0) continue;
      std::string stem = f.substr(0, dot), ext = UpperCase(f.substr(dot));
      if (ext != ".REC" && ext != ".BRN" && ext != ".DAT" && ext != ".DB") continue;
      Found& found = stems[UpperCase(stem)];
      ++found.files;
      if (ext == ".REC") {
        found.stem = stem;
        found.fromSegmentFile = true;
      } else if (!found.fromSegmentFile && found.stem.empty()) {
        found.stem = stem;
      }
    }
    std::string projectName;
    bool nameRead = false;
    for (const auto& [upperStem, found] : stems) {
      // The remains of a save that did not finish, and a set that would take the project
      // name file for its pump file, are no stored pumps.
      if (!IsUsablePumpNumber(upperStem)) continue;
      const bool complete = found.files == static_cast<int>(kPumpExtensions.size());
      if (!complete && !withIncomplete) continue;
      if (!nameRead) {
        nameRead = true;
        try {
          projectName = Trimmed(ReadProjectName(dir));
        } catch (const TrapError&) {
        }
      }
      pumps.push_back({project, projectName, found.stem, JoinPath(dir, found.stem), complete});
    }
  }
  std::sort(pumps.begin(), pumps.end(), [](const StoredPump& a, const StoredPump& b) {
    if (UpperCase(a.projectNo) != UpperCase(b.projectNo)) return CaseLess(a.projectNo, b.projectNo);
    return CaseLess(a.pumpNo, b.pumpNo);
  });
  return pumps;
}
