// The error traps of the run and the red error box.
#include "frame/traps.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "projects/pump_files.h"
#include "projects/save_pump.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

const char kScratchImage[] = "SCR.BSV";

// How long the box of a full disk stands without a key before the run ends.
constexpr double kDiskFullSeconds = 10;

// The widest line the box shows between its borders.
constexpr size_t kBoxLineWidth = 61;

// A text cut to the width of the box from the left, so that the end of a long path (the file's
// own name) is what shows.
std::string FitToBox(const std::string& text) {
  if (text.size() <= kBoxLineWidth) return text;
  return "..." + text.substr(text.size() - (kBoxLineWidth - 3));
}

// The lines of the box for a damaged data file: the file's name and what is wrong with it,
// from an error detail of the form "file: what".
std::vector<std::string> DamagedFileLines(const std::string& detail, const std::string& what) {
  const ErrorDetailParts parts = SplitErrorDetail(detail);
  return {"DAMAGED DATA FILE", FitToBox(NamePart(parts.file)),
          FitToBox(parts.what.empty() ? what : parts.what)};
}

// The message lines of the error box for an error. Every code has lines: the codes without
// fixed lines of their own get those of their nearest cause (a path that is not found is a
// path or file error), damaged files are named with what is wrong with them, and a code the
// program does not know is shown by its number.
std::vector<std::string> BoxLines(int code, const std::string& detail) {
  switch (code) {
    case ErrorCode::kOutOfMemory:
      return {"Out of Memory", "Press any key to exit"};
    case ErrorCode::kUnprintable:
      return {"Unprintable Error"};
    case ErrorCode::kOutOfPaper:
      return {"OUT OF PAPER", "Load printer and press any", "key to continue"};
    case ErrorCode::kIllegalFunctionCall:
    case ErrorCode::kOverflow:
    case ErrorCode::kDivisionByZero:
      return {"You have entered a value which this", "program cannot handle", "Please try again"};
    case ErrorCode::kDeviceTimeout:
    case ErrorCode::kDeviceFault:
    case ErrorCode::kDeviceIo:
    case ErrorCode::kDeviceUnavailable:
      return {"PRINTER NOT AVAILABLE", "Make sure the printer is ON-LINE",
              "and has paper correctly loaded"};
    case ErrorCode::kDiskFull:
      return {"DISK FULL",
              "Free disk space, then ask TORVEX project support:", "support@torvex.example"};
    case ErrorCode::kDiskNotReady:
      return {"DISK NOT READY", "Make sure diskette is properly inserted",
              "and press any key to continue"};
    case ErrorCode::kFileNotFound:
    case ErrorCode::kPathFileAccess:
    case ErrorCode::kPathNotFound:
      return {"PATH/FILE ERROR", "Make sure the TORVEX files are ", "all located within this path"};
    case ErrorCode::kInputPastEnd:
      if (detail.empty()) return {"DAMAGED DATA FILE", "A file ends before its data do"};
      return DamagedFileLines(detail, "ends before its data do");
    case ErrorCode::kBadRecordNumber:
      if (detail.empty()) return {"DAMAGED DATA FILE", "A record of a file cannot be read"};
      return DamagedFileLines(detail, "holds a record that cannot be read");
    case ErrorCode::kFileAlreadyExists:
      return {"FILE ALREADY EXISTS", "A file or directory of that name",
              "is in the way: move it and press a key"};
    case ErrorCode::kFileAlreadyOpen:
      return {"TOO MANY FILES OPEN", "Close other programs", "and press any key to continue"};
    case ErrorCode::kBadFileNumber:
      return {"FILE ERROR", "A file of the model is not open", "Press any key to try again"};
    default:
      return {"ERROR " + std::to_string(code), ErrorCodeText(code), "Press any key to try again"};
  }
}

// True for the codes whose box names, on the row below its lines, the file or directory the
// error concerns (the error's detail).
bool NamesItsFile(int code) {
  switch (code) {
    case ErrorCode::kFileNotFound:
    case ErrorCode::kPathFileAccess:
    case ErrorCode::kPathNotFound:
    case ErrorCode::kFileAlreadyExists:
    case ErrorCode::kDiskFull:
    case ErrorCode::kDiskNotReady:
      return true;
    default:
      return false;
  }
}

