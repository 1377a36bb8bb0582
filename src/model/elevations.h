// Elevations: joined as sixteenths of an inch, split into feet, inches and sixteenths, and the
// liquid-level entries of the suction source and the branch ends.
#pragma once
#include <cstdint>
#include <string>

#include "base/elevation.h"  // SplitElevation, ElevationFeet
#include "program.h"


// feet x 192 + inches x 16 + sixteenths, rounded to the nearest whole number (halves to
// even). A value outside the 32-bit range raises TrapError 6 (overflow).
int32_t JoinElevation(double feet, double inches, double sixteenths);
// Asks one level (a title containing "EOB") or a maximum and a minimum; leaves them in
// p.model.levelResults[1] and [2]. feet, inches and sixteenths receive the split form of the
// last level typed.
void EnterLevelElevation(Program& p, const std::string& title, int& feet, int& inches,
                         int& sixteenths);
// The end-of-branch liquid level into p.model.branch.endLevel, asked again while it is below
// the elevation of the branch end node (the current segment's nodeElevation).
void EnterEndLevel(Program& p);
// "LIQUID LEVEL ELEVATION cannot be" / "less than Branch End Elevation." with its tone and pause.
void SayLevelBelowBranchEnd(Program& p);
