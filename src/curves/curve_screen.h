// The SYSTEM CURVE screen, F5 on the building screen of a complete model: the chart of the
// system curves, the pump curve, the design point and the operating point in the half-block
// graphics of the title picture with its tick labels in text cells, and a panel of the figures;
// P opens the form of the pump curve's points; Esc or Enter puts the building screen back
// exactly as it was.
#pragma once
#include "curves/curve_study.h"
#include "program.h"

// Rows of the screen.
inline constexpr int kCurveTitleRow = 1;
inline constexpr int kCurvePanelFirstRow = 17;
inline constexpr int kCurveMessageRow = 23;
inline constexpr int kCurveKeyRow = 25;

// F5: the screen, with its key loop.
void ShowSystemCurveScreen(Program& p);

// Draws the whole screen for a study.
void DrawSystemCurveScreen(Program& p, const CurveStudy& study);

// The form of the pump curve: 12 rows of flow, head, efficiency and NPSH required, each typed
// through the field editor; a blank flow ends the curve there. A curve its checks refuse is
// named in the prompt row and edited again. Returns true when the engineer saved the curve
// (then `curve` holds it; no points: the curve is removed), false when he kept the old one.
bool EditPumpCurve(Program& p, PumpCurve& curve);
