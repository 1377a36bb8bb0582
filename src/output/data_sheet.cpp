/*
 * Gathers a pump's figures into a plain DataSheet and lays that out as a one-page figure.
 * Collecting reads the model and the analysis results, turns code page 437 texts into UTF-8 and
 * keeps the numbers in US units; they are converted only when the page prints them. Collecting
 * leaves the operating point and the warnings at their defaults, so a caller that wants them on
 * the page sets them between the two calls.
 */
#include "output/data_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/cp437.h"
#include "model/records.h"
#include "program.h"
#include "reports/report_printer.h"

namespace {

// Turns NULs into blanks, trims both ends and converts last, so that the trimming works on single
// code page bytes. "P1" followed by NULs gives "P1"; a field of nothing but blanks and NULs gives
// "".
std::string Field(std::string_view cp437) {
  std::string s(cp437);
  for (char& c : s)
    if (c == '\0') c = ' ';
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return Utf8FromCp437(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Passes the length along because a full record field has no room for a terminator; a plain C
// string read could run past its end.
template <size_t N>
std::string Field(const std::array<char, N>& field) {
  return Field(std::string_view(field.data(), N));
}

bool IsStock(int fluidNo) {
  return fluidNo == 4 || fluidNo == 5;
}

// A lower rank sorts earlier. Any text but these three, "note" included, ranks last.
int LevelRank(const std::string& level) {
  if (level == "critical") return 0;
  if (level == "warning") return 1;
  if (level == "caution") return 2;
  return 3;
}

std::string Valued(Quantity q, double us, UnitSystem units, int decimals = 2) {
  const UnitValue v = InUnits(q, us, units);
  return SheetNumber(v.value, decimals) + " " + v.unit;
}

}  // namespace

// Rounding can leave a minus sign on a zero: -0.001 with two decimals prints as "-0.00" and is
// returned as "0.00". The sign of any figure that doesn't round to zero stays.
std::string SheetNumber(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  if (s == "-0.00" || s == "-0.0" || s == "-0") s.erase(0, 1);
  return s;
}

DataSheet CollectDataSheet(Program& p) {
  DataSheet d;
  const PumpRecord& pump = p.model.pump;
  const AnalysisResults& a = p.analysis;
  // The totals of the sizing branch as the analysis found them (the running totals are the
  // scratch of the last walk, which the reports start afresh for each branch).
  const BranchTotals& t = a.view.filled ? a.view.sizingTotals : a.totals;
  d.projectNo = Field(pump.projectNo);
  d.projectName = Field(pump.projectName);
  d.pumpNo = p.projects.currentPumpNo;
  d.user = Field(pump.userName);
  d.date = Field(ReportDate(p));
  d.pumpingFrom = Field(pump.pumpingFrom);
  d.pumpingTo = Field(pump.pumpingTo);
  d.designFlowGpm = p.model.pumpSegment.flowGpm;
  d.sizingBranch = a.sizingBranch;

  // Every fluid of the model once, the pump's first.
  auto addFluid = [&](const SegmentRecord& s) {
    // Fluids are told apart by their trimmed, converted name alone. The first record with a name
    // supplies the temperature, gravity and viscosity shown; later records with that name add
    // nothing, and a record without a name is passed over.
    const std::string name = Field(s.fluidName);
    if (name.empty()) return;
    for (const SheetFluid& f : d.fluids)
      if (f.name == name) return;
    SheetFluid f;
    f.name = name;
    f.temperatureF = s.temperatureF;
    f.specificGravity = s.specificGravity;
    f.stock = IsStock(s.fluidNo);
    // The record's viscosity member holds the consistency in percent when the fluid is stock, so
    // one of the two sheet fields is filled and the other stays 0.
    if (f.stock) f.consistencyPct = s.viscosity;
    else f.viscosityCp = s.viscosity;
    d.fluids.push_back(f);
  };
  addFluid(p.model.pumpSegment);
  const std::string records = ReadAllRecords(p.model.segmentFile);
  const size_t length = static_cast<size_t>(p.model.segmentFile.recordLength);
  // The length test keeps a record length of 0 from looping forever. An incomplete tail is not
  // unpacked: with 100-byte records and 250 bytes, those at 0 and 100 are read and the last 50
  // bytes are skipped.
  for (size_t at = 0; length > 0 && at + length <= records.size(); at += length)
    addFluid(UnpackSegment(std::string_view(records).substr(at, length)));

  // The order here is the order of the rows on the page. The last two heads come from the analysis
  // itself, the others from the branch totals.
  d.heads = {
      {"Static head", t.staticHead},
      {"Pipe friction", t.pipeFriction},
      {"Fittings", t.fittings},
      {"Valves", t.valves},
      {"Equipment losses", t.equipment},
      {"Equipment minimum inlet", t.eqptMinInlet},
      {"Velocity head", t.velocityHeadChange},
      {"Control valve and system balance", t.balance},
      {"Entrance and exit", t.entranceExit},
      {"Offset siphon", t.siphon},
      {"Pipe tolerance", a.pipeTolerance},
      {"Branch start and end pressure", a.pressureDifference},
  };
  d.totalHeadFt = a.totalPumpHead;
  d.npshAvailableFt = a.npshAvailable;
  d.dischargePsig = a.dischargePsig;
  d.maxInletPsig = a.maxPumpInletPsig;
  d.hydraulicHp = a.hydraulicHorsepower;
  return d;
}

Figure DataSheetFigure(const DataSheet& sheet, UnitSystem units, double width, double height) {
  Figure f = NewFigure(width, height);
  const double left = 10, valueAt = 330, right = width - 10;
  double y = 28;
  AddLabel(f, FigureRole::Title, {left, y}, "PUMP DATA SHEET", 20);
  AddLabel(f, FigureRole::Label, {right, y}, sheet.date, 11, LabelAnchor::End);
  y += 10;
  AddPolyline(f, FigureRole::Axis, {{left, y}, {right, y}});
  const double step = 14;
  // Here y is the baseline of the last thing drawn, so a row steps down before it draws. The rule
  // under the title lies at 38, which puts the first row at 52; adding half a step between calls
  // opens a gap between groups.
  auto row = [&](const std::string& name, const std::string& value, FigureRole role) {
    y += step;
    AddLabel(f, role, {left, y}, name, 10.5);
    AddLabel(f, role, {valueAt, y}, value, 10.5);
  };
  auto line = [&](const std::string& text, FigureRole role, double size = 10.5) {
    y += step;
    AddLabel(f, role, {left, y}, text, size);
  };
  row("Project", sheet.projectNo + "  " + sheet.projectName, FigureRole::Label);
  row("Pump number", sheet.pumpNo, FigureRole::Label);
  row("User", sheet.user, FigureRole::Label);
  row("Pumping from", sheet.pumpingFrom, FigureRole::Label);
  row("Pumping to", sheet.pumpingTo, FigureRole::Label);
  for (const SheetFluid& fl : sheet.fluids) {
    std::string text = fl.name + ", " + Valued(Quantity::kTemperature, fl.temperatureF, units, 1) +
                       ", SG " + SheetNumber(fl.specificGravity, 3) + ", ";
    // Finishes the text left open with a comma above. Consistency is a percentage and reads the
    // same in both unit systems, so it isn't passed through the conversion.
    text += fl.stock ? "consistency " + SheetNumber(fl.consistencyPct) + " %"
                     : "viscosity " + Valued(Quantity::kViscosity, fl.viscosityCp, units, 3);
    row("Fluid", text, FigureRole::Label);
  }
  y += step / 2;
  row("Design flow", Valued(Quantity::kFlow, sheet.designFlowGpm, units), FigureRole::Title);
  row("Total pump head required", Valued(Quantity::kHead, sheet.totalHeadFt, units),
      FigureRole::Title);
  for (const SheetHead& h : sheet.heads) {
    // Leaves out heads that are exactly zero; a small one that merely rounds to 0.00 still gets
    // its row.
    if (h.feet == 0) continue;
    row("    " + h.name, Valued(Quantity::kHead, h.feet, units), FigureRole::Label);
  }
  row("NPSH available", Valued(Quantity::kHead, sheet.npshAvailableFt, units), FigureRole::Title);
  row("Discharge pressure (gauge)", Valued(Quantity::kPressure, sheet.dischargePsig, units),
      FigureRole::Label);
  row("Maximum pump inlet pressure (gauge)",
      Valued(Quantity::kPressure, sheet.maxInletPsig, units), FigureRole::Label);
  row("Hydraulic horsepower", Valued(Quantity::kPower, sheet.hydraulicHp, units),
      FigureRole::Label);
  if (sheet.sizingBranch > 0)
    row("Branch that sizes the pump", std::to_string(sheet.sizingBranch), FigureRole::Label);

  const SheetOperatingPoint& op = sheet.operating;
  if (op.present) {
    y += step / 2;
    line("On the pump's own curve", FigureRole::Title, 11);
    // A message means that the curves gave no operating point, so it takes the place of the
    // figures, which are then still at their zero defaults.
    if (!op.message.empty()) {
      line(op.message, FigureRole::Mismatch);
    } else {
      row("Operating point", Valued(Quantity::kFlow, op.flowGpm, units) + " at " +
                                 Valued(Quantity::kHead, op.headFt, units),
          FigureRole::Label);
      row("Efficiency", SheetNumber(op.efficiencyPct, 1) + " %", FigureRole::Label);
      row("Brake horsepower", Valued(Quantity::kPower, op.brakeHp, units), FigureRole::Label);
      row("NPSH required", Valued(Quantity::kHead, op.npshRequiredFt, units), FigureRole::Label);
      row("NPSH margin", Valued(Quantity::kHead, op.npshMarginFt, units) +
                             (op.npshMarginMet ? "  (sufficient)" : "  (NOT sufficient)"),
          op.npshMarginMet ? FigureRole::Label : FigureRole::Mismatch);
    }
  }

  // The sheet is const, so a copy is sorted. The stable sort keeps the given order within a level:
  // caution A, critical B, critical C becomes B, C, A.
  std::vector<SheetWarning> warnings = sheet.warnings;
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const SheetWarning& a, const SheetWarning& b) {
                     return LevelRank(a.level) < LevelRank(b.level);
                   });
  if (!warnings.empty()) {
    y += step / 2;
    line("Warnings", FigureRole::Title, 11);
    for (const SheetWarning& w : warnings) {
      if (y + step > height - 4) {
        line("... and more (see the command line analysis)", FigureRole::Label, 9);
        break;
      }
      std::string level = w.level;
      // The cast to unsigned char is needed because toupper is undefined for negative values other
      // than EOF. Only the copy is raised; the test for "critical" below still needs the
      // lower-case text.
      for (char& c : level) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      line(level + ": " + w.message, w.level == "critical" ? FigureRole::Mismatch : FigureRole::Label,
           9.5);
    }
  }
  return f;
}
