/*
 * Shows the study of a model's curves as a chart with a panel of figures, and lets the pump curve
 * be typed in a form over it. ShowSystemCurveScreen saves the building screen, computes the study
 * once, then redraws and waits for a key until Esc or Enter. A saved form goes to the pump file
 * and into the study, after which just the operating point is found again, as the system curves do
 * not depend on the pump. Form entries stay texts until the whole curve is checked.
 */
#include "curves/curve_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/numbers.h"
#include "drawing/figure_canvas.h"
#include "model/editor.h"
#include "projects/pump_files.h"
#include "projects/questions.h"
#include "screen/screen_services.h"

namespace {

// The form of the pump curve: the window's rows and the columns of its fields.
constexpr int kFormTop = 2, kFormBottom = 24, kFormWidth = 66;
// With 12 points the rows run from 7 to 18, which keeps the message and question rows clear of the
// fields.
constexpr int kFormHeadingRow = 5, kFormFirstRow = 7;
constexpr int kFormMessageRow = 20, kFormQuestionRow = 21;
struct FormColumn {
  int column;
  int length;
};
// Drawing, editing and clearing all take their positions from these, so a field moved here moves
// in each of them; the heading text in DrawForm has its own spacing and must be moved by hand.
constexpr FormColumn kFlowField{20, 7}, kHeadField{31, 6}, kEfficiencyField{41, 5},
    kNpshField{50, 5};

std::string Picture(double value, const char* picture) {
  return FormatPicture(value, picture);
}

void Line(Program& p, int row, int col, int fg, const std::string& text) {
  SetColour(p, fg, Colour::kBlack);
  PrintAt(p, row, col, text);
}

// The panel of the figures, rows 17 to 23.
void DrawPanel(Program& p, const CurveStudy& study) {
  const SystemCurves& s = study.system;
  int col = 2;
  auto legend = [&](FigureRole role, const std::string& text) {
    Line(p, kCurvePanelFirstRow, col, RoleScreenColour(role), text);
    // Each entry starts two columns after the one before: the first is 43 characters long, so PUMP
    // starts at 2 + 43 + 2 = 47. The last one ends at column 73, so there is little room for
    // longer texts.
    col += static_cast<int>(text.size()) + 2;
  };
  legend(FigureRole::SystemCurve, "SYSTEM: VALVES AT DESIGN ---, WIDE OPEN - -");
  legend(FigureRole::PumpCurve, "PUMP");
  legend(FigureRole::Highlight, "+ DESIGN");
  legend(FigureRole::OperatingPoint, "o OPERATING");

  const int label = Colour::kGrey, value = Colour::kWhite;
  Line(p, 18, 2, label, "Design point   :");
  Line(p, 18, 18, value, Picture(s.designFlowGpm, "#######.#") + " gpm" +
                             Picture(s.designHeadFt, "#######.##") + " ft");
  Line(p, 18, 50, label, "Zero flow head:");
  Line(p, 18, 65, value, Picture(s.zeroFlowHeadFt, "#######.##") + " ft");

  // There is one message row, so the most pressing text wins: a pump file that was refused, then
  // no pump curve, then curves that do not meet. A failed analysis point is named only when none
  // of these applies.
  std::string message;
  if (!study.pumpProblem.empty()) {
    message = study.pumpProblem;
  } else if (!study.pump) {
    message = "No pump curve: press P to type the points of the vendor's curve";
  } else if (study.operating && study.operating->verdict != MeetVerdict::kMet) {
    message = MeetMessage(study.operating->verdict);
  }
  if (message.empty() && !s.failedPercents.empty())
    message = "The analysis could not be made at " + NumberText(s.failedPercents.front()) +
              " % of the design flow; the point is left out";
  // The figures of the operating point have a meaning only when the curves meet; otherwise rows 19
  // to 21 stay empty and the message gives the reason.
  if (study.operating && study.operating->verdict == MeetVerdict::kMet) {
    const OperatingPoint& op = *study.operating;
    Line(p, 19, 2, label, "Operating point:");
    Line(p, 19, 18, value, Picture(op.flowGpm, "#######.#") + " gpm" +
                               Picture(op.headFt, "#######.##") + " ft");
    Line(p, 19, 50, value, Picture(op.percentOfDesign, "####.#") + " % of design flow");
    Line(p, 20, 2, label, "Efficiency     :");
    Line(p, 20, 18, value, op.efficiencyPct ? Picture(*op.efficiencyPct, "#######.#") + " %"
                                            : "  not given");
    Line(p, 20, 33, label, "Hydraulic hp");
    Line(p, 20, 45, value, Picture(op.hydraulicHorsepower, "#####.##"));
    Line(p, 20, 55, label, "Brake hp");
    Line(p, 20, 63, value, op.brakeHorsepower ? Picture(*op.brakeHorsepower, "#####.##")
                                              : "   -");
    Line(p, 21, 2, label, "NPSH required  :");
    Line(p, 21, 18, value, op.npshRequiredFt ? Picture(*op.npshRequiredFt, "#######.##") + " ft"
                                             : "  not given");
    Line(p, 21, 33, label, "available");
    Line(p, 21, 42, value, Picture(op.npshAvailableFt, "#####.##") + " ft");
    // The margin is an optional yes or no: the first test asks whether it is known, the starred
    // ones what it is. An unknown margin prints nothing, so that it is not taken for one that is
    // not met.
    if (op.npshMarginMet)
      Line(p, 21, 55, *op.npshMarginMet ? Colour::kLightGreen : Colour::kLightRed,
           *op.npshMarginMet ? "NPSH margin met" : "NPSH margin NOT met");
  }
  // The shut-off head belongs to the pump curve alone, so it is shown even when there is no
  // operating point.
  if (study.pump) {
    const std::optional<double> shutOff = ShutOffHead(*study.pump);
    Line(p, 22, 2, label, "Shut-off head  :");
    Line(p, 22, 18, value, shutOff ? Picture(*shutOff, "#######.##") + " ft" : "  not given");
  }
  // Cut to 78 characters, the message ends at column 79 at the latest and cannot run over the edge
  // of the screen.
  if (!message.empty()) Line(p, kCurveMessageRow, 2, Colour::kYellow, message.substr(0, 78));
}

void DrawKeyLine(Program& p) {
  SetColour(p, Colour::kBlack, Colour::kGrey);
  // The whole row is painted first to give an unbroken bar; the texts then go over it in the same
  // colours.
  PrintAt(p, kCurveKeyRow, 1, std::string(80, ' '));
  PrintAt(p, kCurveKeyRow, 2, "P - Pump curve points");
  PrintAt(p, kCurveKeyRow, 52, "Esc or Enter - Back to model");
  ShowSoundLabel(p);
}

void ShowFormMessage(Program& p, const std::string& text) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  // The old text is cleared before the new one is centred, or the ends of a longer message would
  // remain. The message then stays until EditNumber accepts a field.
  ClearQuestionRow(p, kFormMessageRow);
  ShowCentred(p, text, "", kFormMessageRow);
  Tone(p, "O3T150A");
}

