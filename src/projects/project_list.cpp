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

std::vector<StoredPump> ListStoredPumps(const std::string& root) {
  std::vector<StoredPump> pumps;
  for (const std::string& project : Entries(root, true)) {
    // Only a directory that a project number can name is a project of the list.
    if (!IsUsableProjectNumber(project)) continue;
    std::string dir = root + project;
    std::vector<std::string> files = Entries(dir, false);
    // Stems of each extension, upper-cased, with the name of the segment file as found.
    std::map<std::string, std::string> segmentStems;
    std::map<std::string, int> others;
    for (const std::string& f : files) {
      size_t dot = f.find_last_of('.');
      if (dot == std::string::npos || dot == 0) continue;
      std::string stem = f.substr(0, dot), ext = UpperCase(f.substr(dot));
      if (ext == ".REC") {
        segmentStems[UpperCase(stem)] = stem;
      } else if (ext == ".BRN" || ext == ".DAT" || ext == ".DB") {
        others[UpperCase(stem) + ext] = 1;
      }
    }
    std::string projectName;
    bool nameRead = false;
    for (const auto& [upperStem, stem] : segmentStems) {
      // The remains of a save that did not finish, and a set that would take the project
      // name file for its pump file, are no stored pumps.
      if (!IsUsablePumpNumber(upperStem)) continue;
      if (!others.count(upperStem + ".BRN") || !others.count(upperStem + ".DAT") ||
          !others.count(upperStem + ".DB")) {
        continue;
      }
      if (!nameRead) {
        nameRead = true;
        try {
          projectName = Trimmed(ReadProjectName(dir));
        } catch (const TrapError&) {
        }
      }
      pumps.push_back({project, projectName, stem, JoinPath(dir, stem)});
    }
  }
  std::sort(pumps.begin(), pumps.end(), [](const StoredPump& a, const StoredPump& b) {
    if (UpperCase(a.projectNo) != UpperCase(b.projectNo)) return CaseLess(a.projectNo, b.projectNo);
    return CaseLess(a.pumpNo, b.pumpNo);
  });
  return pumps;
}
