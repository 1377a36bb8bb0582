// Error traps: around its risky steps the program runs the step inside a trap, which ignores
// the error, repairs its cause, or shows the error box and tries the step again.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "program.h"

enum class Trap {
  kIgnoring,         // the error is ignored and the next step follows
  kStartUp,          // screen saved, error box, screen restored, step tried again
  kTitleAnimation,   // error box, then the next step follows
  kReportSave,       // printing reports and saving a pump
  kProject,          // project data entry and the pulp-stock selection
  kUserCoefficient,  // opening the user coefficient file: created empty when missing
};

// Handles `error` by the rules of `trap`. Returns true when the step is to be tried again,
// false when the run goes on with the next step. May end the program (ProgramEnd).
bool HandleTrappedError(Program& p, Trap trap, const TrapError& error);

// Runs `step` inside `trap`: a TrapError raised anywhere inside it is handled by the trap and
// the whole step is tried again while the trap says so. An inner RunTrapped handles first.
template <typename Step>
void RunTrapped(Program& p, Trap trap, Step&& step) {
  for (;;) {
    try {
      std::forward<Step>(step)();
      return;
    } catch (const TrapError& e) {
      if (!HandleTrappedError(p, trap, e)) return;
    }
  }
}

// The red error box for an error (ShowErrorScreen): the lines of its code, and for file
// errors the file or directory it names on the row below them (row 14). Path not found first makes
// the project directory; a full disk ends the run after the box, with the error on standard error;
// out of memory and an unprintable error end it after the key. Otherwise it returns after the key.
void ShowErrorScreen(Program& p, const TrapError& error);
// The same for a code alone.
void ShowErrorScreen(Program& p, int code);

// What the error box says for an error, on one line, for the command line: its headline and the
// file with what is wrong with it for a file error or a damaged file, otherwise its lines (and
// what failed, in brackets).
std::string ErrorBoxMessage(const TrapError& error);

// The file an error's detail names and what it says is wrong with it, from a detail of the
// form "file: what" (`what` empty when the detail names the file alone).
struct ErrorDetailParts {
  std::string file;
  std::string what;
};
ErrorDetailParts SplitErrorDetail(const std::string& detail);

// Draws the red error box with `lines` (up to three, from row 11) and, when not empty, `named`
// on row 14; the caller waits for the key.
void ShowErrorBox(Program& p, const std::vector<std::string>& lines, const std::string& named = "");
// Draws the box ShowErrorScreen shows for `error`, without what its code does besides (no
// directory made, no end of the run); the caller waits for the key.
void ShowErrorBoxFor(Program& p, const TrapError& error);
