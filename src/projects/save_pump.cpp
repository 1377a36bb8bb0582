#include "projects/save_pump.h"

#include <algorithm>
#include <array>

#include "base/errors.h"
#include "base/files.h"
#include "frame/traps.h"
#include "model/model_ops.h"
#include "model/records.h"
#include "projects/backup.h"
#include "projects/project_entry.h"
#include "projects/pump_files.h"
#include "projects/pump_versions.h"
#include "projects/questions.h"
#include "projects/stored_pumps.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

// The records 1 to `count` of a record file, read from the open file when it is the one
// named, else from the file of that name.
std::string RecordsOf(RecordFile& open, const std::string& name, int recordLength, int count) {
  RecordFile own;
  RecordFile* f = &open;
  if (!IsOpen(open)) {
    OpenRecordFile(own, name, recordLength);
    f = &own;
  }
  const size_t length = static_cast<size_t>(recordLength);
  std::string bytes;
  try {
    bytes = ReadAllRecords(*f);
    // Asked for more records than the file holds whole: the one cut short keeps its bytes, and
    // records beyond the end read as fresh (zero) records.
    if (count >= 0 && bytes.size() < static_cast<size_t>(count) * length) {
      std::string record;
      ReadRecord(*f, static_cast<int>(bytes.size() / length) + 1, record);
      bytes += record;
    }
  } catch (...) {
    if (f == &own) CloseRecordFile(own);
    throw;
  }
  if (f == &own) CloseRecordFile(own);
  if (count >= 0) bytes.resize(static_cast<size_t>(count) * length, '\0');
  return bytes;
}

// The branch count the pump is stored with: a model always has branch 1.
int StoredBranchCount(const Program& p) {
  return std::clamp(p.model.branchCount, 1, kMaxBranches);
}

// The row of the save's questions and messages.
constexpr int kRow = 21;

// "File Already Exists - Overwrite (Y/N)?   ": true on Y. On N a new pump number is asked
// ("Enter a NEW PUMP NUMBER : ") until it is usable, and its files become the file set in use.
bool AskOverwrite(Program& p) {
  if (AskYesNo(p, "File Already Exists - Overwrite (Y/N)?   ", kRow, 57, 2, true) == 'Y')
    return true;
  std::string number;
  for (;;) {
    ClearQuestionRow(p, kRow);
    ShowCentred(p, "Enter a NEW PUMP NUMBER : ", "", kRow);
    std::string entry;
    FieldInput(p, Colour::kBlack, Colour::kGrey, kRow, 57, 8, entry);
    number = CleanFileName(UpperTrimmed(p.screen.fieldResult));
    if (IsUsablePumpNumber(number)) break;
  }
  ClearQuestionRow(p, kRow);
  p.projects.currentPumpNo = number;
  UseFileSet(p, PumpBaseName(p, p.config.projectPath, number));
  return false;
}

// The four files of a new pump set while it is being made: "NEWPUMP" with the pump file
// extensions in the project directory. Whatever of them is still there when the save is left
// (finished, failed or the run ended) is removed.
struct StagedSet {
  explicit StagedSet(const std::string& projectDir)
      : curve(JoinPath(projectDir, std::string(kWorkingName) + kCurveExtension)) {
    for (size_t i = 0; i < kPumpExtensions.size(); ++i) {
      files[i] = JoinPath(projectDir, std::string(kWorkingName) + kPumpExtensions[i]);
    }
  }
  ~StagedSet() {
    for (const std::string& f : files) DeleteFileNamed(f);
    DeleteFileNamed(curve);
  }
  StagedSet(const StagedSet&) = delete;
  StagedSet& operator=(const StagedSet&) = delete;

  std::array<std::string, kPumpExtensions.size()> files;
  std::string curve;  // the pump curve, staged only when the model has one
};

// True while the model lives in working files (a new pump, or the copies of a stored one).
bool InWorkingFiles(const Program& p) {
  return UpperCase(NamePart(p.model.segmentFileName)).rfind(std::string(kWorkingName) + ".", 0) ==
         0;
}

}  // namespace

void CompleteWorkingFiles(Program& p) {
  if (!InWorkingFiles(p)) return;
  RunTrapped(p, Trap::kReportSave, [&] {
    WriteBranchPaths(p);
    WritePump(p);
  });
}

