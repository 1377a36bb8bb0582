#include "frame/main_flow.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "analysis/pump_sizing.h"
#include "base/data_fields.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "curves/curve_screen.h"
#include "drawing/piping_drawing.h"
#include "frame/config_file.h"
#include "frame/frame_screens.h"
#include "frame/keep_work.h"
#include "frame/recovery.h"
#include "frame/startup_checks.h"
#include "frame/traps.h"
#include "hydraulics/single_values.h"
#include "hydraulics/stock_selection.h"
#include "model/builder.h"
#include "model/elevations.h"
#include "model/loader.h"
#include "model/model_ops.h"
#include "output/report_document.h"
#include "projects/pump_files.h"
#include "projects/save_pump.h"
#include "refdata/answer_text.h"
#include "refdata/fluids.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "reports/report_driver.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "warnings/warnings_window.h"

namespace {

// True when the prefix `path` names the current directory ("" or a path to it).
bool IsCurrentDirectory(const std::string& path) {
  if (path.empty()) return true;
  std::error_code ec;
  bool same = std::filesystem::equivalent(ResolvePath(path), ".", ec);
  return ec ? false : same;
}

// The run stops here because the part that follows is not in this build of the program.
[[noreturn]] void EndRunHere(Program& p) {
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  throw ProgramEnd{0};
}

// True when the main menu has opened a stored pump. The copies of a stored pump keep the
// working name: with an empty DataPath only the copy itself tells them from a new pump.
bool StoredPumpChosen(const Program& p) {
  return p.projects.storedPumpLoaded || UpperCase(p.model.segmentFileName) != "NEWPUMP.REC";
}

// The box of a stored pump that cannot be opened because one of its files is missing or
// damaged: the file and what is wrong with it; other errors show the box of their code.
void ShowDamagedPumpBox(Program& p, const TrapError& e) {
  if (e.code != ErrorCode::kFileNotFound && e.code != ErrorCode::kInputPastEnd &&
      e.code != ErrorCode::kBadRecordNumber) {
    ShowErrorScreen(p, e);
    return;
  }
  const ErrorDetailParts parts = SplitErrorDetail(e.detail);
  std::string why = e.code == ErrorCode::kFileNotFound   ? "is missing"
                    : e.code == ErrorCode::kInputPastEnd ? "is cut short"
                                                         : "is damaged";
  if (!parts.what.empty() && e.code != ErrorCode::kFileNotFound) why = parts.what;
  // An error met in the working copies is one of the stored pump's file of that extension.
  std::string name = NamePart(parts.file);
  const size_t dot = name.find('.');
  if (UpperCase(name).rfind("NEWPUMP.", 0) == 0 && !p.projects.storedPumpBase.empty()) {
    name = NamePart(p.projects.storedPumpBase) + UpperCase(name.substr(dot));
  }
  std::string line = name + " " + why;
  if (line.size() > 61) line = line.substr(0, 58) + "...";
  ShowErrorBox(p, {"DAMAGED PUMP", "This stored pump cannot be opened:", line});
  p.console->Beep();
  ReadKey(p);
}

// After a stored pump failed to open: the error box, then the model and the working copies
// are cleared so that the main menu starts afresh.
void ForgetStoredPump(Program& p, const TrapError& e) {
  CloseRecordFile(p.model.segmentFile);
  CloseRecordFile(p.model.branchFile);
  ShowDamagedPumpBox(p, e);
  RunTrapped(p, Trap::kIgnoring, [&] { DeleteMatching(p.config.dataPath + "NEWPUMP.*"); });
  p.model = SystemModel{};
  p.builder = BuilderState{};
  p.projects.storedPumpLoaded = false;
  p.projects.storedPumpBase.clear();
  p.projects.currentPumpNo.clear();
}

void PrintManual(Program& p) {
  FieldReader manual;
  RunTrapped(p, Trap::kStartUp, [&] { OpenFieldReader(manual, "README.ASC"); });
  while (!AtEndOfLines(manual)) {
    std::string line = ReadLine(manual);
    // A printer that is off line or out of paper gets the line again after the error box.
    RunTrapped(p, Trap::kStartUp, [&] { PrinterLine(p.console->printer, line); });
  }
}

// After the results screen's key: the WARNINGS window when the analysis gave a critical warning
// or a warning, then the project data and the storage of the pump.
void WarnThenStore(Program& p) {
  ShowAnalysisWarnings(p);
  StoreSizedPump(p);
}

}  // namespace

