#include <memory>
#include <string>

#include "analysis/engine.h"
#include "analysis/pump_sizing.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "frame/traps.h"
#include "screen/screen_services.h"

namespace {

bool IsArithmeticError(int code) {
  return code == ErrorCode::kIllegalFunctionCall || code == ErrorCode::kOverflow ||
         code == ErrorCode::kDivisionByZero;
}

// A number as the results line shows it: a blank before a positive number.
std::string SignedNumber(int n) {
  // Zero counts as positive here: 0 and 7 both get the leading blank, and a negative number gets
  // none added.
  return (n >= 0 ? " " : "") + NumberText(n);
}

}  // namespace

void ShowPumpResults(Program& p) {
  const AnalysisResults& a = p.analysis;
  const BranchTotals& t = a.totals;
  ClearScreen(p, Screen(p).fg, Screen(p).bg);
  ShowImage(p, "SUM3.BSV");
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, "Pump No.", p.projects.currentPumpNo, 3);
  SetColour(p, Colour::kWhite, Colour::kRed);
  ShowCentred(p, "Branch No." + SignedNumber(a.sizingBranch) + " sizes the pump and ends with node",
              NumberText(a.endNode), 5);
  PumpDuty duty;
  duty.totals = t;
  duty.pipeTolerance = a.pipeTolerance;
  duty.pressureDifference = a.pressureDifference;
  duty.totalPumpHead = a.totalPumpHead;
  duty.npshAvailable = a.npshAvailable;
  for (const ResultsRow& r : ResultsScreenRows(duty))
    PrintAt(p, r.row, r.column, FormatPicture(r.value, "####.##"));
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, "Press Any Key To Continue", "", 23);
  ReadKey(p);
  ShowCentred(p, "Make sure printer is ready", "", 23);
}

namespace {

// The prompt of a step of the analysis, at row 20 of the left prompt area, with its tone and
// the working mark.
void ShowWorkingPrompt(Program& p, int column, std::string_view text) {
  ClearPromptArea(p, 0);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  Locate(Screen(p), 20, column);
  HideCursor(p);
  Tone(p, "O4 T250 A");
  PrintText(p, text);
  ShowWorkingMark(p);
}

void ShowAnalysisStage(Program& p, AnalysisStage stage) {
  switch (stage) {
    case AnalysisStage::kBalancing:
      ShowWorkingPrompt(p, 6, "   Balancing the system...");
      break;
    case AnalysisStage::kPressureHeads:
      ShowWorkingPrompt(p, 5, "Calculating Pressure Heads...");
      break;
    case AnalysisStage::kSizingBranch:
      ShowWorkingPrompt(p, 4, " Calculating Branch to size pump...");
      break;
  }
}

}  // namespace

void SizePump(Program& p) {
  // The screen comes back as it was when the model cannot be computed. Kept on the heap: the
  // analysis goes deep down the stack beneath it, onto pages no key before F9 has used.
  const auto before = std::make_unique<const TextScreen>(Screen(p));
  try {
    ComputePumpDuty(p, [&p](AnalysisStage stage) { ShowAnalysisStage(p, stage); });
  } catch (const TrapError& e) {
    if (!IsArithmeticError(e.code)) throw;
    p.analysis.valid = false;
    ShowErrorScreen(p, e.code);
    Screen(p) = *before;
    return;
  }
  ShowPumpResults(p);
  if (p.analysis.storeSizedPump != nullptr) p.analysis.storeSizedPump(p);
}
