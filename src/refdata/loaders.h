// Loading the reference data files of the data directory into the shared tables.
#pragma once
#include "program.h"

// The entry appended to the specification list while fewer than 15 specifications are listed.
inline constexpr const char* kUserDefinedSpecName = "User Defined";

void LoadFittingTable(Program& p);  // NEWKFACT.DAT
void LoadWaterTable(Program& p);    // WATER.DAT
void LoadLiquidMenu(Program& p);    // Liquid.Dat
void LoadStockTable(Program& p);    // REGLSTOK.DAT
void LoadSpecList(Program& p);      // SNAMES.DAT, "User Defined" appended below 15 entries
