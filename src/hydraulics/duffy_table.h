// The paper-stock (Duffy) coefficient table of the TAPPI friction method: the layout of one
// entry, the order of its ten coefficients and the numbering of the standard and user-defined
// stocks. Read by the stock friction, the stock selection and the stock coefficient report page.
#pragma once
#include <array>
#include <string>

#include "base/held_array.h"

// Index of each coefficient in DuffyEntry::coefficients, in the order the files hold them.
namespace Duffy {
constexpr int kF2 = 0;      // pipe factor
constexpr int kF3 = 1;      // drying factor
constexpr int kF4 = 2;      // beating factor
constexpr int kF5 = 3;      // safety factor
constexpr int kKPrime = 4;  // K': Vmax = K' x C^SIGMA
constexpr int kSigma = 5;
constexpr int kK = 6;  // K of h100 = F K V^ALPHA C^BETA D^GAMMA
constexpr int kAlpha = 7;
constexpr int kBeta = 8;
constexpr int kGamma = 9;
constexpr int kCoefficientCount = 10;

constexpr int kStandardStocks = 14;  // entries 1 to 14 from "Duffy.DAT"
constexpr int kFirstUserEntry = 15;  // user-defined entries from "USRDUFFY.DAT" start here
constexpr int kLastNewEntry = 27;    // at most 13 user-defined stocks can be added (15 to 27)
constexpr int kMaxEntries = 31;      // entries 1 to 31; entry 0 holds nothing
}  // namespace Duffy

struct DuffyEntry {
  std::string listName;   // shown in the selection lists
  std::string fluidName;  // becomes the segment's fluid name; the list name for user stocks
  std::array<float, Duffy::kCoefficientCount>
      coefficients{};  // F2 F3 F4 F5 K' SIGMA K ALPHA BETA GAMMA
};

struct DuffyTable {
  // 1 to 31, entry 0 empty; held on the heap once loaded (a model of no paper stock, and every
  // copy of its table, carries no room for them).
  HeldArray<DuffyEntry, Duffy::kMaxEntries + 1> entries;
  bool loaded = false;
  int lastUserEntry = 0;  // number of the last user-defined entry (14 when there is none)
  int lastChosen = 0;     // stock number last chosen: the default answer of the stock prompt
};