// Closes the working record files (the printer is flushed when the program ends).
void CloseAllFiles(Program& p) {
  CloseRecordFile(p.model.segmentFile);
  CloseRecordFile(p.model.branchFile);
}

std::string ProjectDirectory(const Program& p) {
  return ProjectDirectoryFor(p, p.config.projectPath);
}

// Makes the project directory and its PJNAME.DB with the project name held. Returns the error
// that keeps them from being there afterwards (the real cause, such as a project root that
// cannot be written), none when both are there so that the failed step can be tried again.
std::optional<TrapError> MakeProjectDirectory(Program& p) {
  std::string dir = ProjectDirectory(p);
  std::optional<TrapError> cause;
  try {
    if (!dir.empty() && !DirectoryExists(dir)) MakeDirectory(dir);
  } catch (const TrapError& e) {
    cause = e;
  }
  std::string nameFile = ProjectNameFile(dir);
  if (!cause) {
    try {
      WriteWholeFile(nameFile, ProjectNameLine(p));
    } catch (const TrapError& e) {
      cause = e;
    }
  }
  if (!cause && !((dir.empty() || DirectoryExists(dir)) && FileExists(nameFile))) {
    cause = TrapError(ErrorCode::kPathFileAccess, nameFile);
  }
  return cause;
}

// Saves the screen to the scratch image, shows the error box and puts the screen back as it
// was, cursor included. When the scratch image cannot be written or read back, the copy kept
// in memory restores the screen, so the engineer always comes back to a usable screen.
void ShowBoxOverScreen(Program& p, const TrapError& error) {
  // What was printed before the error is on the printer file while the box waits (a printer
  // that cannot take it keeps the bytes for the step tried again).
  TryFlushPrinter(p.console->printer);
  TextScreen& s = Screen(p);
  TextScreen saved = s;
  bool fileSaved = true;
  try {
    SaveImage(p, kScratchImage);
  } catch (const TrapError&) {
    fileSaved = false;
  }
  ShowErrorScreen(p, error);
  bool loaded = false;
  if (fileSaved) {
    try {
      ShowImage(p, kScratchImage);
      loaded = true;
    } catch (const TrapError&) {
    }
  }
  if (!loaded) {
    s.cells = saved.cells;
    s.hidden = saved.hidden;
  }
  s.row = saved.row;
  s.col = saved.col;
  s.cursorVisible = saved.cursorVisible;
  s.fg = saved.fg;
  s.bg = saved.bg;
}

// Ends the program after a fatal error: screen cleared in grey on black.
[[noreturn]] void EndAfterFatalError(Program& p) {
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  throw ProgramEnd{1};
}

bool HandleReportSave(Program& p, const TrapError& error) {
  switch (error.code) {
    case ErrorCode::kPathNotFound:
      if (std::optional<TrapError> cause = MakeProjectDirectory(p)) {
        // The directory cannot be made: the box of the cause tells the engineer what to
        // mend, and the step is tried again after the key.
        ShowBoxOverScreen(p, *cause);
      }
      return true;
    case ErrorCode::kFileAlreadyExists:
      SettleNameClash(p);  // overwrite, or another pump number
      return true;
    case ErrorCode::kFileAlreadyOpen:
      CloseAllFiles(p);
      return true;
    default:
      break;
  }
  ShowBoxOverScreen(p, error);
  return true;
}

bool HandleProject(Program& p, const TrapError& error) {
  switch (error.code) {
    case ErrorCode::kFileNotFound:
    case ErrorCode::kPathNotFound: {
      // Repairing helps only when the project directory or its name file was missing; any
      // other missing file is shown, so that the engineer is not caught in a silent loop.
      std::string dir = ProjectDirectory(p);
      bool wasMissing = !(dir.empty() || DirectoryExists(dir)) || !FileExists(ProjectNameFile(dir));
      std::optional<TrapError> cause = MakeProjectDirectory(p);
      if (!cause && wasMissing) return true;
      ShowErrorScreen(p, cause ? *cause : error);
      return true;
    }
    case ErrorCode::kFileAlreadyExists:
      PrintText(p, "File Already Exists...");
      return true;
    default:
      break;
  }
  ShowErrorScreen(p, error);
  return true;
}

