#include "projects/backup.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "frame/traps.h"
#include "model/records.h"
#include "projects/pump_files.h"
#include "projects/questions.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

// The row of the backup questions; the directory is edited on row 21.
constexpr int kQuestionRow = 19;

std::string WithSeparator(std::string dir) {
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\' && dir.back() != ':') dir += '/';
  return dir;
}

// Makes a directory unless it exists. True when it was made here.
bool EnsureDirectory(const std::string& dir) {
  if (dir.empty() || DirectoryExists(dir)) return false;
  MakeDirectory(dir);
  return true;
}

// The error box of a failed backup over the screen, which is put back after the key.
void ShowBackupError(Program& p, const TrapError& e) {
  TextScreen saved = Screen(p);
  ScreenState& s = p.screen;
  std::string title0 = s.screenTitles[0], title9 = s.screenTitles[9];
  ShowErrorBoxFor(p, e);
  p.console->Beep();
  ReadKey(p);
  s.screenTitles[0] = title0;
  s.screenTitles[9] = title9;
  Screen(p) = saved;
}

}  // namespace

std::string DefaultBackupDirectory(const Program& p) {
  if (!p.projects.backupDirectory.empty()) return p.projects.backupDirectory;
  return p.config.projectPath + "BACKUP/";
}

void CopyPumpToBackup(Program& p, const std::string& directory) {
  const SystemModel& m = p.model;
  std::string dir = WithSeparator(directory);
  // A destination whose place is not there (a drive not mounted, a parent directory that is
  // missing) is a disk that is not ready; the directory itself is made below one that is.
  try {
    EnsureDirectory(dir);
  } catch (const TrapError& e) {
    if (e.code == ErrorCode::kPathNotFound || e.code == ErrorCode::kFileNotFound)
      throw TrapError(ErrorCode::kDiskNotReady, directory);
    throw;
  }
  const std::string target = JoinPath(dir, ProjectNumberOf(p));
  const bool targetMade = EnsureDirectory(target);

  // The files of the set and the names they take in the destination.
  std::vector<std::pair<std::string, std::string>> set;
  for (const std::string* file :
       {&m.segmentFileName, &m.branchFileName, &m.pathFileName, &m.pumpFileName}) {
    set.emplace_back(*file, JoinPath(target, NamePart(*file)));
  }
  const std::string curve = CurveFileInUse(p);
  if (FileExists(curve)) set.emplace_back(curve, JoinPath(target, NamePart(curve)));
  const std::string nameFile = ProjectNameFile(ProjectDirectoryFor(p, p.config.projectPath));
  if (FileExists(nameFile)) set.emplace_back(nameFile, ProjectNameFile(target));

  // Every file is copied under a name of its own in the destination first ("NEWPUMP", never
  // a pump number); only when all are whole does the set take its names. A backup cut short
  // removes what it copied and leaves the destination as it was.
  std::vector<std::string> temporary;
  for (size_t i = 0; i < set.size(); ++i) {
    temporary.push_back(JoinPath(target, std::string(kWorkingName) + ".BK" + std::to_string(i)));
  }
  try {
    for (size_t i = 0; i < set.size(); ++i) {
      CopyFileBytes(set[i].first, temporary[i]);
      SyncFile(temporary[i]);
    }
    for (size_t i = 0; i < set.size(); ++i) MoveOver(temporary[i], set[i].second);
    SyncDirectory(target);
  } catch (const TrapError&) {
    for (const std::string& t : temporary) DeleteFileNamed(t);
    if (targetMade) {
      std::error_code ec;
      std::filesystem::remove(ResolvePath(target), ec);  // only when it is empty
    }
    throw;
  }
}

void BackupPump(Program& p) {
  const TextScreen before = Screen(p);
  std::string dir = DefaultBackupDirectory(p);
  std::string chosen;
  for (;;) {
    ClearQuestionRow(p, kQuestionRow);
    ShowCentred(p, "BACKUP directory (edit it or press Enter) :", "", kQuestionRow);
    ClearQuestionRow(p, 21);
    FieldInput(p, Colour::kBlack, Colour::kGrey, 21, 11, 60, dir);
    if (!p.screen.fieldResult.empty()) dir = p.screen.fieldResult;
    chosen = Trimmed(dir);
    if (!chosen.empty()) break;
  }
  char answer = AskYesNo(p, "Copy the pump into this directory (Y/N)?", kQuestionRow, 62, 2);
  Screen(p) = before;
  if (answer == 'N') return;

  p.projects.backupDirectory = chosen;
  try {
    CopyPumpToBackup(p, chosen);
  } catch (const TrapError& e) {
    ShowBackupError(p, e);
    return;
  }
  ClearQuestionRow(p, 21);
  ShowCentred(p, "Pump backed up......", "", 21);
  Pause(p, 1);
  Screen(p) = before;
}
