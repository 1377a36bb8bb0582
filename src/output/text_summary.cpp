/*
 * Lays out one PumpResults as text without computing any figure. ResultsTextSummary ends early
 * with a single line when there is an error; otherwise it appends the heading, the heads, the duty
 * and the warnings to one string. Line builds every row that has a value, so the column is set in
 * one place.
 */
#include "output/text_summary.h"

#include "base/numbers.h"

namespace {

// The values start after 57 characters: a label of 52 makes 54 with its indent, and three blanks
// follow. The size test also keeps the unsigned subtraction from wrapping when a label is too
// long.
std::string Line(const std::string& label, float value, const char* picture = "####.##") {
  std::string text = "  " + label;
  if (text.size() < 57) text.append(57 - text.size(), ' ');
  return text + FormatPicture(value, picture) + "\n";
}

}  // namespace

std::string ResultsTextSummary(const PumpResults& r) {
  // The error text decides, not the code, and none of the other figures is read in that case.
  if (!r.error.empty()) return r.name + ": error " + std::to_string(r.errorCode) + ": " + r.error + "\n";
  const ResultsHeads& h = r.heads;
  std::string out = r.name + ": Pump No. " + r.pumpNo + ", project " + r.projectNo + " " +
                    r.projectName + "\n";
  out += "  Branch No. " + std::to_string(r.sizingBranch) + " sizes the pump and ends with node " +
         std::to_string(r.sizingEndNode) + "\n";
  out += "  HEADS OF THE BRANCH THAT SIZES THE PUMP                  FEET at pump SG\n";
  out += Line("Static head ........................................", h.totals.staticHead);
  out += Line("Pipe friction losses ...............................", h.totals.pipeFriction);
  out += Line("Fittings losses ....................................", h.totals.fittings);
  out += Line("Valves losses ......................................", h.totals.valves);
  out += Line("Equipment losses ...................................", h.totals.equipment);
  out += Line("Head added for equipment minimum inlet .............", h.totals.eqptMinInlet);
  out += Line("Velocity head loss .................................", h.totals.velocityHeadChange);
  out += Line("Control valve and system balance ...................", h.totals.balance);
  out += Line("Entrance and exit losses ...........................", h.totals.entranceExit);
  out += Line("Head added to offset siphon ........................", h.totals.siphon);
  // The 15% is only wording here; the figure comes ready made, so a different rate would need this
  // label changed too.
  out += Line("Pipe tolerance (15% of friction losses) ............", h.pipeTolerance);
  out += Line("Branch start and end pressure head difference ......", h.pressureDifference);
  out += Line("TOTAL PUMP HEAD REQUIRED (with pipe tolerance) .....", h.totalPumpHead);
  out += Line("NET POSITIVE SUCTION HEAD AVAILABLE ................", r.npshAvailableFt);
  // From here on the labels name their own units, as the FEET heading does not fit the pressures
  // and the power.
  out += Line("Total dynamic head (without pipe tolerance), ft ....", r.totalDynamicHeadFt);
  out += Line("Discharge pressure, PSIG ...........................", r.dischargePsig);
  out += Line("Maximum pump inlet pressure, PSIG ..................", r.maxInletPsig);
  out += Line("Hydraulic horsepower ...............................", r.hydraulicHorsepower);
  out += Line("Design flow, GPM ...................................", r.designFlowGpm, "######");
  for (const Warning& w : r.warnings) {
    out += "  " + std::string(WarningLevelName(w.level)) + " " + w.code + ": " + w.message + "\n";
  }
  return out;
}
