#include <string>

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
  const struct {
    int row;
    float value;
  } rows[] = {
      {7, t.staticHead},
      {8, t.pipeFriction},
      {9, t.fittings},
      {10, t.valves},
      {11, t.equipment},
      {12, t.eqptMinInlet},
      {13, t.velocityHeadChange},
      {14, t.balance},
      {15, t.entranceExit},
      {16, t.siphon},
      {17, a.pipeTolerance},
      {18, a.pressureDifference},
      {20, a.totalPumpHead},
  };
  for (const auto& r : rows) PrintAt(p, r.row, 58, FormatPicture(r.value, "####.##"));
  PrintAt(p, 21, 40, FormatPicture(a.npshAvailable, "####.##"));
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, "Press Any Key To Continue", "", 23);
  ReadKey(p);
  ShowCentred(p, "Make sure printer is ready", "", 23);
}

void SizePump(Program& p) {
  const TextScreen before = Screen(p);
  try {
    ComputePumpDuty(p);
  } catch (const TrapError& e) {
    if (!IsArithmeticError(e.code)) throw;
    p.analysis.valid = false;
    ShowErrorScreen(p, e.code);
    Screen(p) = before;
    return;
  }
  ShowPumpResults(p);
  if (p.analysis.storeSizedPump != nullptr) p.analysis.storeSizedPump(p);
}