bool HandleUserCoefficient(Program& p, const TrapError& error) {
  if (error.code == ErrorCode::kFileNotFound) {
    std::string path = p.config.dataPath + "USRDUFFY.DAT";
    if (!FileExists(path)) {
      try {
        WriteWholeFile(path, "");
        return true;
      } catch (const TrapError&) {
      }
    }
  }
  ShowBoxOverScreen(p, error);
  return true;
}

}  // namespace

ErrorDetailParts SplitErrorDetail(const std::string& detail) {
  const size_t colon = detail.find(": ");
  if (colon == std::string::npos) return {detail, ""};
  return {detail.substr(0, colon), detail.substr(colon + 2)};
}

void ShowErrorBox(Program& p, const std::vector<std::string>& lines, const std::string& named) {
  ScreenState& ss = p.screen;
  ss.screenTitles[0] = "***   ERROR  ***  ";
  ss.screenTitles[9] = "Press Any Key To Continue";
  DrawFrame(p, 0, 9, 7, 17, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (size_t i = 0; i < lines.size(); ++i) {
    ShowCentred(p, lines[i], "", 11 + static_cast<int>(i));
  }
  if (!named.empty()) ShowCentred(p, FitToBox(named), "", 14);
}

void ShowErrorBoxFor(Program& p, const TrapError& error) {
  ShowErrorBox(p, BoxLines(error.code, error.detail), NamesItsFile(error.code) ? error.detail : "");
}

std::string ErrorBoxMessage(const TrapError& error) {
  const std::vector<std::string> lines = BoxLines(error.code, error.detail);
  const bool damaged =
      error.code == ErrorCode::kInputPastEnd || error.code == ErrorCode::kBadRecordNumber;
  if (!error.detail.empty() && (damaged || NamesItsFile(error.code))) {
    return lines.front() + ": " + error.detail;
  }
  std::string text;
  for (const std::string& line : lines) {
    const std::string part = Trimmed(line);
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  }
  if (!error.detail.empty()) text += " (" + error.detail + ")";
  return text;
}

void ShowErrorScreen(Program& p, int code) {
  ShowErrorScreen(p, TrapError(code, ""));
}

void ShowErrorScreen(Program& p, const TrapError& error) {
  const int code = error.code;
  if (code == ErrorCode::kPathNotFound) {
    try {
      MakeDirectory(ProjectDirectory(p));
    } catch (const TrapError&) {
    }
    try {
      WriteWholeFile("PJName", ProjectNameLine(p));
    } catch (const TrapError&) {
    }
  }

  ShowErrorBoxFor(p, error);

  if (code == ErrorCode::kDiskFull) {
    // Nothing more can be written: the box stands until a key or for ten seconds, then the
    // run ends, with the file that did not fit named on standard error.
    Console& console = *p.console;
    console.Beep();
    console.Present();
    const double start = console.TimeOfDay();
    while (!console.PollKey()) {
      if (std::fmod(console.TimeOfDay() - start + 86400.0, 86400.0) >= kDiskFullSeconds) break;
      console.Sleep(0.25);
    }
    try {
      PrinterCode(console.printer, 18);
    } catch (const TrapError&) {
    }
    CloseAllFiles(p);
    ClearScreen(p, Colour::kGrey, Colour::kBlack);
    throw ProgramEnd(1, std::string("torvex: ") + error.what() + " (error 61)");
  }

  p.console->Beep();
  ReadKey(p);
  if (code == ErrorCode::kOutOfMemory || code == ErrorCode::kUnprintable) EndAfterFatalError(p);
}

bool HandleTrappedError(Program& p, Trap trap, const TrapError& error) {
  switch (trap) {
    case Trap::kIgnoring:
      return false;
    case Trap::kStartUp:
      ShowBoxOverScreen(p, error);
      return true;
    case Trap::kTitleAnimation:
      ShowErrorScreen(p, error);
      return false;
    case Trap::kReportSave:
      return HandleReportSave(p, error);
    case Trap::kProject:
      return HandleProject(p, error);
    case Trap::kUserCoefficient:
      return HandleUserCoefficient(p, error);
  }
  return false;
}
