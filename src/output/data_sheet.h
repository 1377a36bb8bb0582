// The pump data sheet, the first page of the report document: what pump is needed, in one
// look. Its content is plain data gathered from the analysis results and the model; the page is
// a figure, so that it is drawn by the same renderer as the chart and the drawing.
#pragma once
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "output/units.h"

struct Program;

struct SheetFluid {
  std::string name;
  double temperatureF = 0;
  double specificGravity = 0;
  bool stock = false;
  double viscosityCp = 0;     // liquids
  double consistencyPct = 0;  // paper stock
};

// One head of the sizing branch, ft of pump fluid, with its name as the results screen gives it.
struct SheetHead {
  std::string name;
  double feet = 0;
};

struct SheetWarning {
  std::string level;  // "critical", "warning", "caution", "note"
  std::string message;
};

// The operating point on the pump's own curve, when the pump has a stored curve.
struct SheetOperatingPoint {
  bool present = false;
  std::string message;  // when the curves do not meet: why
  double flowGpm = 0, headFt = 0, efficiencyPct = 0, brakeHp = 0;
  double npshRequiredFt = 0, npshMarginFt = 0;
  bool npshMarginMet = false;
};

struct DataSheet {
  std::string projectNo, projectName, pumpNo, user, date, pumpingFrom, pumpingTo;
  std::vector<SheetFluid> fluids;
  double designFlowGpm = 0;
  std::vector<SheetHead> heads;  // the parts of the total head, in the results screen's order
  double totalHeadFt = 0;
  double npshAvailableFt = 0;
  double dischargePsig = 0;
  double maxInletPsig = 0;
  double hydraulicHp = 0;
  int sizingBranch = 0;
  SheetOperatingPoint operating;
  std::vector<SheetWarning> warnings;  // critical ones first
};

// The data sheet of the pump in use, from its analysis results and model.
DataSheet CollectDataSheet(Program& p);
// The data sheet as a page of `width` x `height` figure units, in the units asked for. Critical
// warnings are drawn in the colour of a failed check.
Figure DataSheetFigure(const DataSheet& sheet, UnitSystem units, double width = 720,
                       double height = 540);
// A number with two decimals, as the sheet prints its figures ("-3.10", "1250.00").
std::string SheetNumber(double value, int decimals = 2);