void SavePump(Program& p, const std::string& root) {
  SystemModel& m = p.model;
  // Whatever stops the save (a project directory that cannot be made, a full disk), the
  // working files hold the whole model with its project data from here on.
  CompleteWorkingFiles(p);
  // The working files the model lives in until now.
  const std::string workSegment = m.segmentFileName;
  const std::string workBranch = m.branchFileName;
  const std::string workCurve = CurveFileInUse(p);

  UseFileSet(p, PumpBaseName(p, root, p.projects.currentPumpNo));
  const std::string projectDir = ProjectDirectoryFor(p, root);

  // The new set is made whole under the working name in the project directory before any
  // file of a stored pump is touched, so that a failure on the way (a full disk ends the run)
  // leaves the stored pump as it was; what was made of the new set is removed then.
  StagedSet staged(projectDir);

  // A missing directory is made by the trap (with its PJNAME.DB) and the write tried again.
  EnsureProjectRoot(p);
  const std::string segments = RecordsOf(m.segmentFile, workSegment, kSegmentRecordBytes, -1);
  const std::string branches =
      RecordsOf(m.branchFile, workBranch, kBranchRecordBytes, StoredBranchCount(p));
  std::string paths;
  for (int b = 1; b <= StoredBranchCount(p); ++b) {
    paths += m.branchPaths[static_cast<size_t>(b)] + "\r\n";
  }
  const std::string contents[] = {segments, branches, paths, PackPump(m.pump)};
  for (size_t i = 0; i < kPumpExtensions.size(); ++i) {
    RunTrapped(p, Trap::kReportSave, [&] {
      WriteWholeFile(staged.files[i], contents[i]);
      SyncFile(staged.files[i]);
    });
  }
  if (FileExists(workCurve)) {
    RunTrapped(p, Trap::kReportSave, [&] {
      WriteWholeFile(staged.curve, ReadWholeFile(workCurve));
      SyncFile(staged.curve);
    });
  }

  // A clash with a stored pump is settled before the first rename: overwrite it, or take
  // another pump number, as often as that number is taken too.
  for (;;) {
    std::string base = PumpBaseName(p, root, p.projects.currentPumpNo);
    if (!AnyPumpFileExists(base)) break;
    if (AskOverwrite(p)) {
      CloseRecordFile(m.segmentFile);
      CloseRecordFile(m.branchFile);
      // The pump replaced is kept as its latest earlier version.
      RunTrapped(p, Trap::kReportSave, [&] { KeepPumpVersion(base); });
      break;
    }
  }

  // The new files take the pump's names; each rename replaces the stored file of that name
  // at once, so a stored file is never gone before its successor stands in its place.
  const std::string* targets[] = {&m.segmentFileName, &m.branchFileName, &m.pathFileName,
                                  &m.pumpFileName};
  RunTrapped(p, Trap::kReportSave, [&] {
    for (size_t i = 0; i < kPumpExtensions.size(); ++i) {
      if (FileExists(staged.files[i])) MoveOver(staged.files[i], *targets[i]);
    }
    // The curve goes with them; a pump saved without one leaves none of an earlier pump.
    if (FileExists(staged.curve)) {
      MoveOver(staged.curve, CurveFileInUse(p));
    } else {
      DeleteFileNamed(CurveFileInUse(p));
    }
    SyncDirectory(projectDir);
  });
}

void SettleNameClash(Program& p) {
  if (!AskOverwrite(p)) return;
  CloseRecordFile(p.model.segmentFile);
  CloseRecordFile(p.model.branchFile);
  std::string base = PumpBaseName(p, p.config.projectPath, p.projects.currentPumpNo);
  // The pump is kept as its latest earlier version before its files go; when that cannot be
  // done they stay, and the step tried again meets them again.
  try {
    if (AnyPumpFileExists(base)) KeepPumpVersion(base);
  } catch (const TrapError&) {
    return;
  }
  for (const char* ext : kPumpExtensions) DeleteFileNamed(base + ext);
  DeleteFileNamed(base + kCurveExtension);
}

void SaveAndOfferBackup(Program& p) {
  SavePump(p, p.config.projectPath);

  SetColour(p, Colour::kYellow, Colour::kBlack);
  ClearQuestionRow(p, kRow);
  ShowCentred(p, "Pump saved......", "", kRow);
  Pause(p, 1);
  ClearQuestionRow(p, kRow);

  if (AskYesNo(p, "BACKUP this PUMP to a Floppy (Y/N)?", kRow, 57, 2) == 'Y') BackupPump(p);
  ClearQuestionRow(p, kRow);

  CloseRecordFile(p.model.segmentFile);
  CloseRecordFile(p.model.branchFile);
  DeleteWorkingFiles(p);
  SetColour(p, Colour::kWhite, Colour::kRed);
  // The saved set is the one in use from now on: the builder goes on writing through to it.
  RunTrapped(p, Trap::kReportSave, [&] { OpenWorkingFiles(p); });
}

void StoreSizedPump(Program& p) {
  if (!p.projects.storedPumpLoaded) {
    // The sized model is whole in the working files before the project data are asked, so
    // that leaving from an error box of the project directory loses nothing.
    CompleteWorkingFiles(p);
    ProjectDataEntry(p);
    SaveAndOfferBackup(p);
    return;
  }
  if (!StoredPumpChanged(p)) return;
  // A revised stored pump: its changes are not dropped without a word.
  if (AskYesNo(p, "Pump revised - SAVE it again (Y/N)?", kRow, 57, 2) == 'N') {
    ClearQuestionRow(p, kRow);
    return;
  }
  ClearQuestionRow(p, kRow);
  // The revision goes back where the pump was loaded from: the pump number of its files and
  // the project of their directory, which its record is made to name as well.
  p.projects.currentPumpNo = StoredPumpNumber(p);
  std::string project = StoredProjectNumber(p);
  if (project.empty()) project = ProjectNumberOf(p);
  AssignText(p.model.pump.projectNo, project);
  SaveAndOfferBackup(p);
  // Later revisions are compared with the pump as it has now been saved.
  p.projects.storedPumpBase = PumpBaseName(p, p.config.projectPath, p.projects.currentPumpNo);
  KeepStoredPumpFiles(p);
}
