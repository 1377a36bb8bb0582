#include "frame/keep_work.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/errors.h"
#include "base/files.h"
#include "frame/recovery.h"
#include "model/builder.h"
#include "model/model_ops.h"
#include "model/records.h"
#include "platform/end_signals.h"
#include "platform/headless_console.h"
#include "projects/pump_files.h"
#include "refdata/answer_text.h"

namespace {

std::array<std::string, 4> WorkingNames(const Program& p) {
  const SystemModel& m = p.model;
  return {m.segmentFileName, m.branchFileName, m.pathFileName, m.pumpFileName};
}

// True while the set in use is a set of working files (NEWPUMP.*), not a saved pump's.
bool WorkingSetInUse(const Program& p) {
  return UpperCase(NamePart(p.model.segmentFileName)).rfind("NEWPUMP.", 0) == 0;
}

void SyncOpen(RecordFile& f) {
  if (IsOpen(f)) fsync(fileno(f.file));
}

// The run file is written aside and renamed over the old one, so that it is always whole.
void WriteRunFile(KeptWork& k, const std::string& name, const std::string& text) {
  const std::string aside = name.substr(0, name.size() - 3) + "RNW";
  WriteWholeFile(aside, text);
  MoveOver(aside, name);
  k.runFile = name;
  k.runText = text;
}

void DropRunFile(Program& p) {
  KeptWork& k = p.kept;
  if (!k.runFile.empty()) DeleteFileNamed(k.runFile);
  k.runFile.clear();
  k.runText.clear();
}

// Brings the run file up to date with the model in memory (written only when its text has
// changed); with a saved pump's files in use there is none.
void KeepRunFile(Program& p) {
  KeptWork& k = p.kept;
  if (!WorkingSetInUse(p)) {
    DropRunFile(p);
    return;
  }
  const std::string name = RunFileName(WorkingPrefix(p.model.segmentFileName));
  const std::string text = RunFileText(p);
  if (name == k.runFile && text == k.runText) return;
  if (!k.runFile.empty() && name != k.runFile) DropRunFile(p);
  WriteRunFile(k, name, text);
}

// True when the head fields that only the analysis writes (offsets 42 to 57 of every segment
// record) differ between two versions of the segment file: F9 has run.
bool AnalysisHeadsDiffer(const std::shared_ptr<const std::string>& a,
                         const std::shared_ptr<const std::string>& b) {
  if (!a || !b) return false;
  const size_t n = std::min(a->size(), b->size()) / kSegmentRecordBytes;
  for (size_t r = 0; r < n; ++r) {
    const size_t at = r * kSegmentRecordBytes + 42;
    if (a->compare(at, 16, *b, at, 16) != 0) return true;
  }
  return false;
}

// Takes the state now into `s`, in the room it has (its listing copied over its own).
void TakeSnapshot(const Program& p, WorkSnapshot& s) {
  s.model = p.model;
  s.model.segmentFile = RecordFile{};
  s.model.branchFile = RecordFile{};
  s.builder = p.builder;
  s.spec = p.spec;
  s.hydraulics = p.hydraulics;
  s.screen = p.screen;
  s.text = p.console->screen;
  s.files = p.kept.lastFiles;
}

// Puts a snapshot back: the working files first (a file that was not there is removed), then
// the state in memory, with the working files open again.
void Restore(Program& p, const WorkSnapshot& s) {
  CloseWorkingFiles(p);
  const std::array<std::string, 4> names = p.kept.names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (s.files[i]) {
      WriteWholeFile(names[i], *s.files[i]);
    } else {
      DeleteFileNamed(names[i]);
    }
  }
  p.model = s.model;
  p.builder = s.builder;
  p.spec = s.spec;
  p.hydraulics = s.hydraulics;
  p.screen = s.screen;
  // The key bar stays as it is: its sound label follows F2, which no undo takes back.
  TextScreen& screen = p.console->screen;
  const auto bar = screen.cells.begin() + (kScreenRows - 1) * kScreenCols;
  std::array<Cell, kScreenCols> keyBar;
  std::copy(bar, bar + kScreenCols, keyBar.begin());
  screen = s.text;
  std::copy(keyBar.begin(), keyBar.end(), screen.cells.begin() + (kScreenRows - 1) * kScreenCols);
  OpenWorkingFiles(p);
  p.kept.restored = true;
}

// Between two steps: no item is half typed (the cursor stands on the empty line at the end of
// the model, or browses inside it).
bool AtRest(Program& p) {
  SystemModel& m = p.model;
  const int line = CurrentListingLine(m);
  return p.builder.editFlag || line < 0 || line > kMaxListingLines || ListingLineEmpty(m, line);
}

