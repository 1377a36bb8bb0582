#include "refdata/loaders.h"

#include <string>

#include "base/data_fields.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "hydraulics/single_values.h"

namespace {

constexpr int kFittingCount = 21;
constexpr size_t kFittingNameWidth = 21;
constexpr int kWaterRows = 333;
constexpr int kLiquidEntries = 6;
constexpr int kFileStocks = 9;
constexpr int kUserDefinedBelow = 15;  // "User Defined" is offered while fewer specs are listed
constexpr int kMaxSpecs = 60;

// The physical range of the water properties: a table value outside it is a damaged file.
constexpr float kMaxSpecificGravity = 2;
constexpr float kMaxVaporPressurePsia = 3500;  // the critical point is near 3200 PSIA
constexpr float kMaxViscosityCp = 10;
constexpr float kMaxStockFactor = 10;

// Refuses the file `r` reads at its record `row`: a value out of its physical range.
[[noreturn]] void RowOutOfRange(const FieldReader& r, int row, const std::string& what) {
  throw TrapError(ErrorCode::kBadRecordNumber,
                  r.name + ": row " + std::to_string(row) + ": " + what);
}

}  // namespace

void LoadFittingTable(Program& p) {
  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + "NEWKFACT.DAT");
  for (int i = 1; i <= kFittingCount; ++i) {
    FittingEntry& e = p.ref.fittingTable[i];
    std::string name = ReadTextField(r);
    // The name is filled out to its fixed width; a longer name cannot be.
    if (name.size() > kFittingNameWidth) {
      throw TrapError(ErrorCode::kIllegalFunctionCall,
                      "fitting name longer than 21 characters in " + r.name);
    }
    name.resize(kFittingNameWidth, ' ');
    e.name = name;
    e.k1 = SingleValue(ReadNumberField(r));
    e.kInf = SingleValue(ReadNumberField(r));
    if (!(e.k1 >= 0) || !(e.kInf >= 0)) RowOutOfRange(r, i, "a loss coefficient below 0");
  }
}

void LoadWaterTable(Program& p) {
  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + "WATER.DAT");
  p.ref.waterTable[0] = WaterRow{};
  for (int i = 1; i <= kWaterRows; ++i) {
    WaterRow& w = p.ref.waterTable[i];
    w.temperatureF = SingleValue(ReadNumberField(r));
    w.specificGravity = SingleValue(ReadNumberField(r));
    w.vaporPressurePsia = SingleValue(ReadNumberField(r));
    w.viscosity = SingleValue(ReadNumberField(r));
    // The lookup halves the rows by temperature, so the temperatures must rise row by row.
    if (i > 1 && !(w.temperatureF > p.ref.waterTable[i - 1].temperatureF)) {
      RowOutOfRange(r, i, "temperature not above the row before");
    }
    if (!(w.specificGravity > 0 && w.specificGravity <= kMaxSpecificGravity)) {
      RowOutOfRange(r, i, "specific gravity not above 0 and up to 2");
    }
    if (!(w.vaporPressurePsia >= 0 && w.vaporPressurePsia <= kMaxVaporPressurePsia)) {
      RowOutOfRange(r, i, "vapour pressure not from 0 to 3500 PSIA");
    }
    if (!(w.viscosity > 0 && w.viscosity <= kMaxViscosityCp)) {
      RowOutOfRange(r, i, "viscosity not above 0 and up to 10 cP");
    }
  }
}

void LoadLiquidMenu(Program& p) {
  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + "Liquid.Dat");
  for (int i = 1; i <= kLiquidEntries; ++i) p.ref.liquidMenu[i] = ReadTextField(r);
  p.ref.liquidMenuLoaded = true;
}

void LoadStockTable(Program& p) {
  for (StockEntry& e : p.ref.stockTable) e = StockEntry{};
  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + "REGLSTOK.DAT");
  for (int i = 1; i <= kFileStocks; ++i) {
    StockEntry& e = p.ref.stockTable[i];
    e.name = ReadTextField(r);
    e.factorText = ReadTextField(r);
    e.factor = SingleValue(Val(e.factorText));
    if (!(e.factor > 0 && e.factor <= kMaxStockFactor)) {
      RowOutOfRange(r, i, "stock factor not above 0 and up to 10");
    }
  }
  p.ref.stockTableLoaded = true;
}

void LoadSpecList(Program& p) {
  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + "SNAMES.DAT");
  for (SpecListEntry& e : p.ref.specList) e = SpecListEntry{};
  p.ref.userDefinedEntry = 0;
  int n = 0;
  // At least one record is read; the end is looked for after each record.
  do {
    ++n;
    p.ref.specList[n].name = ReadTextField(r);
    p.ref.specList[n].shortName = ReadTextField(r);
  } while (n < kMaxSpecs && !AtEndOfFields(r));
  if (n < kUserDefinedBelow) {
    ++n;
    p.ref.specList[n].name = kUserDefinedSpecName;
    p.ref.userDefinedEntry = n;
  }
  p.ref.specCount = n;
}
