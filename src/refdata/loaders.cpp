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
