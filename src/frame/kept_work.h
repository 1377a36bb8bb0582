// What the run keeps so that no work is lost while the model is built: the undo and redo steps
// of the building screen (each a snapshot of the builder's and the model's state with the
// bytes of the working files), and what was last written of the run file that lets the next
// start recover a model whose run did not end.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hydraulics/hydraulics_state.h"
#include "model/builder_state.h"
#include "model/system_model.h"
#include "platform/text_screen.h"
#include "refdata/ref_tables.h"
#include "screen/screen_state.h"

// The four working files in the order segment, branch, path and pump file: each file's bytes,
// or null when the file is not there. The bytes are never changed once read: the undo steps and
// the files as the last key left them share them (a step costs no copy of a large model's
// segment file).
using WorkingFileBytes = std::array<std::shared_ptr<const std::string>, 4>;

// True when the two hold the same bytes of file `i` (or neither holds the file).
inline bool SameWorkingFile(const WorkingFileBytes& a, const WorkingFileBytes& b, size_t i) {
  return a[i] == b[i] || (a[i] && b[i] && *a[i] == *b[i]);
}
inline bool SameWorkingFiles(const WorkingFileBytes& a, const WorkingFileBytes& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameWorkingFile(a, b, i)) return false;
  return true;
}

// The state of the building screen between two keys, all of it plain data.
struct WorkSnapshot {
  SystemModel model;  // its open files are not part of it
  BuilderState builder;
  PipeSpec spec;
  HydraulicsState hydraulics;
  ScreenState screen;
  TextScreen text;
  WorkingFileBytes files;
};

struct KeptWork {
  static constexpr size_t kMaxSteps = 200;  // undo steps kept; the oldest go first

  std::vector<WorkSnapshot> undo;  // the newest last
  std::vector<WorkSnapshot> redo;  // the step undone last at the end
  // The state before the keys of the step now being typed: it becomes an undo step when the
  // step changes the model. Held apart, so that a program state (the analysis makes one of its
  // own at every run) does not carry the room of a snapshot it never takes.
  std::unique_ptr<WorkSnapshot> before;
  bool restored = false;  // the key just handled was an undo or redo
  // The file names the steps were taken on; the history is dropped when they change (a save
  // makes the stored pump's files the set in use).
  std::array<std::string, 4> names;
  WorkingFileBytes lastFiles;  // the working files as the last key left them

  std::string runFile;  // the run file written last ("" while none), and its text
  std::string runText;
};