void StartHistory(Program& p) {
  KeptWork& k = p.kept;
  k.undo.clear();
  k.redo.clear();
  k.before.reset();
  k.names = WorkingNames(p);
  k.lastFiles = ReadWorkingFiles(p);
}

// After one key of the builder.
void AfterKey(Program& p) {
  SystemModel& m = p.model;
  KeptWork& k = p.kept;
  // The segment opened last reaches the segment file with its first item; it is written at
  // once, so that the files on disk hold every segment the branch paths name.
  if (IsOpen(m.segmentFile) && m.recordInBuffer >= 1 &&
      m.recordInBuffer == RecordCount(m.segmentFile) + 1) {
    WriteSegment(p, m.recordInBuffer, m.current);
  }
  if (WorkingNames(p) != k.names) {
    // Another file set is in use (the pump has been saved): the steps belong to the old one.
    StartHistory(p);
    KeepRunFile(p);
    FlushWorkingFiles(p);
    return;
  }
  WorkingFileBytes now = ReadWorkingFiles(p);
  if (!SameWorkingFiles(now, k.lastFiles)) {
    if (!k.restored && k.before) {
      k.undo.push_back(std::move(*k.before));
      if (k.undo.size() > KeptWork::kMaxSteps) k.undo.erase(k.undo.begin());
      k.redo.clear();
    }
    k.before.reset();
    // A branch ended (or cut, or left) has its record and the paths written, and F9 its heads:
    // the files go to the disk then. A flush after every item would cost more than the item.
    const bool flush = !SameWorkingFile(now, k.lastFiles, 1) ||
                       !SameWorkingFile(now, k.lastFiles, 2) ||
                       AnalysisHeadsDiffer(now[0], k.lastFiles[0]);
    k.lastFiles = std::move(now);
    KeepRunFile(p);
    if (flush) FlushWorkingFiles(p);
  } else {
    KeepRunFile(p);
  }
}

// F4 and F3: the state of the newest step of `from` comes back, the state now goes to `to`.
void Switch(Program& p, std::vector<WorkSnapshot>& from, std::vector<WorkSnapshot>& to) {
  if (from.empty()) {
    p.console->Beep();
    return;
  }
  TakeSnapshot(p, to.emplace_back());
  WorkSnapshot step = std::move(from.back());
  from.pop_back();
  Restore(p, step);
}

}  // namespace

WorkingFileBytes ReadWorkingFiles(const Program& p) {
  const SystemModel& m = p.model;
  WorkingFileBytes bytes;
  const std::array<std::string, 4> names = WorkingNames(p);
  // The segment and branch files through the record files open on them.
  const RecordFile* open[4] = {&m.segmentFile, &m.branchFile, nullptr, nullptr};
  for (size_t i = 0; i < names.size(); ++i) {
    std::string read;
    const bool there = open[i] != nullptr ? ReadFileThrough(*open[i], names[i], read)
                                          : ReadFileIfThere(names[i], read);
    if (there) bytes[i] = std::make_shared<const std::string>(std::move(read));
  }
  return bytes;
}

void FlushWorkingFiles(Program& p) {
  SystemModel& m = p.model;
  SyncOpen(m.segmentFile);
  SyncOpen(m.branchFile);
  SyncFile(m.pathFileName);
  SyncFile(m.pumpFileName);
  if (!p.kept.runFile.empty()) SyncFile(p.kept.runFile);
  SyncDirectory(DirectoryPart(m.segmentFileName));
}

void UndoStep(Program& p) {
  Switch(p, p.kept.undo, p.kept.redo);
}

void RedoStep(Program& p) {
  Switch(p, p.kept.redo, p.kept.undo);
}

void BuildKeepingWork(Program& p) {
  KeptWork& k = p.kept;
  StartHistory(p);
  try {
    AfterKey(p);
    for (;;) {
      if (AtRest(p)) {
        // Taken into the room of the last one when there is one.
        if (!k.before) k.before = std::make_unique<WorkSnapshot>();
        TakeSnapshot(p, *k.before);
      }
      k.restored = false;
      BuildStep(p);
      AfterKey(p);
    }
  } catch (const ProgramEnd& end) {
    // Left through the exit question: nothing to recover. Ended by a signal or a fatal error:
    // the run file stays with the working files.
    if (end.status == 0 && PendingEndSignal() == 0) DropRunFile(p);
    throw;
  } catch (const KeysExhausted&) {
    DropRunFile(p);
    throw;
  }
}