std::string ValueText(const std::optional<double>& v) {
  return v ? NumberText(*v) : std::string();
}

// The typed points of the form, as texts.
struct FormRow {
  // Kept as typed, so a refused curve comes back in the form with the same digits, and an empty
  // text can stand for a value not given.
  std::string flow, head, efficiency, npsh;
};

// One field of a form row; a number is asked for again until it is one (or blank where blank
// is allowed). Returns the text as it stands.
std::string EditNumber(Program& p, int row, const FormColumn& f, const std::string& current,
                       int point, const char* what, bool blankAllowed) {
  std::string value = current;
  for (;;) {
    FieldInput(p, Colour::kWhite, Colour::kBlue, row, f.column, f.length, value);
    // An empty fieldResult stands for the value already in the field. A text of spaces alone
    // counts as blank, and is returned as an empty string.
    std::string text = p.screen.fieldResult.empty() ? value : p.screen.fieldResult;
    double number = 0;
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    // The number itself is not used here, only whether the text can be read as one; CurveOfRows
    // converts the text again later.
    if ((blank && blankAllowed) || (!blank && CurveNumber(text, number))) {
      if (blank) text.clear();
      ShowField(p, Colour::kWhite, Colour::kRed, row, f.column, f.length, text);
      ClearQuestionRow(p, kFormMessageRow);
      return text;
    }
    ShowFormMessage(p, "Point " + std::to_string(point) + ": the " + what + " must be a number");
    // The refused text is offered again, so it can be corrected without typing it all anew.
    value = text;
  }
}

