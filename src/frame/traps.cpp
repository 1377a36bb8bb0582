// The error traps of the run and the red error box.
#include "frame/traps.h"

#include <string>
#include <vector>

#include "base/files.h"
#include "projects/pump_files.h"
#include "projects/save_pump.h"
#include "screen/screen_services.h"

namespace {

const char kScratchImage[] = "SCR.BSV";

// The message lines of the error box for a code; none for a code without lines of its own.
std::vector<std::string> BoxLines(int code) {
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
      return {"PATH/FILE ERROR", "Make sure the TORVEX files are ", "all located within this path"};
    default:
      return {};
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

// Makes the project directory and its PJNAME.DB with the project name held, errors ignored.
// True when both are there afterwards, so that trying the failed step again can succeed.
bool MakeProjectDirectory(Program& p) {
  std::string dir = ProjectDirectory(p);
  try {
    MakeDirectory(dir);
  } catch (const TrapError&) {
  }
  std::string nameFile = ProjectNameFile(dir);
  try {
    WriteWholeFile(nameFile, ProjectNameLine(p));
  } catch (const TrapError&) {
  }
  return (dir.empty() || DirectoryExists(dir)) && FileExists(nameFile);
}

// Saves the screen to the scratch image, shows the error box and puts the screen back as it
// was, cursor included. When the scratch image cannot be written or read back, the copy kept
// in memory restores the screen, so the engineer always comes back to a usable screen.
void ShowBoxOverScreen(Program& p, int code) {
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
  ShowErrorScreen(p, code);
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
      if (MakeProjectDirectory(p)) return true;
      break;  // the directory cannot be made: the box lets the engineer see it and leave
    case ErrorCode::kFileAlreadyExists:
      SettleNameClash(p);  // overwrite, or another pump number
      return true;
    case ErrorCode::kFileAlreadyOpen:
      CloseAllFiles(p);
      return true;
    default:
      break;
  }
  ShowBoxOverScreen(p, error.code);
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
      if (MakeProjectDirectory(p) && wasMissing) return true;
      break;
    }
    case ErrorCode::kFileAlreadyExists:
      PrintText(p, "File Already Exists...");
      return true;
    default:
      break;
  }
  ShowErrorScreen(p, error.code);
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
  ShowBoxOverScreen(p, error.code);
  return true;
}

}  // namespace

void ShowErrorScreen(Program& p, int code) {
  ScreenState& ss = p.screen;
  ss.screenTitles[0] = "***   ERROR  ***  ";
  ss.screenTitles[9] = "Press Any Key To Continue";
  std::vector<std::string> lines = BoxLines(code);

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

  DrawFrame(p, 0, 9, 7, 17, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  for (size_t i = 0; i < lines.size(); ++i) {
    ShowCentred(p, lines[i], "", 11 + static_cast<int>(i));
  }

  if (code == ErrorCode::kDiskFull) {
    // Nothing more can be written: the box stays a moment, then the run ends without a key.
    p.console->Present();
    Pause(p, 3);
    try {
      PrinterCode(p.console->printer, 18);
    } catch (const TrapError&) {
    }
    CloseAllFiles(p);
    EndAfterFatalError(p);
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
      ShowBoxOverScreen(p, error.code);
      return true;
    case Trap::kTitleAnimation:
      ShowErrorScreen(p, error.code);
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
