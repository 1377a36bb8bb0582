/*
 * Turns project and pump numbers into file names and carries out the file steps that work on them.
 * The project number of the pump record is cleaned, appended to a root and joined with a pump
 * number to give a base name. UseFileSet then stores four names built from such a base in the
 * model, where the curve file lookup and the deletion of working files read them back. Reading a
 * project name and renaming pass file errors on to the caller, while the sync and delete steps
 * carry on without reporting them.
 */
#include "projects/pump_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>

#include "base/errors.h"
#include "base/files.h"
#include "model/records.h"
#include "refdata/answer_text.h"

namespace {

bool IsWorkingFile(const std::string& path) {
  std::string name = UpperCase(NamePart(path));
  // The dot is part of the prefix compared, so "newpump.rec" matches but "NEWPUMP2.REC" does not.
  return name.rfind(std::string(kWorkingName) + ".", 0) == 0;
}

// The directory as DeleteMatching wants it: "" or ending with "/".
std::string AsPrefix(std::string dir) {
  if (!dir.empty() && dir.back() == '\\') dir.back() = '/';
  // An empty prefix stays empty: adding "/" would turn the current directory into the root of the
  // file system.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string CleanFileName(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case ' ':
      case '.':
      case '?':
      case '*':
      case '/':
      case '\\':
      case ':':
      // A text field never entered can hold zero bytes, which must not get into a file name. "AB
      // 1.2" comes out as "AB12", and ".." as an empty string, so callers have to deal with an
      // empty result.
      case '\0':
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  char last = dir.back();
  if (last == '/' || last == '\\' || last == ':') return dir + name;
  return dir + "/" + name;
}

std::string ProjectNumberOf(const Program& p) {
  return CleanFileName(Trimmed(FieldText(p.model.pump.projectNo)));
}

bool IsUsableProjectNumber(const std::string& name) {
  // Comparing with the cleaned form refuses a name that cleaning would change: "A.1" becomes "A1",
  // which would name another directory.
  return !name.empty() && name.size() <= 8 && CleanFileName(name) == name;
}

std::string ProjectDirectoryFor(const Program& p, const std::string& root) {
  return root + ProjectNumberOf(p);
}

std::string ProjectNameFile(const std::string& projectDir) {
  return JoinPath(projectDir, std::string(kProjectNameStem) + ".DB");
}

void EnsureProjectRoot(const Program& p) {
  // The prefix is joined to the project number by plain concatenation: the directory that
  // holds the projects is the prefix up to its last separator. "projects/" names the
  // directory projects; "projects" puts project 100 into projects100 of the current
  // directory and names no directory of its own.
  const std::string root = DirectoryPart(p.config.projectPath);
  if (root.empty() || DirectoryExists(root)) return;
  try {
    MakeDirectory(root);
  } catch (const TrapError&) {
  }
}

std::string ProjectNameLine(const Program& p) {
  return FieldText(p.model.pump.projectName) + "\r\n";
}

std::string PumpBaseName(const Program& p, const std::string& root, const std::string& pumpNo) {
  return JoinPath(ProjectDirectoryFor(p, root), pumpNo);
}

// Relies on the order of kPumpExtensions; reordering that array would swap the files. Base
// "projects/100/P1" gives P1.REC, P1.BRN, P1.DAT and P1.DB in that directory. Just the names
// change here, no file is opened or closed.
void UseFileSet(Program& p, const std::string& base) {
  SystemModel& m = p.model;
  m.segmentFileName = base + kPumpExtensions[0];
  m.branchFileName = base + kPumpExtensions[1];
  m.pathFileName = base + kPumpExtensions[2];
  m.pumpFileName = base + kPumpExtensions[3];
}

std::string CurveFileBeside(const std::string& segmentFile) {
  const size_t dot = segmentFile.find_last_of('.');
  const size_t slash = segmentFile.find_last_of("/\\");
  // A dot counts as the start of an extension when it lies after the last separator: "a.b/P1"
  // becomes "a.b/P1.CRV", not "a.CRV".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? segmentFile.substr(0, dot) : segmentFile) + kCurveExtension;
}

std::string CurveFileInUse(const Program& p) {
  return CurveFileBeside(p.model.segmentFileName);
}

bool AnyPumpFileExists(const std::string& base) {
  for (const char* ext : kPumpExtensions) {
    if (FileExists(base + ext)) return true;
  }
  return false;
}

bool IsUsablePumpNumber(const std::string& cleaned) {
  const std::string upper = UpperCase(cleaned);
  return !cleaned.empty() && upper != kWorkingName && upper != kProjectNameStem;
}

std::string ReadProjectName(const std::string& projectDir) {
  std::string text = ReadWholeFile(ProjectNameFile(projectDir));
  // Stops at either line end character, so a file ended by a bare line feed reads the same.
  // Padding blanks stay in the result and are left to the caller to trim.
  size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

void DeleteFileNamed(const std::string& path) {
  if (!FileExists(path)) return;
  std::error_code ec;
  std::filesystem::remove(ResolvePath(path), ec);
}

void MoveOver(const std::string& from, const std::string& to) {
  const std::string realFrom = ResolvePath(from);
  // A rename cannot cross file systems, so both paths must lie on the same one. The error raised
  // carries the target name.
  if (std::rename(realFrom.c_str(), ResolvePath(to).c_str()) != 0) ThrowSystemError(errno, to);
}

namespace {

void SyncPath(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void SyncFile(const std::string& path) {
  SyncPath(ResolvePath(path), O_RDONLY);
}

void SyncDirectory(const std::string& dir) {
  // Syncing a file does not cover its directory entry, so a new or renamed file needs this as
  // well.
  SyncPath(dir.empty() ? std::string(".") : ResolvePath(dir), O_RDONLY | O_DIRECTORY);
}

void DeleteWorkingFiles(Program& p) {
  SystemModel& m = p.model;
  // The path is tested first so that an open file of a stored pump stays open.
  if (IsOpen(m.segmentFile) && IsWorkingFile(m.segmentFile.path)) CloseRecordFile(m.segmentFile);
  if (IsOpen(m.branchFile) && IsWorkingFile(m.branchFile.path)) CloseRecordFile(m.branchFile);

  // Each prefix as the copies are named by it (plain concatenation) and as a directory.
  std::set<std::string> dirs = {p.config.dataPath, AsPrefix(p.config.dataPath), "",
                                p.config.projectPath, AsPrefix(p.config.projectPath)};
  for (const std::string* name :
       {&m.segmentFileName, &m.branchFileName, &m.pathFileName, &m.pumpFileName}) {
    if (IsWorkingFile(*name)) dirs.insert(AsPrefix(DirectoryPart(*name)));
  }
  for (const std::string& dir : dirs) {
    // Caught inside the loop, so that a failure at one prefix does not keep the remaining ones
    // from being cleared.
    try {
      DeleteMatching(dir + std::string(kWorkingName) + ".*");
    } catch (const TrapError&) {
      // Nothing to delete there, or the directory is gone: the files are not in the way.
    }
  }
}
