// Checks the supplied reference data files in data/ against independently known figures and
// against the limits the program's screens and tables put on them. The files are read with a
// small field reader of their own here, so these checks do not depend on the program's loaders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDataDir = TORVEX_SOURCE_DIR "/data/";

// Splits a text data file into fields: fields end at a comma or a line end, leading blanks
// are skipped, and a field that begins with a double quote runs to the next double quote.
std::vector<std::string> ReadFields(const std::string& name) {
  std::ifstream in(kDataDir + name, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << kDataDir + name;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::string field;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      field = text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? text.size() : close + 1;
      while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
        field += text[i++];
      }
      while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
    }
    ++i;  // the comma or line end
    fields.push_back(field);
  }
  return fields;
}

// A whole-field number; fails the test when the field is not one.
double Number(const std::string& field) {
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  EXPECT_TRUE(!field.empty() && end && *end == '\0') << "not a number: '" << field << "'";
  return value;
}

struct WaterRow {
  double temperature, specificGravity, vaporPressure, viscosity;
};

std::vector<WaterRow> ReadWaterTable() {
  const auto fields = ReadFields("WATER.DAT");
  EXPECT_EQ(fields.size() % 4, 0u);
  std::vector<WaterRow> rows;
  for (std::size_t i = 0; i + 3 < fields.size(); i += 4) {
    rows.push_back(
        {Number(fields[i]), Number(fields[i + 1]), Number(fields[i + 2]), Number(fields[i + 3])});
  }
  return rows;
}

// Straight-line interpolation between the rows around t, as the program looks the table up.
WaterRow Interpolate(const std::vector<WaterRow>& rows, double t) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].temperature >= t) {
      const WaterRow& a = rows[i - 1];
      const WaterRow& b = rows[i];
      const double w = (t - a.temperature) / (b.temperature - a.temperature);
      return {t, a.specificGravity + w * (b.specificGravity - a.specificGravity),
              a.vaporPressure + w * (b.vaporPressure - a.vaporPressure),
              a.viscosity + w * (b.viscosity - a.viscosity)};
    }
  }
  ADD_FAILURE() << "temperature " << t << " beyond the table";
  return {};
}

TEST(SuppliedWaterTable, HasTheRowsTheLookupExpects) {
  const auto rows = ReadWaterTable();
  ASSERT_EQ(rows.size(), 333u);
  EXPECT_EQ(rows.front().temperature, 32.0);
  EXPECT_EQ(rows.back().temperature, 705.4);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_GT(rows[i].temperature, rows[i - 1].temperature);
    // Saturated liquid water: lighter (above its density maximum at 39.2 F), more volatile
    // and thinner as it gets hotter; the rows above the critical point repeat the critical
    // values.
    if (rows[i - 1].temperature >= 40.0) {
      EXPECT_LE(rows[i].specificGravity, rows[i - 1].specificGravity);
    }
    EXPECT_GE(rows[i].vaporPressure, rows[i - 1].vaporPressure);
    EXPECT_LE(rows[i].viscosity, rows[i - 1].viscosity);
    EXPECT_GT(rows[i].specificGravity, 0.0);
    EXPECT_GT(rows[i].viscosity, 0.0);
  }
}

// Independent steam-table figures. Sources: ASME Steam Tables (specific volumes of saturated
// liquid 0.016035 ft3/lb at 60 F, 0.016715 at 212 F, 0.018638 at 400 F; vapour pressures
// 0.2563 and 247.3 psia); the normal boiling point 212 F at 14.696 psia (on today's
// temperature scale water boils 0.03 F lower, so 212 F is 14.709 psia: hence 0.02);
// viscosity 1.002 cP at 68 F and 0.2818 cP at 212 F (CRC Handbook); critical point
// 3200.1 psia, 322 kg/m3 (IAPWS).
TEST(SuppliedWaterTable, AgreesWithSteamTables) {
  const auto rows = ReadWaterTable();
  ASSERT_FALSE(rows.empty());
  enum Column { kSg, kVp, kVisc };
  struct Case {
    double temperature;
    Column column;
    double expected, tolerance;
  };
  const Case cases[] = {
      {60, kSg, 1.0000, 0.0002},  // the reference state of the specific gravity
      {212, kSg, 0.016035 / 0.016715, 0.0005},
      {400, kSg, 0.016035 / 0.018638, 0.0005},
      {60, kVp, 0.2563, 0.001},
      {212, kVp, 14.696, 0.02},
      {400, kVp, 247.3, 0.2},
      {68, kVisc, 1.002, 0.002},
      {212, kVisc, 0.2818, 0.002},
      {705.4, kVp, 3200.1, 0.5},  // above the critical point: the critical values
      {705.4, kSg, 322.0 / 999.0, 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.temperature) + " F, column " + std::to_string(c.column));
    const WaterRow row = Interpolate(rows, c.temperature);
    const double value = c.column == kSg   ? row.specificGravity
                         : c.column == kVp ? row.vaporPressure
                                           : row.viscosity;
    EXPECT_NEAR(value, c.expected, c.tolerance);
  }
}

TEST(SuppliedFittingTable, HoldsTheTwentyOneComponentsInKeyOrder) {
  const auto fields = ReadFields("NEWKFACT.DAT");
  ASSERT_EQ(fields.size(), 21u * 3);
  for (int i = 0; i < 21; ++i) {
    const std::string& name = fields[i * 3];
    SCOPED_TRACE("component " + std::to_string(i + 1) + " " + name);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 21u);  // the loader pads names to 21 and refuses longer ones
    EXPECT_GE(Number(fields[i * 3 + 1]), 0.0);
    EXPECT_GE(Number(fields[i * 3 + 2]), 0.0);
  }
  // The builder and the loader find the branch end in the listing by this name.
  EXPECT_EQ(fields[19 * 3].rfind("End", 0), 0u);
  // Elbows (key N) and gate valves (key G) carry real two-K coefficients.
  EXPECT_EQ(fields[9 * 3 + 1], "800");
  EXPECT_EQ(fields[5 * 3 + 2], "0.1");
}

