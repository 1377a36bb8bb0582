/*
 * Prints the block of lines that stands above the rows on a sheet of reports 2 to 5. SheetHeader
 * numbers the sheet, prints the lines these reports share and hands over to one of three head
 * printers. The print runs call it before their first row, and BreakSheetIfFull calls it again
 * after a form feed. The heads take their values from ReportState, so the node 1 heads (report 2)
 * and the stock and specification lists (report 5) must be filled before the call.
 */
#include "reports/sheet_header.h"

#include <string>

#include "base/numbers.h"
#include "reports/report_printer.h"

namespace {

const char kDittoNote[] =
    "), MEAN NO CHANGE IN VALUE OF THE VARIABLE SINCE THE LAST VALUE PRINTED. DASHES, (-), MEAN "
    "THAT THE VARIABLE = ZERO.";

std::string DittoNote() {
  // Starting from a std::string makes both + signs append; a bare literal plus a char would be
  // pointer arithmetic. The note has 131 characters, so from column 4 in report 2 it ends at
  // column 134 and stays on one line.
  return std::string("DITTO MARKS, (") + '"' + kDittoNote;
}

// While no text wraps, the 3 lines of PrintSheetStart and the 20 printed here make 23, the value
// of kSegmentSummaryHead. A line added or dropped here must change that constant too, or the sheet
// rule breaks the page at the wrong row.
void SegmentSummaryHead(Program& p) {
  const ReportState& r = p.reports;
  ReportLine(p, 28,
             "R E P O R T   N O.  2  -  S E G M E N T   D A T A   S U M M A R Y  -  SHEET " +
                 ListNumber(r.sheetNo));
  ReportLine(p, 27, Repeat('+', 82));
  PrintDateAndProject(p, 60, "PUMP NO.  ");
  ReportLine(
      p, 7,
      "ALL HEADS SHOWN IN THIS REPORT ARE SHOWN IN VALUES OF PUMP SG EXCEPT LAST TWO COLUMNS "
      "WHICH ARE SHOWN IN VALUES OF LOCAL SG");
  ReportLine(p, 1, PlusLine());
  ReportLine(p, 9,
             "THE LETTER FOLLOWING THE HEAD AT 2nd NODE INDICATES THE FOLLOWING MOODY ZONES; T = "
             "TURBULANT; C = CRITICAL; L = LAMINAR");
  ReportLine(p, 4, DittoNote());
  ReportLine(p, 1, PlusLine());
  ReportAt(p, 64,
           FormatPicture(r.suctionPsig, "PRESSURE HEAD AT NODE 1 = #####.##") +
               " PSIG AND IN FEET OF LIQUID");
  // The text before it has 61 characters from column 64, which leaves the print position exactly
  // at 125. One character more and ReportTab would find the position past the column and begin a
  // new line.
  ReportAt(p, 125, "=");
  ReportLine(p, 127, FormatPicture(r.node1PressureHead, "####.##"));
  ReportAt(p, 64, "STATIC HEAD   AT NODE 1                                      = ");
  ReportLine(p, 127, FormatPicture(r.node1StaticHead, "####.##"));
  ReportAt(p, 64, "TOTAL  HEAD   AT NODE 1                                      =");
  ReportLine(p, 127, FormatPicture(r.node1TotalHead, "####.##"));
  // These columns must agree with those in SegmentSummaryRow: FROM begins at column 7, for
  // example, where the row prints its from node.
  static const char* const kHeads[] = {
      "     :<-Nodes-><---- FLOW DATA -----><----------------------------------- HEAD LOSS DATA "
      "------------------------------------>",
      "     :                                                                             ADD  "
      "ADD FOR                 TOTAL   TOTAL  PRESSURE ",
      "     :         FLOW  INSIDE            VEL    STAT    PIPE   TOTAL   TOTAL  INPUT  MIN  "
      "SYS BAL  ADD    ENT &     SEG     SEG  HEAD AT  ",
      "     :         RATE    DIAM    VEL    HEAD    HEAD    FRIC   FTNGS  VALVES  CV/EQ  EQPT  "
      "OR CV   FOR    EXIT     LOSS    LOSS  2nd NODE ",
      "     :FROM TO  GPM   INCHES    FPS    LOSS    LOSS    LOSS    LOSS    LOSS  LOSS  INLET  "
      "LOSS    SIPH   LOSS     PUMP   LOCAL  LOCAL SG ",
  };
  for (const char* head : kHeads) ReportLine(p, 1, head);
  ReportLine(p, 1, "     " + Repeat('-', 130) + " ");
}

// Together with PrintSheetStart this makes 17 lines (3 + 14) while nothing wraps, which is what
// kComponentHead counts for both reports.
void ComponentLossHead(Program& p, int report) {
  const ReportState& r = p.reports;
  const bool pump = report == 3;
  ReportLine(p, 1,
             std::string("R E P O R T   N O.  ") + (pump ? "3" : "4") +
                 "  -  D E T A I L   S E G M E N T   C O M P O N E N T   L O S S E S,  " +
                 (pump ? "P U M P" : "L O C A L") + "   C O N D I T I O N S  -  SHEET " +
                 ListNumber(r.sheetNo));
  ReportLine(p, 1, Repeat('#', kReportWidth));
  // The label starts at column 114, so its length places the pump number: at column 124 for report
  // 3, at 123 for report 4.
  PrintDateAndProject(p, 60, pump ? "PUMP NO.  " : "PUMP NO. ");
  if (pump) {
    ReportLine(p, 25,
               "PIPE, FITTINGS & VALVES' LOSSES SHOWN ON THIS REPORT ARE SHOWN IN PUMP SPECIFIC "
               "GRAVITY");
    ReportLine(p, 25,
               "CONDITIONS. DETAILED LOSSES SHOWN ON REPORT NO.4 HAVE BEEN TABULATED IN LOCAL "
               "CONDITIONS");
  } else {
    ReportLine(p, 25,
               "PIPE, FITTINGS & VALVES' LOSSES SHOWN ON THIS REPORT ARE SHOWN IN LOCAL SPECIFIC "
               "GRAVITY");
    ReportLine(p, 25,
               "CONDITIONS. DETAILED LOSSES SHOWN ON REPORT NO.3 HAVE BEEN CONVERTED TO PUMP "
               "CONDITIONS");
  }
  ReportLine(
      p, 1,
      "IF DASHES APPEAR INSTEAD OF NUMBERS IN THE TABULATION, IT INDICATES THAT THIS SEGMENT "
      "DOES NOT CONTAIN ANY OF THAT PARTICULAR COMPONENT.");
  ReportLine(p, 1, PlusLine());
  ReportLine(
      p, 1,
      pump ? "    :<-Nodes-><---- PIPE -----><----------- FITTINGS LOSSES -------------><------"
             "--------------- VALVES LOSSES ------------------------>:"
           : "    :<-Nodes-><---- PIPE -----><------------ FITTINGS LOSSES ------------><------"
             "--------------- VALVES LOSSES ------------------------>:");
  ReportLine(
      p, 1,
      "    :           FRICTION HEAD     90     45    THRU   SIDE                              "
      "         SWING   LIFT  KNIFE  BUTTER            :");
  ReportLine(
      p, 1,
      "    : FROM TO '/100' TOTAL SEG   ELLS   ELLS   TEES   TEES   RED    INCR    GATE   GLOBE "
      "  BALL  CHECK  CHECK   GATE   FLY   PLUG  DIAPH:");
  // Report 3 gets 137 characters, so the width ends the line; report 4 gets 136 and
  // ReportFinishLine ends it. Both take one line.
  ReportLine(p, 1, "    " + Repeat('-', 132) + (pump ? " " : ""));
}

void InputCheckHead(Program& p) {
  // Not const here, because the list loops below add to lineCount. PrintSegmentReport sets the
  // counter before it calls SheetHeader, so the additions for the first sheet stay in it.
  ReportState& r = p.reports;
  ReportLine(
      p, 25,
      "R E P O R T   NO.  5  -  C O N F I R M A T I O N   R E P O R T  -  I N P U T  -  SHEET" +
          FormatPicture(r.sheetNo, "##"));
  ReportLine(p, 23, Repeat('#', 93));
  PrintDateAndProject(p, 65, "PUMP NO.  ");
  ReportLine(p, 1, DittoNote());
  ReportLine(p, 1, PlusLine());
  ReportLine(
      p, 6,
      "PIPING COMPONENTS AND FLOW DIRECTIONS ARE SHOWN SEQUENTIALLY UNDER  - SEGMENT DESCRIPTION "
      "INPUT. THEY ARE SEPARATED BY A /.");
  ReportLine(
      p, 10,
      "THE CODE FOR DECIPHERING COMPONENTS IS FOUND IN THE USER'S MANUAL AS A LAMINATED CARD "
      "TITLED - COMPONENT KEY INDEX.");
  ReportLine(
      p, 10,
      "DIRECTION OF FLOW IS INDICATED BY LOWER CASE LETTERS:  e = EAST, w = WEST, n = NORTH, s = "
      "SOUTH, u = UP and d = DOWN");
  ReportLine(
      p, 1,
      "   THE NUMBERS SHOWN BETWEEN THE COMPONENTS INDICATE THE NUMBER OF FEET OF PIPE BETWEEN "
      "THE COMPONENTS AT THAT POINT IN THIS SEGMENT.");
  ReportLine(p, 1, PlusLine());

  // The pipe specifications of the model, with their short names.
  for (int i = 1; i <= kSpecListSize && r.specList[i] != 0; ++i) {
    const int spec = r.specList[i];
    // A number outside the reference table is still printed, with an empty name, and never used as
    // an index.
    const std::string name = spec >= 1 && spec < static_cast<int>(p.ref.specList.size())
                                 ? p.ref.specList[spec].shortName
                                 : std::string();
    // Number and name go out in one call, so an entry that does not fit the rest of the line moves
    // to the next one whole.
    ReportText(p, FormatPicture(spec, "MAT'L SPEC ##") + " = " + name);
    r.lineCount += i / 5;
  }
  // With an empty list the position is still at column 1 and this prints an empty line;
  // ReportFinishLine would print none and shorten the head.
  ReportLineEnd(p);

  // The stocks and liquids of the model.
  ReportText(p, "STOCK/LIQUID  = ");
  for (int i = 1; i <= kStockListSize && !r.stockList[i].empty(); ++i) {
    r.lineCount += i / 5;
    ReportText(p, r.stockList[i] + "  ");
  }
  r.lineCount += 1;
  // Unlike the list above, this row always has its label. If the last entry filled the line
  // exactly, the width has already ended it and no empty line follows.
  ReportFinishLine(p);
  ReportLine(p, 1, PlusLine());
  static const char* const kHeads[] = {
      ":<-Nodes-><---------------- TECHNICAL INPUT ------------------>:<-GEOMETRY INPUT->:<-----"
      "--------- SEGMENT DESCRIPTION INPUT ---------->:",
      ":                                                VAPOR  SUCT OR: SUCT OR    1ST   :     : "
      "   :                                          :",
      ":           NOM     FLOW   TEMP   SPEC  VIS/CONS PRESS EOB PRES: EOB LIQ    NODE  :SPEC :"
      "STK :                                          :",
      ": FROM TO  SIZE      GPM  DEG F   GRAV  CPS/ %    PSIA   PSIG  : LEV ELEV   ELEV  : NO. : "
      "NO.: FEET OF PIPE, COMPONENTS AND DIRECTIONS  :",
      "---------------------------------------------------------------:------------------:-----:-"
      "---:------------------------------------------:",
  };
  for (const char* head : kHeads) ReportLine(p, 1, head);
}

}  // namespace

void SheetHeader(Program& p, int report) {
  // Tested before the sheet number is raised, so a report without a head here, such as report 1,
  // leaves the numbering alone.
  if (report < 2 || report > 5) return;
  // The print runs set the number back to 0 when they finish, so the next report starts again at
  // sheet 1.
  p.reports.sheetNo += 1;
  PrintSheetStart(p);
  switch (report) {
    case 2:
      SegmentSummaryHead(p);
      break;
    case 3:
    case 4:
      ComponentLossHead(p, report);
      break;
    default:
      InputCheckHead(p);
      break;
  }
}