PumpCurve CurveOfRows(const std::vector<FormRow>& rows) {
  PumpCurve c;
  for (const FormRow& r : rows) {
    PumpCurvePoint pt;
    CurveNumber(r.flow, pt.flowGpm);
    CurveNumber(r.head, pt.headFt);
    double v = 0;
    // Efficiency and NPSH are set only when their text reads as a number. Otherwise they stay
    // absent, which the panel shows as "not given" and not as zero.
    if (CurveNumber(r.efficiency, v)) pt.efficiencyPct = v;
    if (CurveNumber(r.npsh, v)) pt.npshRequiredFt = v;
    c.points.push_back(pt);
  }
  return c;
}

void DrawForm(Program& p, const std::vector<FormRow>& rows) {
  ScreenState& s = p.screen;
  // The frame takes its titles from slots 0 and 9 of the shared screen state. They are borrowed
  // for this one call and put back at once, as other screens use the same slots.
  const std::string title0 = s.screenTitles[0], title9 = s.screenTitles[9];
  s.screenTitles[0] = "P U M P   C U R V E";
  s.screenTitles[9] = "Blank flow ends the curve";
  DrawFrame(p, 0, 9, kFormTop, kFormBottom, kFormWidth);
  s.screenTitles[0] = title0;
  s.screenTitles[9] = title9;
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, kFormHeadingRow, 12, "Point   Flow gpm    Head ft    Eff. %   NPSHr ft");
  for (int i = 0; i < kMaxCurvePoints; ++i) {
    const int row = kFormFirstRow + i;
    PrintAt(p, row, 13, FormatPicture(i + 1, "##"));
    const FormRow r = i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : FormRow{};
    ShowField(p, Colour::kWhite, Colour::kRed, row, kFlowField.column, kFlowField.length, r.flow);
    ShowField(p, Colour::kWhite, Colour::kRed, row, kHeadField.column, kHeadField.length, r.head);
    ShowField(p, Colour::kWhite, Colour::kRed, row, kEfficiencyField.column,
              kEfficiencyField.length, r.efficiency);
    ShowField(p, Colour::kWhite, Colour::kRed, row, kNpshField.column, kNpshField.length, r.npsh);
  }
}

}  // namespace

bool EditPumpCurve(Program& p, PumpCurve& curve) {
  std::vector<FormRow> rows;
  for (const PumpCurvePoint& pt : curve.points)
    rows.push_back({NumberText(pt.flowGpm), NumberText(pt.headFt), ValueText(pt.efficiencyPct),
                    ValueText(pt.npshRequiredFt)});
  DrawForm(p, rows);
  for (;;) {
    // Every pass collects the rows afresh, so rows after a blank flow are dropped from the curve
    // as well as from the screen. A blank flow in the first row leaves no points, which leads to
    // the question about removing the curve.
    std::vector<FormRow> typed;
    for (int i = 0; i < kMaxCurvePoints; ++i) {
      const int row = kFormFirstRow + i;
      const int point = i + 1;
      FormRow r = i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : FormRow{};
      r.flow = EditNumber(p, row, kFlowField, r.flow, point, "flow", true);
      if (r.flow.empty()) {
        // The curve ends here: this row and those after it are cleared.
        for (int k = i; k < kMaxCurvePoints; ++k) {
          const int at = kFormFirstRow + k;
          for (const FormColumn& f : {kFlowField, kHeadField, kEfficiencyField, kNpshField})
            ShowField(p, Colour::kWhite, Colour::kRed, at, f.column, f.length, "");
        }
        break;
      }
      r.head = EditNumber(p, row, kHeadField, r.head, point, "head", false);
      r.efficiency = EditNumber(p, row, kEfficiencyField, r.efficiency, point, "efficiency", true);
      r.npsh = EditNumber(p, row, kNpshField, r.npsh, point, "NPSH", true);
      typed.push_back(r);
    }
    // The texts are taken over before the check, so that a refused curve starts the next pass with
    // what was just typed.
    rows = typed;
    const PumpCurve edited = CurveOfRows(rows);
    if (!edited.points.empty()) {
      const std::string refusal = PumpCurveRefusal(edited);
      if (!refusal.empty()) {
        ShowFormMessage(p, refusal);
        continue;  // edited again from the first point, the entries kept
      }
    }
    const char* question =
        edited.points.empty() ? "Remove the pump curve (Y/N)?" : "Save this pump curve (Y/N)?";
    const char answer = AskYesNo(p, question, kFormQuestionRow, 60, 2);
    ClearQuestionRow(p, kFormQuestionRow);
    if (answer == 'N') return false;
    // `curve` is changed nowhere else, so after an N the caller still holds its old points.
    curve = edited;
    return true;
  }
}

