// Report 1, the pump summary: the duty of the pump on one sheet.
#include <cmath>
#include <string>

#include "analysis/analysis_numbers.h"
#include "analysis/loss_pass.h"
#include "analysis/pump_sizing.h"
#include "base/numbers.h"
#include "reports/report_printer.h"
#include "reports/reports.h"

namespace {

// The number text of a value rounded to `decimals`: the text read back, rounded half to even.
std::string RoundedText(float value, int decimals) {
  // Going through the text drops the binary tail that a widened float would carry into the
  // rounding. Halves go to the even digit: at 3 decimals 1.0625 becomes 1062.5, then 1062, and
  // gives 1.062, while 1.1875 gives 1.188.
  const double scale = std::pow(10.0, decimals);
  return NumberText(RoundHalfEven(Val(NumberText(value)) * scale) / scale);
}

// The borders, labels and values of the table of the fluid at the pump.
void FluidTable(Program& p) {
  const SegmentRecord& pump = p.model.pumpSegment;
  // For these two fluid numbers the viscosity field is printed as a consistency in percent, so
  // label and unit have to change together.
  const bool stock = pump.fluidNo == 4 || pump.fluidNo == 5;
  auto border = [&] {
    // Four cells of 32 columns: the separators stand at 5, 37, 69 and 101, each followed by 31
    // dashes, and the last edge is at 133. The labels and values below rely on the same spacing.
    for (int k = 0; k < 4; ++k) {
      ReportAt(p, 5 + 32 * k, " ");
      ReportText(p, Repeat('-', 31));
    }
    ReportAt(p, 133, " ");
    ReportFinishLine(p);
  };
  border();
  ReportAt(p, 5, " ");
  ReportAt(p, 16, "TEMPERATURE");
  ReportAt(p, 37, " ");
  ReportAt(p, 49, stock ? "CONSISTENCY" : "VISCOSITY");
  ReportAt(p, 69, " ");
  ReportAt(p, 79, "VAPOR PRESSURE");
  ReportAt(p, 101, " ");
  ReportAt(p, 110, "SPECIFIC GRAVITY");
  ReportAt(p, 133, " ");
  ReportFinishLine(p);
  border();
  const std::string values[4] = {
      NumberText(pump.temperatureF) + " DEGREES F",
      RoundedText(pump.viscosity, 3) + (stock ? " %" : " CPS"),
      RoundedText(pump.vaporPressurePsia, 4) + " PSIA",
      RoundedText(static_cast<float>(PumpGravity(p)), 4),
  };
  for (int k = 0; k < 4; ++k) {
    ReportAt(p, 5 + 32 * k, ":");
    // Each value is centred in 30 columns that begin one after the separator. "68 DEGREES F" has
    // 12 characters, so in the first cell it starts at (30 - 12) / 2 + 6 = 15; an odd remainder
    // goes to the right.
    ReportAt(p, (30 - static_cast<int>(values[k].size())) / 2 + 6 + 32 * k, values[k]);
  }
  ReportAt(p, 133, ":");
  ReportFinishLine(p);
  border();
}

}  // namespace

