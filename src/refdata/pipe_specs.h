// Pipe specifications: choosing one, loading it, and looking up nominal sizes; the
// specifications the engineer defines and stores beside the supplied ones.
#pragma once
#include <string>
#include <vector>

#include "program.h"

// The sizes the two-column size table shows: rows 7 to 21, above the confirmation on row 22.
constexpr int kMaxShownSizes = 28;

void SelectSpec(Program& p);
void LoadSpec(Program& p);
void FindSize(Program& p);

// The inside diameters a size of pipe can have, in inches: from 0.1 to below 200. A bore
// outside them gives velocities and heads without meaning.
inline constexpr double kMinBoreInches = 0.1;
inline constexpr double kMaxBoreInches = 200;
bool IsPipeBore(double insideDiameter);

// "DEMSPC" + the number without blanks + ".DAT" (DEMSPC12.DAT).
std::string SpecFileName(int specNo);

// A specification defined by the engineer.
struct UserSpec {
  std::string name;       // listed in the selection window
  std::string shortName;  // shown on the data panel
  double roughnessFt = 0;
  std::vector<SizeEntry> sizes;
};

// Stores a defined specification as number `specNo`: its file DEMSPCn.DAT in the data
// directory, and its names appended to SNAMES.DAT, so that it is listed and loaded by number in
// this and later runs.
void StoreUserSpec(Program& p, int specNo, const UserSpec& spec);
// The window in which the engineer defines a specification; returns false when nothing usable
// was entered.
bool EnterUserSpec(Program& p, UserSpec& spec);