void DrawSystemCurveScreen(Program& p, const CurveStudy& study) {
  ClearScreen(p, Colour::kGrey, Colour::kBlack);
  HideCursor(p);
  SetColour(p, Colour::kWhite, Colour::kBlack);
  ShowCentred(p, "S Y S T E M   C U R V E", "", kCurveTitleRow);
  // These point into `study` and are null when it has no such part, which is how BuildCurveChart
  // knows to leave it out.
  const PumpCurve* pump = study.pump ? &*study.pump : nullptr;
  const OperatingPoint* op = study.operating ? &*study.operating : nullptr;
  ShowFigureOnScreen(BuildCurveChart(study.system, pump, op, ScreenChartLayout()), Screen(p),
                     kChartFirstRow, kChartLastRow, 0);
  DrawPanel(p, study);
  DrawKeyLine(p);
}

void ShowSystemCurveScreen(Program& p) {
  // Like F9: the branch on the screen must show its end.
  if (!LastLineHoldsEnd(p)) {
    MustEndBranch(p);
    return;
  }
  // Both copies are taken before anything is drawn or computed, since the study and the form may
  // change the cells and the screen state alike.
  const TextScreen savedScreen = Screen(p);
  const ScreenState savedState = p.screen;
  auto back = [&] {
    Screen(p) = savedScreen;
    p.screen = savedState;
    // The key that closed the screen is not handled further.
    p.screen.lastKey = 0;
    p.screen.keyText.clear();
    p.screen.typedText.clear();
  };

  CurveStudy study = StudyModelCurves(p);
  if (study.system.error != 0) {
    ClearPromptArea(p, 0);
    SetColour(p, Colour::kYellow, Colour::kBlack);
    PrintAt(p, 20, 3, "The system curve cannot be computed (error " +
                          NumberText(study.system.error) + ")");
    PrintAt(p, 21, 3, "Press any key");
    Tone(p, "O3T150A");
    ReadKey(p);
    back();
    return;
  }
  for (;;) {
    // The full redraw on each turn also wipes the form away after editing and shows a changed
    // sound label.
    DrawSystemCurveScreen(p, study);
    const KeyPress k = p.console->WaitKey();
    if (k.ch == 27 || k.ch == 13) break;
    if (k.ch == 0 && k.scan == Scan::kF2) {
      // The setting is part of the configuration, not of the saved screen state, so it remains in
      // force after back().
      p.config.soundOn = p.config.soundOn ? 0 : -1;
      continue;
    }
    if (k.ch != 'P' && k.ch != 'p') continue;
    // The form works on a copy, so leaving it with N does not touch the study. Without a usable
    // pump curve it starts with empty rows.
    PumpCurve curve = study.pump.value_or(PumpCurve{});
    if (EditPumpCurve(p, curve)) {
      WritePumpCurveFile(CurveFileInUse(p), curve);
      // The saved curve has replaced the file that the problem was about, so the old message must
      // not hide the new result.
      study.pumpProblem.clear();
      // A curve without points becomes no pump at all, matching WritePumpCurveFile, which deletes
      // the file in that case.
      study.pump = curve.points.empty() ? std::nullopt : std::optional<PumpCurve>(curve);
      FindStudyOperatingPoint(study);
    }
  }
  back();
}