void SetScreenTexts(Program& p) {
  static const char* const kPanelLabels[] = {
      "Fluid     :  ",
      "Flow Rate :",
      " ",
      "Temperature - F  :",
      "Specific Gravity :",
      "Viscosity        :",
      "Vapor Pressure   :",
      " ",
      "Pipe Spec  :",
      "Nom Size   :",
      " ",
      "New Node El:         ft    in   /16",
  };
  for (int i = 1; i <= 12; ++i) p.screen.panelLabels[static_cast<size_t>(i)] = kPanelLabels[i - 1];
  static const char* const kTitles[] = {
      "Fluid Selection",
      "Stock Selection",
      "Specification Selection",
      "Enter Your Selection :",
      "",
      "User Defined Duffy Coefficients",
      " P U M P   S E L E C T I O N ",
      " T O R V E X   M A I N    M E N U ",
  };
  for (int i = 1; i <= 8; ++i) p.screen.screenTitles[static_cast<size_t>(i)] = kTitles[i - 1];
}

void DeleteStaleWorkingFiles(Program& p, const std::optional<std::string>& keep) {
  const std::string& projectPath = p.config.projectPath;
  auto kept = [&](const std::string& dir) {
    if (!keep) return false;
    std::error_code ec;
    return std::filesystem::equivalent(dir.empty() ? "." : ResolvePath(dir),
                                       keep->empty() ? "." : ResolvePath(*keep), ec);
  };
  if (!kept(projectPath)) {
    RunTrapped(p, Trap::kIgnoring, [&] { DeleteMatching(projectPath + "NEWPUMP.*"); });
  }
  if (!IsCurrentDirectory(projectPath) && !kept("")) {
    RunTrapped(p, Trap::kIgnoring, [&] { DeleteMatching("NEWPUMP.*"); });
  }
}

void AskForManual(Program& p) {
  p.screen.screenTitles[0] = "***  T O R V E X  ***";
  DrawFrame(p, 0, 9, 2, 20, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  ShowCentred(p, "Do you wish to print the manual (Y/N)?", "", 10);
  std::string answer;
  FieldInput(p, Colour::kWhite, Colour::kBlue, 10, 61, 2, answer);
  const std::string& typed = p.screen.fieldResult;
  if (!typed.empty() && std::toupper(static_cast<unsigned char>(typed[0])) == 'Y') {
    SetColour(p, Colour::kWhite, Colour::kRed);
    ShowCentred(p, "Now printing the Manual", "", 12);
    p.console->Present();
    PrintManual(p);
  }
  p.screen.fieldResult.clear();
}

void EnterSuctionConditions(Program& p) {
  BranchRecord& branch = p.model.branch;
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 18, 12, "Is SUCTION SYSTEM");
  PrintAt(p, 19, 11, "pressurized   (Y/N)?");
  std::string answer;
  for (;;) {
    std::string value;
    FieldInput(p, Colour::kYellow, Colour::kBlack, 20, 22, 2, value);
    answer = UpperTrimmed(p.screen.fieldResult);
    if (answer == "Y" || answer == "N") break;
  }
  if (answer == "Y") {
    SetColour(p, Colour::kYellow, Colour::kBlack);
    PrintAt(p, 21, 6, "Enter Suction System PRESSURE ");
    PrintAt(p, 22, 12, "in PSIG : ");
    double pressure = 0;
    while (pressure == 0) {
      std::string value;
      FieldInput(p, Colour::kYellow, Colour::kBlack, 22, 22, 8, value);
      // A pressure no single can hold counts as 0 and is asked again.
      pressure =
          SingleValue(Val(p.screen.fieldResult.empty() ? std::string("0") : p.screen.fieldResult));
    }
    branch.suctionPressurePsig = static_cast<float>(pressure);
  }

  // The suction liquid levels, asked again while the maximum is below the minimum.
  do {
    int feet = 0, inches = 0, sixteenths = 0;
    EnterLevelElevation(p, "SUCTION LIQUID LEVEL ELEVATION", feet, inches, sixteenths);
    branch.suctionLevelMax = p.model.levelResults[1];
    branch.suctionLevelMin = p.model.levelResults[2];
  } while (branch.suctionLevelMax < branch.suctionLevelMin);
}

