// The water table lookup: the nine-step search, exact rows, straight lines between rows, and
// the last row examined that gives a stock its carrier viscosity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../support/workspace.h"
#include "refdata/fluids.h"
#include "refdata/loaders.h"

namespace {

// Rows 1 to 333 at 32, 33, ... F with properties that are easy to check.
RefTables SyntheticTable() {
  RefTables ref;
  for (int i = 1; i <= 333; ++i) {
    ref.waterTable[i] = {static_cast<float>(31 + i), static_cast<float>(i),
                         static_cast<float>(2 * i), static_cast<float>(1000 - i)};
  }
  return ref;
}

TEST(LookUpWater, ExactRowsAndHalfwayValues) {
  const RefTables ref = SyntheticTable();
  struct Case {
    double t;
    double sg;   // the specific gravity column is the row number
    int lastLo;  // the last row examined is one of the two rows around t
    int lastHi;
  };
  const Case cases[] = {
      {32, 1, 1, 1},          // the first row
      {100, 69, 69, 69},      // a row in the middle
      {166, 135, 135, 135},   // the first row the search looks at
      {364, 333, 332, 333},   // the last row is reached along the line from row 332
      {100.5, 69.5, 69, 70},  // halfway between two rows: their mean
      {32.25, 1.25, 1, 2},    // a quarter of the way
      {363.5, 332.5, 332, 333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const WaterProperties w = LookUpWater(ref, c.t);
    EXPECT_NEAR(w.specificGravity, c.sg, 1e-9);
    EXPECT_NEAR(w.vaporPressurePsia, 2 * c.sg, 1e-9);
    EXPECT_NEAR(w.viscosity, 1000 - c.sg, 1e-9);
    EXPECT_GE(w.lastRow, c.lastLo);
    EXPECT_LE(w.lastRow, c.lastHi);
  }
}

TEST(LookUpWater, EveryRowOfTheSuppliedTableIsFoundAndMidpointsAreMeans) {
  auto p = std::make_unique<Program>();
  p->config.dataPath = kSourceDataDir;
  LoadWaterTable(*p);
  const auto& rows = p->ref.waterTable;
  for (int i = 1; i <= 333; ++i) {
    SCOPED_TRACE(i);
    const WaterProperties w = LookUpWater(p->ref, rows[i].temperatureF);
    EXPECT_FLOAT_EQ(static_cast<float>(w.specificGravity), rows[i].specificGravity);
    EXPECT_FLOAT_EQ(static_cast<float>(w.vaporPressurePsia), rows[i].vaporPressurePsia);
    EXPECT_FLOAT_EQ(static_cast<float>(w.viscosity), rows[i].viscosity);
    if (i == 333) continue;
    const double mid = (static_cast<double>(rows[i].temperatureF) + rows[i + 1].temperatureF) / 2;
    if (static_cast<float>(mid) != mid) continue;  // a midpoint a single cannot hold
    const WaterProperties m = LookUpWater(p->ref, mid);
    EXPECT_NEAR(m.viscosity, (static_cast<double>(rows[i].viscosity) + rows[i + 1].viscosity) / 2,
                1e-6);
    EXPECT_TRUE(m.lastRow == i || m.lastRow == i + 1) << m.lastRow;
  }
}

TEST(LookUpWater, RowsOfOneTemperatureGiveNoInfinity) {
  RefTables ref = SyntheticTable();
  ref.waterTable[70].temperatureF = ref.waterTable[69].temperatureF;
  const WaterProperties w = LookUpWater(ref, 100.0001);
  EXPECT_TRUE(std::isfinite(w.specificGravity));
  EXPECT_TRUE(std::isfinite(w.viscosity));
}

}  // namespace