void PumpSummaryReport(Program& p) {
  // The duty from the totals of the driver's walk, by the rules of the results screen.
  StatePumpDuty(p);
  // These are references into the shared program state, not copies, so the report prints what the
  // analysis holds at this moment. Nothing is recomputed below apart from roundings.
  const AnalysisResults& a = p.analysis;
  const BranchTotals& t = a.totals;
  const SegmentRecord& pump = p.model.pumpSegment;
  const PumpRecord& record = p.model.pump;

  PrintSheetStart(p);
  ReportLine(p, 45, "R E P O R T   N O.  1  -  P U M P   S U M M A R Y");
  ReportLine(p, 43, Repeat('#', 53));
  PrintDateAndProject(p, 65, "PUMP NO.   ");
  ReportLine(
      p, 12,
      "HEAD VALUES SHOWN IN THIS REPORT ARE IN FEET OF LIQUID CONVERTED TO THE PUMP SPECIFIC "
      "GRAVITY CONDITIONS. FOR");
  ReportLine(p, 12,
             "LOCAL HEAD VALUES WHERE SPECIFIC GRAVITIES ARE DIFFERENT FROM THE VALUE IN THE PUMP "
             "SEGMENT, SEE REPORT NO. 4");
  ReportLine(p, 1, PlusLine());
  // The start node is printed as a fixed 1; only the end node comes from the analysis.
  ReportLine(p, 9,
             "THE BRANCH THAT SIZES THE PUMP IS FROM NODE NO." + ListNumber(1) + "TO NODE NO." +
                 ListNumber(a.endNode) + ". THE SUMMARY OF THAT BRANCH IS SHOWN ON REPORT NO. 2");
  ReportLine(p, 1, PlusLine());
  ReportLineEnd(p);
  ReportLine(p, 1,
             "     THE FLUID BEING PUMPED IS " + ReportTrim(PrintedField(pump.fluidName)) +
                 " AND HAS THE FOLLOWING CHARACTERISTICS AT THE PUMP:");
  // The table finishes its own lines, the last border included, so the text after it begins on a
  // fresh line.
  FluidTable(p);
  ReportLineEnd(p);
  ReportLine(p, 1,
             "     PUMPING: " + FormatPicture(pump.flowGpm, "######") +
                 "  GPM         FROM:    " + PrintedField(record.pumpingFrom) + Repeat(' ', 17) +
                 "TO:    " + PrintedField(record.pumpingTo));
  ReportLine(p, 1, PlusLine());

  // The heads the pump supplies on the sizing branch.
  const struct {
    const char* label;
    // The values are copied when the table is built, which therefore has to come after
    // StatePumpDuty.
    float value;
    bool dash;  // a zero value prints a dash
  } items[] = {
      {"S T A T I C   H E A D", t.staticHead, true},
      {"T O T A L   P I P E   F R I C T I O N   L O S S E S", t.pipeFriction, true},
      {"T O T A L   F I T T I N G S   L O S S E S", t.fittings, true},
      {"T O T A L   V A L V E S   L O S S E S", t.valves, true},
      {"E Q U I P M E N T   L O S S E S", t.equipment, true},
      {"H E A D   A D D E D   F O R   E Q U I P   M I N    I N L E T", t.eqptMinInlet, true},
      {"V E L O C I T Y    H E A D    L O S S", t.velocityHeadChange, false},
      {"C O N T R O L   V A L V E   L O S S", t.balance, true},
      {"E N T R A N C E   A N D   E X I T   L O S S E S", t.entranceExit, false},
      {"H E A D   A D D E D   T O   O F F S E T   S I P H O N", t.siphon, true},
      {"P I P E   T O L E R A N C E - (15% OF FRICTION LOSSES)", a.pipeTolerance, false},
      {"B R A N C H   S T A R T   &   E N D   P R E S S   H D  (DIFF)", a.pressureDifference,
       false},
  };
  // The first row has one more digit before the point and starts one column earlier, so the
  // decimal points line up: 92 + 4 and 93 + 3 both give column 96. The flag drops after one row
  // even if that row printed a dash.
  bool first = true;
  for (const auto& item : items) {
    ReportAt(p, 30, item.label);
    // The test is for exactly zero, so a tiny loss that rounds to 0.00 still prints as a number.
    // Items without the dash flag print their zero as well.
    if (item.dash && item.value == 0) {
      ReportAt(p, 93, DashMark(3));
    } else if (first) {
      ReportAt(p, 92, FormatPicture(item.value, "####.##"));
    } else {
      ReportAt(p, 93, FormatPicture(item.value, "###.##"));
    }
    ReportFinishLine(p);
    // The extra line end is left out after the last item, so the rule above the total follows
    // directly. The comparison is by address, which works because the loop takes the items by
    // reference.
    if (&item != &items[std::size(items) - 1]) ReportLineEnd(p);
    first = false;
  }
  ReportLine(p, 30, Repeat('-', 69));
  ReportAt(p, 30, "T O T A L  P U M P   H E A D   R E Q U I R E D");
  // This figure and the next one use the column and picture of the item rows, so their decimal
  // points stand under those of the losses.
  ReportLine(p, 93, FormatPicture(a.totalPumpHead, "###.##") + "   (Includes Pipe Tolerance)");
  ReportLineEnd(p);
  ReportAt(p, 30, "TOTAL DYNAMIC HEAD CALCULATED BY TORVEX");
  ReportLine(p, 93,
             FormatPicture(a.totalDynamicHead, "###.##") + "   (Does not include Pipe Tolerance)");
  ReportLineEnd(p);
  ReportLine(
      p, 1,
      "    THIS TOTAL HEAD VALUE DOES NOT INCLUDE ANYTHING FOR IMPELLER WEAR. MANY USERS ADD 5% "
      "TO 10% FOR THIS AND AS AN ADDED SAFETY FACTOR.");
  ReportLine(p, 1, PlusLine());
  ReportLine(p, 30,
             "NET POSITIVE SUCTION HEAD AVAILABLE FOR THIS SERVICE  =  " +
                 FormatPicture(a.npshAvailable, "###.##") + " FEET");
  ReportLine(p, 1, PlusLine());
  // Both pressure labels are padded to the same length, which leaves the two values free to start
  // at column 87.
  ReportAt(p, 30, "PUMP DISCHARGE PRESSURE, AT DESIGN CONDITIONS         = ");
  ReportLine(p, 87, FormatPicture(a.dischargePsig, "###.##") + " PSIG");
  ReportAt(p, 30, "MAXIMUM PUMP INLET PRESSURE                           = ");
  ReportLine(p, 87, FormatPicture(a.maxPumpInletPsig, "###.##") + " PSIG");
  ReportLine(p, 1, PlusLine());
  ReportLineEnd(p);
  ReportAt(p, 20, "HYDRAULIC HORSEPOWER = ");
  // The calculation is spelled out over two calls on one line. The power shown is the stored
  // result and is not worked out here: 1000 GPM at 99 feet and a gravity of 1 would be 1000 x 99 x
  // 1 / 3960 = 25. The gravity must come from PumpGravity, as in the fluid table, for the two to
  // agree.
  ReportText(p, FormatPicture(pump.flowGpm, "##### GPM X"));
  ReportText(
      p, FormatFields("####.## FT OF TOTAL PUMP HEAD X SG OF #.### / 3960 = ####.##",
                      a.totalPumpHead, static_cast<float>(PumpGravity(p)), a.hydraulicHorsepower));
  ReportFinishLine(p);
  ReportText(p,
             "WHEN PUMP SELECTED, DIVIDE THIS HYDRAULIC HORSEPOWER BY THE DECIMAL EQUIVALENT OF "
             "THE PUMP EFFICIENCY AT DESIGN CONDITIONS TO DETERMINE  BRAKE HORSEPOWER REQUIRED AT "
             "DESIGN CONDITIONS. NOTE THAT END OF CURVE PROTECTION");
  // The leading blank joins this text to the sentence begun in the call before, which does not
  // finish its line.
  ReportText(p, " USUALLY REQUIRES LARGER MOTORS THAN DESIGN CONDITIONS.");
  ReportFinishLine(p);
}
