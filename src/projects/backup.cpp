#include "projects/backup.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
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

// Makes a directory unless it exists.
void EnsureDirectory(const std::string& dir) {
  if (dir.empty() || DirectoryExists(dir)) return;
  MakeDirectory(dir);
}

// The lines of the error box for a failed backup.
std::vector<std::string> FailureLines(const TrapError& e, const std::string& dir) {
  std::string shown = dir.size() > 55 ? "..." + dir.substr(dir.size() - 52) : dir;
  switch (e.code) {
    case ErrorCode::kDiskFull:
      return {"DISK FULL", "The backup in " + shown, "could not be completed"};
    case ErrorCode::kDiskNotReady:
      return {"DISK NOT READY", "Make sure diskette is properly inserted", "No backup was made"};
    default:
      return {"BACKUP NOT MADE", "Cannot write to the backup directory", shown};
  }
}

// The red error box over the screen, which is put back after the key.
void ShowBackupError(Program& p, const std::vector<std::string>& lines) {
  TextScreen saved = Screen(p);
  ScreenState& s = p.screen;
  std::string title0 = s.screenTitles[0], title9 = s.screenTitles[9];
  s.screenTitles[0] = "***   ERROR  ***  ";
  s.screenTitles[9] = "Press Any Key To Continue";
  DrawFrame(p, 0, 9, 7, 17, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (size_t i = 0; i < lines.size(); ++i) {
    ShowCentred(p, lines[i], "", 11 + static_cast<int>(i));
  }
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
  EnsureDirectory(dir);
  std::string target = JoinPath(dir, ProjectNumberOf(p));
  EnsureDirectory(target);
  for (const std::string* file :
       {&m.segmentFileName, &m.branchFileName, &m.pathFileName, &m.pumpFileName}) {
    CopyFileBytes(*file, JoinPath(target, NamePart(*file)));
  }
  const std::string curve = CurveFileInUse(p);
  if (FileExists(curve)) CopyFileBytes(curve, JoinPath(target, NamePart(curve)));
  std::string nameFile = ProjectNameFile(ProjectDirectoryFor(p, p.config.projectPath));
  if (FileExists(nameFile)) CopyFileBytes(nameFile, ProjectNameFile(target));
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
    ShowBackupError(p, FailureLines(e, chosen));
    return;
  }
  ClearQuestionRow(p, 21);
  ShowCentred(p, "Pump backed up......", "", 21);
  Pause(p, 1);
  Screen(p) = before;
}
