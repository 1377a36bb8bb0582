// Elevations: joined as sixteenths of an inch, split into feet, inches and sixteenths, and the
// liquid-level entries of the suction source and the branch ends.
#pragma once
#include <cstdint>
#include <string>

#include "program.h"

int32_t JoinElevation(double feet, double inches, double sixteenths);
// Sets p.model.splitFeet, splitInches, splitSixteenths and splitDecimalFeet.
void SplitElevation(Program& p, int32_t elevation);
void EnterLevelElevation(Program& p, const std::string& title, int& feet, int& inches,
                         int& sixteenths);
void EnterEndLevel(Program& p);
