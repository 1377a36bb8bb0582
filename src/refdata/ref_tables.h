// The reference tables read from the data files and shared by every module, and the pipe
// specification in force.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "base/held_array.h"

struct FittingEntry {
  std::string name;  // padded with blanks to 21 characters
  float k1 = 0;      // Reynolds-number term of the loss coefficient
  float kInf = 0;    // fully turbulent term
};

struct WaterRow {
  float temperatureF = 0;
  float specificGravity = 0;
  float vaporPressurePsia = 0;
  float viscosity = 0;  // cP
};

struct StockEntry {
  std::string name;
  std::string factorText;  // as typed for entry 10
  float factor = 0;
};

struct SpecListEntry {
  std::string name;
  std::string shortName;
};

struct RefTables {
  std::array<FittingEntry, 22> fittingTable{};  // entries 1 to 21
  // The tables below are held on the heap from their first entry written (HeldArray): the
  // analysis' own program state, which reads none of them, carries no room for them.
  HeldArray<WaterRow, 334> waterTable;        // rows 1 to 333, row 0 zero
  HeldArray<std::string, 61> liquidMenu;      // entries 1 to 6 used
  bool liquidMenuLoaded = false;
  HeldArray<StockEntry, 11> stockTable;  // entries 1 to 10
  bool stockTableLoaded = false;
  HeldArray<SpecListEntry, 61> specList;  // entries 1 to 60
  int specCount = 0;                         // entries in specList, "User Defined" included
  int userDefinedEntry = 0;                  // entry number of "User Defined", 0 when not listed
};

struct SizeEntry {
  std::string nominalSize;   // as typed
  float insideDiameter = 0;  // in
};

struct PipeSpec {
  int currentSpec = 0;           // 0: LoadSpec takes the segment's specNo
  float roughness = 0;           // ft
  std::vector<SizeEntry> sizes;  // entries 1 to N held as 0 to N-1
  int sizeFound = 0;             // -1 when the last FindSize found the size
};