void RunTorvex(Program& p) {
  // The exit question may be answered at any key wait from the first on.
  p.showClosingScreen = ShowClosingScreen;
  // Set-up. No trap is active while the configuration is read: a missing or short file ends
  // the run with the error named.
  ReadConfiguration(p.config);
  HideCursor(p);
  // Working files of an earlier run that did not end are kept while they hold a model: the
  // engineer is asked below whether to take it up again.
  std::optional<RecoverableWork> stale = FindRecoverableWork(p);
  DeleteStaleWorkingFiles(p, stale ? std::optional<std::string>(stale->dir) : std::nullopt);
  SetScreenTexts(p);

  // From the fitting table until the disclaimer has been dismissed, an error shows its box
  // and the failed step is tried again.
  RunTrapped(p, Trap::kStartUp, [&] { LoadFittingTable(p); });
  RunTrapped(p, Trap::kStartUp, [&] { LoadWaterTable(p); });
  // Every other file the run can need is checked now, before any work is done.
  RunTrapped(p, Trap::kStartUp, [&] { CheckReferenceFiles(p); });
  RunTrapped(p, Trap::kStartUp, [&] { AskForManual(p); });
  bool recover = false;
  if (stale) {
    RunTrapped(p, Trap::kStartUp, [&] { recover = AskToRecover(p); });
    if (!recover) DeleteWorkingFilesIn(p, stale->dir);
  }
  RunTrapped(p, Trap::kStartUp, [&] { ShowLogo(p); });
  RunTrapped(p, Trap::kStartUp, [&] { ShowWelcome(p); });
  RunTrapped(p, Trap::kStartUp, [&] {
    ShowImage(p, "DISCLAIM.BSV");
    ReadKey(p);
  });

  // The analysis and the storage are handed to the builder, which must not include them.
  p.runResults = ResultsAndReports;
  p.reports.writeDocument = WriteReportDocument;
  p.reports.documentWanted = ReportDocumentWanted;
  p.analysis.storeSizedPump = WarnThenStore;
  p.selectTappiStock = SelectTappiStock;
  BindFunctionKey(p, 5, ShowSystemCurveScreen);  // the system curve and the pump curve
  BindFunctionKey(p, 4, UndoStep);               // F4: undo
  BindFunctionKey(p, 3, RedoStep);               // F3: redo
  BindFunctionKey(p, 6, ShowPipingDrawing);      // the drawing of the piping

  if (recover) {
    // The main menu is skipped: the builder opens on the recovered model.
    OpenRecoveredModel(p, *stale);
    BuildKeepingWork(p);
    EndRunHere(p);
  }

  SystemModel& m = p.model;
  for (;;) {
    try {
      ShowMainMenu(p);
      if (!StoredPumpChosen(p)) break;
      // A stored pump: its model is rebuilt from the working copies and building goes on at
      // the start of its first branch. Its suction conditions and first segment are in the
      // copies.
      LoadModel(p);
    } catch (const TrapError& e) {
      // A stored pump that cannot be opened (a damaged or truncated file) shows the error
      // box; the main menu comes again with nothing of it left in the working files.
      ForgetStoredPump(p, e);
      continue;
    }
    BuildKeepingWork(p);
    EndRunHere(p);
  }

  // Preparation: the pipe specification, the fluid, the building help and the work screen.
  SelectSpec(p);
  SelectFluid(p);
  ShowBuildingHelp(p);
  DrawWorkScreen(p);
  m.currentBranch = 1;
  m.branchCount = 1;
  ShowNodeHeading(p);
  ClearPromptArea(p, 0);

  // The suction conditions go into branch record 1.
  EnterSuctionConditions(p);
  p.builder.nodeElevationSet = false;
  p.builder.noDirection = false;
  m.directionAccepted = false;  // so that the first point's data end with the initial direction

  if (m.segmentFileName.empty()) m.segmentFileName = p.config.projectPath + "NewPump.Rec";
  OpenWorkingFiles(p);
  WriteBranch(p, m.currentBranch, m.branch);

  // The first segment begins at the suction source, node 1: its point data, then the initial
  // direction on the first listing line and in the segment.
  ShowListingPanel(p);
  m.listingRow = 7;
  EnterPointData(p);
  std::string direction = m.currentDirection;
  direction.resize(4, ' ');
  PutListingText(m, CurrentListingLine(m), 32, direction);
  AssignText(m.current.startDirection, direction);
  m.current.toNode = 1;
  StartNewSegment(p);
  ShowListingLine(p, Colour::kWhite, Colour::kBlue);

  BuildKeepingWork(p);
  // Every way out of the builder ends the run from within; should it come back, it ends here.
  EndRunHere(p);
}
