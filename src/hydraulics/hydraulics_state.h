// Module state of the hydraulics engine: the last velocity, Reynolds number and friction
// gradient, and the paper-stock (Duffy) coefficient table.
#pragma once
#include "hydraulics/duffy_table.h"

struct HydraulicsState {
  double velocity = 0;          // FPS, of the segment last shown on the monitoring panel
  double reynolds = 0;          // from the last ReynoldsNumber
  double frictionGradient = 0;  // ft per 100 ft, from the last FrictionLoss
  DuffyTable duffy;
};
