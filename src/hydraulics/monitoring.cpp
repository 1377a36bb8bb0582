/*
 * Redraws the panel for the current segment: velocity, then friction, then lines chosen by fluid
 * class. FrictionFactor has to run before FrictionLoss, because it supplies the factor and also
 * sets the zone letter shown last. Drawing has lasting effects: velocity, Reynolds number and
 * gradient stay in p.hydraulics, and the segment's moodyZone is rewritten.
 */
#include "hydraulics/monitoring.h"

#include <string>

#include "base/numbers.h"
#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"
#include "screen/screen_services.h"

namespace {

// The warning text spells out 150 itself, so a change here needs one there too.
constexpr double kVelocityLimit = 150;           // FPS, the recommended maximum
constexpr double kSmallestFrictionShown = 0.01;  // ft per 100 ft; less shows as 0
constexpr int kLabelColumn = 44;

// The velocity warning in the left pane; it stays until another part clears that pane.
void ShowVelocityWarning(Program& p, double v) {
  ClearPromptArea(p, 0);
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 19, 5, FormatPicture(v, "Segment velocity is #####.## FPS"));
  PrintAt(p, 20, 6, "This exceeds TORVEX'S maximum");
  PrintAt(p, 21, 10, "recommended of 150 FPS");
}

void ShowMoodyZone(Program& p, char zone) {
  PrintAt(p, 22, kLabelColumn, "Moody Zone       =  ");
  switch (zone) {
    case 'L':
      PrintText(p, " Laminar      ");
      break;
    case 'T':
      PrintText(p, " Turbulent    ");
      break;
    case 'C':
      SetColour(p, Colour::kYellow + Colour::kBlink, Colour::kBlack);
      PrintText(p, "Critical     ");
      // Blinking is switched off again so that later text does not inherit it.
      SetColour(p, Colour::kYellow, Colour::kBlack);
      break;
    default:
      break;
  }
}

}  // namespace

void ShowMonitoring(Program& p) {
  SegmentRecord& seg = p.model.current;
  const double v = SegmentVelocity(seg.flowGpm, seg.insideDiameter);
  p.hydraulics.velocity = v;
  if (v > kVelocityLimit) ShowVelocityWarning(p, v);

  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 18, 51, "INSTANT MONITORING");
  // Only classes 4 and 5 write to this row, so a value left by an earlier stock segment must be
  // blanked.
  PrintAt(p, 19, kLabelColumn, std::string(32, ' '));
  for (int row = 20; row <= 22; ++row) PrintAt(p, row, 66, std::string(12, ' '));
  PrintAt(p, 20, kLabelColumn, FormatPicture(v, "Velocity         =  ####.## FPS"));

  const double f = FrictionFactor(p, seg);
  // A length of 100 ft makes the returned head equal to the gradient per 100 ft.
  double h = FrictionLoss(p, seg, seg.flowGpm, seg.insideDiameter, f, 100);
  // Only the displayed copy is zeroed; p.hydraulics.frictionGradient keeps the small value.
  if (h < kSmallestFrictionShown) h = 0;
  PrintAt(p, 21, kLabelColumn, FormatPicture(h, "Frict Hd         = #####.## '/100'"));

  switch (seg.fluidNo) {
    case 1:
    case 2:
    case 3:
    case 6:
      ShowMoodyZone(p, seg.moodyZone[0]);
      break;
    case 4:
      PrintAt(p, 22, kLabelColumn, "Stock - Brecht & Heller  ");
      PrintAt(p, 19, kLabelColumn, FormatPicture(seg.stockFactor, "Stock Factor     =    ##.#"));
      break;
    case 5: {
      PrintAt(p, 22, kLabelColumn, "Stock - TAPPI (TIS) 408-4");
      // FrictionLoss above has already loaded the Duffy table if this stock number needs it.
      // Number 0 selects the blank entry, whose zero coefficients give a Vmax of 0.
      const double vMax = RoundHundredths(MaximumStockVelocity(p, seg.duffyStockNo, seg.viscosity));
      PrintAt(p, 19, kLabelColumn, FormatPicture(vMax, "Vmax             =  ####.## FPS"));
      break;
    }
    default:
      break;
  }
}
