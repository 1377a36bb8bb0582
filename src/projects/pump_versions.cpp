#include "projects/pump_versions.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "base/errors.h"
#include "base/files.h"
#include "projects/pump_files.h"

namespace {

namespace fs = std::filesystem;

// Every extension a file of a pump's set may have.
std::vector<std::string> SetExtensions() {
  std::vector<std::string> extensions(kPumpExtensions.begin(), kPumpExtensions.end());
  extensions.push_back(kCurveExtension);
  return extensions;
}

std::string VersionDirectory(const std::string& base, int n) {
  return JoinPath(HistoryDirectory(DirectoryPart(base)), NamePart(base) + "." + std::to_string(n));
}

void RemoveTree(const std::string& dir) {
  std::error_code ec;
  fs::remove_all(ResolvePath(dir), ec);
}

void Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(ResolvePath(from), ResolvePath(to), ec);
  if (ec) ThrowSystemError(ec.value(), to);
}

// Copies the files of the set `from` (those there are) to the set `to`, each flushed, keeping
// their times.
void CopySet(const std::string& from, const std::string& to) {
  for (const std::string& ext : SetExtensions()) {
    if (!FileExists(from + ext)) continue;
    const std::string source = ResolvePath(from + ext);
    CopyFileBytes(source, to + ext);
    std::error_code ec;
    fs::last_write_time(to + ext, fs::last_write_time(source, ec), ec);
    SyncFile(to + ext);
  }
}

std::time_t SavedTime(const std::string& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(ResolvePath(file), ec);
  if (ec) return 0;
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
}

}  // namespace

std::string HistoryDirectory(const std::string& projectDir) {
  return JoinPath(projectDir, "HISTORY");
}

std::string VersionBase(const std::string& base, int n) {
  return JoinPath(VersionDirectory(base, n), NamePart(base));
}

void KeepPumpVersion(const std::string& base) {
  const std::string history = HistoryDirectory(DirectoryPart(base));
  const bool madeHistory = !DirectoryExists(history);
  if (madeHistory) MakeDirectory(history);
  // The copy is made under a name of its own first; only a whole copy becomes version 1.
  const std::string staging = JoinPath(history, NamePart(base) + ".NEW");
  RemoveTree(staging);
  try {
    MakeDirectory(staging);
    CopySet(base, JoinPath(staging, NamePart(base)));
    SyncDirectory(staging);
  } catch (...) {
    RemoveTree(staging);
    if (madeHistory) RemoveTree(history);
    throw;
  }
  RemoveTree(VersionDirectory(base, kMaxPumpVersions));
  for (int n = kMaxPumpVersions - 1; n >= 1; --n) {
    if (DirectoryExists(VersionDirectory(base, n))) {
      Rename(VersionDirectory(base, n), VersionDirectory(base, n + 1));
    }
  }
  Rename(staging, VersionDirectory(base, 1));
  SyncDirectory(history);
}

std::vector<PumpVersion> ListPumpVersions(const std::string& base) {
  std::vector<PumpVersion> versions;
  for (int n = 1; n <= kMaxPumpVersions; ++n) {
    const std::string v = VersionBase(base, n);
    if (!FileExists(v + kPumpExtensions[0])) continue;
    versions.push_back({n, v, SavedTime(v + kPumpExtensions[3])});
  }
  return versions;
}

void RestorePumpVersion(const std::string& base, int n) {
  const std::string version = VersionBase(base, n);
  if (n < 1 || n > kMaxPumpVersions || !FileExists(version + kPumpExtensions[0])) {
    throw TrapError(ErrorCode::kFileNotFound,
                    "version " + std::to_string(n) + " of " + base + " is not kept");
  }
  // The version's files are read first: keeping the pump as it stands moves them on.
  std::map<std::string, std::string> files;
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& ext : SetExtensions()) {
    if (!FileExists(version + ext)) continue;
    files[ext] = ReadWholeFile(version + ext);
    std::error_code ec;
    times[ext] = fs::last_write_time(ResolvePath(version + ext), ec);
  }
  if (AnyPumpFileExists(base)) KeepPumpVersion(base);

  // Each file is written aside and renamed over the pump's, as a save does.
  const std::string dir = DirectoryPart(base);
  for (const std::string& ext : SetExtensions()) {
    if (!files.count(ext)) {
      DeleteFileNamed(base + ext);  // a curve the version did not have
      continue;
    }
    const std::string aside = JoinPath(dir, std::string(kWorkingName) + ext);
    try {
      WriteWholeFile(aside, files[ext]);
      std::error_code ec;
      fs::last_write_time(ResolvePath(aside), times[ext], ec);
      SyncFile(aside);
      MoveOver(aside, base + ext);
    } catch (...) {
      DeleteFileNamed(aside);
      throw;
    }
  }
  SyncDirectory(dir);
}