TEST(SuppliedPipeSpecs, EveryListedSpecificationHasAFileThatFitsTheSizeDisplay) {
  const auto names = ReadFields("SNAMES.DAT");
  ASSERT_EQ(names.size() % 2, 0u);
  const std::size_t count = names.size() / 2;
  ASSERT_GE(count, 1u);
  EXPECT_LT(count, 15u);  // so the program offers its "User Defined" entry
  for (std::size_t n = 1; n <= count; ++n) {
    SCOPED_TRACE("specification " + std::to_string(n) + " " + names[(n - 1) * 2]);
    EXPECT_FALSE(names[(n - 1) * 2 + 1].empty());
    const auto fields = ReadFields("DEMSPC" + std::to_string(n) + ".DAT");
    ASSERT_GE(fields.size(), 4u);
    ASSERT_EQ(fields.size() % 2, 0u);
    const double roughness = Number(fields[1]);
    EXPECT_GT(roughness, 0.0);
    EXPECT_LT(roughness, 0.01);  // feet, not inches or millimetres
    const std::size_t sizes = (fields.size() - 2) / 2;
    // The two-column size display starts at row 7; its left column holds
    // INT((N + 1) / 2) + 1 sizes and must end by row 21.
    EXPECT_LE((sizes + 1) / 2 + 1 + 6, 21u);
    std::set<std::string> seen;
    double previous = 0;
    for (std::size_t s = 0; s < sizes; ++s) {
      const std::string& size = fields[2 + s * 2];
      const double inside = Number(fields[3 + s * 2]);
      EXPECT_FALSE(size.empty());
      EXPECT_NE(size.front(), ' ');
      EXPECT_NE(size.back(), ' ');
      EXPECT_TRUE(seen.insert(size).second) << "size " << size << " twice";
      EXPECT_GT(inside, previous) << "size " << size;
      previous = inside;
    }
  }
}

TEST(SuppliedPipeSpecs, CarbonSteelScheduleFortyMatchesTheStandard) {
  const auto fields = ReadFields("DEMSPC1.DAT");
  struct Case {
    const char* size;
    double inside;
  };
  // ASME B36.10M, Schedule 40: outside diameter minus twice the wall, inches.
  const Case cases[] = {{"1/2", 0.840 - 2 * 0.109},
                        {"1 1/2", 1.900 - 2 * 0.145},
                        {"2 1/2", 2.875 - 2 * 0.203},
                        {"6", 6.625 - 2 * 0.280},
                        {"24", 24.000 - 2 * 0.688}};
  for (const Case& c : cases) {
    bool found = false;
    for (std::size_t i = 2; i + 1 < fields.size(); i += 2) {
      if (fields[i] == c.size) {
        EXPECT_NEAR(Number(fields[i + 1]), c.inside, 0.0005) << c.size;
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.size;
  }
}

TEST(SuppliedStocksAndLiquids, HaveTheCountsTheLoadersRead) {
  const auto liquids = ReadFields("Liquid.Dat");
  EXPECT_EQ(liquids.size(), 6u);
  // Entries 1 to 3 also become the 21-character fluid name.
  for (std::size_t i = 0; i < 3 && i < liquids.size(); ++i) {
    EXPECT_LE(liquids[i].size(), 21u) << liquids[i];
  }

  const auto stocks = ReadFields("REGLSTOK.DAT");
  ASSERT_EQ(stocks.size(), 9u * 2);
  for (std::size_t i = 0; i < 9; ++i) {
    // The stock window shows the name before "- K = " at column 47.
    EXPECT_LE(stocks[i * 2].size(), 19u) << stocks[i * 2];
    const double factor = Number(stocks[i * 2 + 1]);
    EXPECT_GT(factor, 0.0);
    EXPECT_LT(factor, 10.0);  // shown as "#.#"
  }
}

TEST(SuppliedStocksAndLiquids, DuffyFileHoldsFourteenStandardStocks) {
  const auto fields = ReadFields("Duffy.DAT");
  ASSERT_EQ(fields.size(), 14u * 12);
  for (std::size_t s = 0; s < 14; ++s) {
    const std::string& list = fields[s * 12];
    const std::string& fluid = fields[s * 12 + 1];
    SCOPED_TRACE("stock " + std::to_string(s + 1) + " " + list);
    EXPECT_FALSE(list.empty());
    EXPECT_FALSE(fluid.empty());
    EXPECT_LE(fluid.size(), 21u);  // becomes the segment's 21-character fluid name
    for (int f = 0; f < 4; ++f) EXPECT_EQ(Number(fields[s * 12 + 2 + f]), 1.0);  // F2 to F5
    EXPECT_GT(Number(fields[s * 12 + 6]), 0.0);                                  // K'
    EXPECT_GT(Number(fields[s * 12 + 7]), 0.0);                                  // SIGMA
    EXPECT_GT(Number(fields[s * 12 + 8]), 0.0);                                  // K
    EXPECT_LT(Number(fields[s * 12 + 11]), 0.0);  // GAMMA: loss falls with diameter
  }
}

TEST(SuppliedConfiguration, HasFiveFieldsWithWorkspacePrefixes) {
  const auto fields = ReadFields("TORVEX.CFG");
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[1], "data/");
  EXPECT_EQ(fields[2], "projects/");
  EXPECT_TRUE(fields[3] == "ON" || fields[3] == "OFF") << fields[3];
  EXPECT_FALSE(fields[4].empty());
}

}  // namespace
