// Paper-stock friction: the Brecht and Heller power law (fluid class 4) and the TAPPI TIS 408-4
// correlation with its Duffy coefficients (fluid class 5), the loading and writing of the two
// coefficient files, and the maximum plug-flow velocity shown while building.
//
// Undefined inputs give finite results: no flow, no diameter or no consistency gives no
// Brecht and Heller friction; a TAPPI segment without velocity or diameter has no friction, one
// without consistency follows the water curve (its Vw is 0); a stock number outside the table
// uses an entry of zero coefficients.
#pragma once
#include <string>

#include "hydraulics/duffy_table.h"
#include "program.h"

// Brecht and Heller friction gradient, ft per 100 ft: 9.1508 K Q^0.364 C^1.893 / D^2.063, with
// K the stock factor, Q in gpm, C the consistency in percent and D in inches.
double BrechtHellerGradient(double stockFactor, double flowGpm, double consistency,
                            double diameterIn);

// The TAPPI temperature factor Ft = 1.528 - 0.00556 T, T in deg F.
double TappiTemperatureFactor(double temperatureF);
// Vmax = K' C^SIGMA of a stock entry, FPS (0 without consistency).
double PlugFlowVelocity(const DuffyEntry& stock, double consistency);
// Vw = 4.0 C^1.4, FPS: the velocity at which the stock curve meets the water curve.
double WaterCurveVelocity(double consistency);
// TAPPI friction gradient, ft per 100 ft. Between Vmax and Vw the loss stays at its value at
// Vmax; above Vw it follows the water curve 0.579 V^1.75 D^-1.25. Where the temperature
// factor is 0 or below (above about 274.8 F) the stock formula would give no loss or a
// negative one: the water curve at the segment's velocity stands in for it.
double TappiGradient(const DuffyEntry& stock, double flowGpm, double diameterIn, double consistency,
                     double temperatureF);

// The Duffy entry of a stock number; numbers outside 1 to 31 give an entry of zeros.
const DuffyEntry& DuffyEntryOf(const Program& p, int stockIndex);
// Vmax of Duffy stock `stockIndex` at `consistency` percent, FPS.
double MaximumStockVelocity(const Program& p, int stockIndex, double consistency);

// Reads DataPath + "Duffy.DAT" into entries 1 to 14 and DataPath + "USRDUFFY.DAT" into entries
// 15 on, replacing the whole table. A missing user file is created empty.
void LoadDuffyTables(Program& p);
// Rewrites DataPath + "USRDUFFY.DAT" with entries 15 to the last user-defined one.
void WriteUserDuffyFile(Program& p);
// The text of USRDUFFY.DAT for entries 15 to the last user-defined one: per entry its list
// name on one line and its ten coefficients one per line (.364 for 0.364).
std::string UserDuffyFileText(const DuffyTable& table);
