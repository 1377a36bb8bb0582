// Earlier versions of a saved pump. Before a save replaces a stored pump, every file of its
// set (the four files and the pump curve file when there is one) is kept as version 1 in
// HISTORY/<pump>.1/ of its project directory; the versions kept before move up by one and at
// most five are kept, the oldest dropped. A version can be put back; the pump it replaces then
// becomes version 1 in its turn. The pump selection window and the command line's sets list
// only the pumps themselves, never their versions.
#pragma once
#include <ctime>
#include <string>
#include <vector>

inline constexpr int kMaxPumpVersions = 5;

// The directory of the versions of the pumps of a project directory.
std::string HistoryDirectory(const std::string& projectDir);
// The base name (directory and pump number, without extension) of version n of the pump
// `base` (projects/100/P1 gives projects/100/HISTORY/P1.n/P1).
std::string VersionBase(const std::string& base, int n);

// Keeps the stored pump `base` as version 1, the older versions shifted. The copy is made
// whole and flushed to the disk before any version is moved, so that a failure (a full disk)
// raises its file error with the stored pump and its versions as they were.
void KeepPumpVersion(const std::string& base);

struct PumpVersion {
  int number = 0;     // 1 the newest
  std::string base;   // VersionBase
  std::time_t saved;  // when that version was saved (its pump file's time)
};
// The versions kept of the pump `base`, newest first.
std::vector<PumpVersion> ListPumpVersions(const std::string& base);

// Puts version n of the pump `base` back as the pump; the pump as it stood becomes version 1.
// Raises TrapError 53 when that version is not kept.
void RestorePumpVersion(const std::string& base, int n);
