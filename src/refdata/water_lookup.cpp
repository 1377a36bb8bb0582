#include <cmath>

#include "refdata/fluids.h"

namespace {
constexpr int kLastWaterRow = 333;
constexpr int kSearchSteps = 9;
}  // namespace

WaterProperties LookUpWater(const RefTables& ref, double temperatureF) {
  const auto& table = ref.waterTable;
  // The rows are compared in the single precision they are stored in, so that a temperature
  // typed as a table value is an exact hit.
  const float t = static_cast<float>(temperatureF);
  int hi = kLastWaterRow;
  int lo = 0;
  int mid = 0;
  bool exact = false;
  for (int step = 0; step < kSearchSteps; ++step) {
    mid = (hi + lo) / 2;
    const float rowT = table[mid].temperatureF;
    if (rowT == t) {
      exact = true;
      break;
    }
    if (rowT > t) {
      hi = mid;
    } else {
      lo = mid;
    }
  }

  WaterProperties w;
  w.lastRow = mid;
  if (exact) {
    w.specificGravity = table[mid].specificGravity;
    w.vaporPressurePsia = table[mid].vaporPressurePsia;
    w.viscosity = table[mid].viscosity;
    return w;
  }
  const WaterRow& a = table[lo];
  const WaterRow& b = table[hi];
  const double span = static_cast<double>(b.temperatureF) - a.temperatureF;
  // Two rows of one temperature give no line between them: the lower row stands.
  const double along = span != 0 ? (static_cast<double>(t) - a.temperatureF) / span : 0.0;
  auto line = [&](float ya, float yb) {
    double y = ya - along * (static_cast<double>(ya) - yb);
    return std::isfinite(y) ? y : 0.0;
  };
  w.specificGravity = line(a.specificGravity, b.specificGravity);
  w.vaporPressurePsia = line(a.vaporPressurePsia, b.vaporPressurePsia);
  w.viscosity = line(a.viscosity, b.viscosity);
  return w;
}
