#include "analysis/pump_sizing.h"

#include <cctype>
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "analysis/branch_walk.h"
#include "analysis/loss_pass.h"
#include "analysis/record_cache.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "frame/traps.h"
#include "screen/screen_services.h"

namespace {

constexpr double kPsiToFeet = 2.31;
constexpr double kHorsepowerDivisor = 3960;
constexpr double kPipeTolerance = 0.15;

bool IsArithmeticError(int code) {
  return code == ErrorCode::kIllegalFunctionCall || code == ErrorCode::kOverflow ||
         code == ErrorCode::kDivisionByZero;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A number as the results line shows it: a blank before a positive number.
std::string SignedNumber(int n) {
  return (n >= 0 ? " " : "") + NumberText(n);
}

}  // namespace

bool IsNewPump(const Program& p) {
  const std::string name = Upper(p.model.segmentFileName);
  const std::string working = "NEWPUMP.REC";
  return name.size() >= working.size() &&
         name.compare(name.size() - working.size(), working.size(), working) == 0;
}

void ComputePumpDuty(Program& p) {
  RecordCacheScope cache(p);
  AnalysisResults& a = p.analysis;
  SystemModel& m = p.model;
  a.valid = false;
  ClearSegmentTable(p);
  a.branchHeads.assign(std::max(p.model.branchCount, 1) + 1, 0.0f);
  a.siphonMode = false;
  a.siphonRestarts = 0;
  Balance(p);

  ClearPromptArea(p, 0);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  Locate(Screen(p), 20, 4);
  HideCursor(p);
  Tone(p, "O4 T250 A");
  PrintText(p, " Calculating Branch to size pump...");
  ShowWorkingMark(p);
  AllBranchHeads(p);

  // The sizing branch once more, for its totals in pump conditions.
  if (a.sizingBranch == 0) a.sizingBranch = 1;
  m.currentBranch = a.sizingBranch;
  StartBranchWalk(p);
  ReadAnalysisBranch(p, a.sizingBranch, m.branch);
  int endNode = 0;
  while (StepBranchWalk(p, +1, m.current)) {
    SegmentLossPass(p);
    m.previous = m.current;
    if (DescriptionHas(m.current, "/E/")) {
      endNode = m.current.toNode - 1;
      break;
    }
  }

  const double sgp = PumpGravity(p);
  const BranchTotals& t = a.totals;
  a.endNode = endNode;
  a.endPressureHead = Stored(m.branch.endPressurePsig * kPsiToFeet / sgp);
  a.startPressureHead = Stored(m.branch.suctionPressurePsig * kPsiToFeet / sgp);
  a.pipeTolerance =
      Stored(kPipeTolerance * (static_cast<double>(t.pipeFriction) + t.fittings + t.valves));
  a.pressureDifference = Stored(static_cast<double>(a.endPressureHead) - a.startPressureHead);
  a.totalHeadSum =
      Stored(static_cast<double>(t.velocityHeadChange) + t.staticHead + t.pipeFriction +
             t.equipment + t.balance + a.endPressureHead + t.valves + t.fittings + t.entranceExit +
             a.pipeTolerance + t.eqptMinInlet + t.siphon);
  a.totalPumpHead = Stored(static_cast<double>(a.totalHeadSum) - a.startPressureHead);
  a.totalDynamicHead = Stored(static_cast<double>(a.totalPumpHead) - a.pipeTolerance);
  a.dischargePsig =
      Stored((static_cast<double>(a.pipeTolerance) + a.sizingHead) * sgp / kPsiToFeet);
  a.hydraulicHorsepower = Stored(m.pumpSegment.flowGpm * static_cast<double>(a.totalPumpHead) *
                                 sgp / kHorsepowerDivisor);
  a.valid = true;
}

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
  // A stored pump that is only reviewed is not saved again; a new one gets its project data
  // and is saved by the hand-over the frame provides.
  if (!IsNewPump(p)) return;
  if (p.analysis.saveNewPump != nullptr) p.analysis.saveNewPump(p);
}
