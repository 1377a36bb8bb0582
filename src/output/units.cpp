/*
 * Turns US customary values and result keys into SI by table. InUnits and UnitName find their row
 * by the number of the Quantity, while KeyInUnits looks for a unit at the end of the key in a list
 * of its own. Both tables draw on the same constants, so a value on a page and one under a key
 * agree.
 */
#include "output/units.h"

#include <cctype>

namespace {

// Exact by definition unless noted.
constexpr double kMetresPerFoot = 0.3048;                        // international foot
constexpr double kMillimetresPerInch = 25.4;                     // international inch
// Litres per minute times 60 over 1000: 100 gpm is about 22.71 cubic metres per hour.
constexpr double kCubicMetresPerHourPerGpm = 3.785411784 * 60 / 1000;  // US gallon 231 in^3
constexpr double kKilopascalsPerPsi = 6.894757293168;            // lbf/in^2, standard gravity
constexpr double kKilowattsPerHorsepower = 0.74569987158227;     // 550 ft lbf/s

struct Row {
  const char* usUnit;
  const char* siUnit;
  double factor;  // SI = US x factor (temperatures apart)
};

// The rows stand in the order of the enum Quantity, and the index is not checked, so a new
// quantity needs its row at the same place.
const Row& RowOf(Quantity q) {
  static const Row rows[] = {
      {"gpm", "m\u00b3/h", kCubicMetresPerHourPerGpm},
      {"ft", "m", kMetresPerFoot},
      {"ft", "m", kMetresPerFoot},
      {"in", "mm", kMillimetresPerInch},
      {"psi", "kPa", kKilopascalsPerPsi},
      {"hp", "kW", kKilowattsPerHorsepower},
      {"cP", "mPa\u00b7s", 1.0},
      {"ft/s", "m/s", kMetresPerFoot},
      {"\u00b0F", "\u00b0C", 1.0},
  };
  return rows[static_cast<int>(q)];
}

}  // namespace

// Only the exact lower-case words match; on false, paper keeps the value it had.
bool ParsePaper(const std::string& text, Paper& paper) {
  if (text == "letter") paper = Paper::kLetter;
  else if (text == "a4") paper = Paper::kA4;
  else return false;
  return true;
}

bool ParseUnits(const std::string& text, UnitSystem& units) {
  if (text == "us") units = UnitSystem::kUsCustomary;
  else if (text == "si") units = UnitSystem::kSi;
  else return false;
  return true;
}

std::string UnitName(Quantity q, UnitSystem units) {
  const Row& r = RowOf(q);
  return units == UnitSystem::kSi ? r.siUnit : r.usUnit;
}

UnitValue InUnits(Quantity q, double usValue, UnitSystem units) {
  if (units == UnitSystem::kUsCustomary) return {usValue, RowOf(q).usUnit};
  // Temperature needs an offset, so the factor in its row is not used: 68 degrees F gives 36 / 1.8
  // = 20 degrees C.
  if (q == Quantity::kTemperature) return {(usValue - 32) / 1.8, RowOf(q).siUnit};
  return {usValue * RowOf(q).factor, RowOf(q).siUnit};
}

KeyedUnit KeyInUnits(const std::string& key, UnitSystem units) {
  if (units == UnitSystem::kUsCustomary) return {key, 1};
  // Longest suffixes first; a ratio of two lengths keeps its value.
  static const struct {
    const char* us;
    const char* si;
    double factor;
  } kSuffixes[] = {
      {"FtPer100Ft", "MPer100M", 1.0},
      {"Horsepower", "PowerKw", kKilowattsPerHorsepower},
      {"Psig", "KpaGauge", kKilopascalsPerPsi},
      {"Psia", "KpaAbs", kKilopascalsPerPsi},
      {"Gpm", "M3h", kCubicMetresPerHourPerGpm},
      {"Fps", "Mps", kMetresPerFoot},
      {"Ft", "M", kMetresPerFoot},
      {"In", "Mm", kMillimetresPerInch},
      {"Cp", "MPas", 1.0},
  };
  // The first match wins. A key ending in FtPer100Ft keeps factor 1, whereas a plain Ft tried
  // earlier would match after the digit 0 and scale the ratio by 0.3048.
  for (const auto& s : kSuffixes) {
    const std::string us = s.us;
    // The key must be longer than the suffix, so that there is a character before it to look at; a
    // key that is just "Ft" stays as it is.
    if (key.size() <= us.size() || key.compare(key.size() - us.size(), us.size(), us) != 0)
      continue;
    // The unit is a word of its own in the key: it follows a lower-case letter or a digit.
    const char before = key[key.size() - us.size() - 1];
    if (!(std::islower(static_cast<unsigned char>(before)) ||
          std::isdigit(static_cast<unsigned char>(before))))
      continue;
    return {key.substr(0, key.size() - us.size()) + s.si, s.factor};
  }
  return {key, 1};
}
