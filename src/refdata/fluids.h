// Fluids: choosing the fluid of a point, entering the point data on the data panel, and the
// water properties by temperature.
#pragma once
#include "program.h"

struct WaterProperties {
  double specificGravity = 0;
  double vaporPressurePsia = 0;
  double viscosity = 0;
  int lastRow = 0;  // the last row the search examined
};

WaterProperties LookUpWater(const RefTables& ref, double temperatureF);
void SelectFluid(Program& p);
void EnterPointData(Program& p);
