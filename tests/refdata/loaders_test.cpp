// The reference data loaders: fixed counts, the specification list with "User Defined", the
// field syntax across lines, and the errors of short or bad files.
#include "refdata/loaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/workspace.h"
#include "base/errors.h"

namespace {

// Runs the reference data loaders on files written to a temporary directory, or on the supplied
// data, and checks the tables they fill in the program's ref. ProgramOn gives a program whose data
// path is the prefix put before each file name. The record builders write a chosen number of rows,
// so a test can stay below, meet or pass the count a loader takes. Failures are compared by error
// code, and loading twice into one program shows what a reload replaces.
std::unique_ptr<Program> ProgramOn(const std::string& dataPrefix) {
  auto p = std::make_unique<Program>();
  p->config.dataPath = dataPrefix;
  return p;
}

// Row i gets 100 * i as its first number, so row 3 reads "Fitting 3",300,0.25; only the name of
// row 1 can be chosen.
std::string FittingRecords(int count, const std::string& firstName = "Butterfly Valve") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "\"" + (i == 1 ? firstName : "Fitting " + std::to_string(i)) + "\"," +
            std::to_string(100 * i) + ",0.25\r\n";
  }
  return text;
}

TEST(LoadFittingTable, SuppliedFileFillsRowsOneToTwentyOnePadded) {
  auto p = ProgramOn(kSourceDataDir);
  LoadFittingTable(*p);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(p->ref.fittingTable[i].name.size(), 21u) << "row " << i;
    // A first character that is not blank shows that the padding stands on the right of the name.
    EXPECT_NE(p->ref.fittingTable[i].name[0], ' ') << "row " << i;
  }
  // The name has 15 characters and is filled up with 6 blanks to the width of 21.
  EXPECT_EQ(p->ref.fittingTable[1].name, "Butterfly Valve      ");
  EXPECT_FLOAT_EQ(p->ref.fittingTable[1].k1, 800);
  EXPECT_FLOAT_EQ(p->ref.fittingTable[1].kInf, 0.25f);
}

TEST(LoadFittingTable, NameOfExactlyTwentyOneIsKeptAndLongerRaisesCodeFive) {
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  dir.Put("NEWKFACT.DAT", FittingRecords(21, std::string(21, 'A')));
  LoadFittingTable(*p);
  EXPECT_EQ(p->ref.fittingTable[1].name, std::string(21, 'A'));

  dir.Put("NEWKFACT.DAT", FittingRecords(21, std::string(22, 'A')));
  // One character over the width refuses the file; the name is not cut to fit.
  EXPECT_EQ(ErrorCodeOf([&] { LoadFittingTable(*p); }), ErrorCode::kIllegalFunctionCall);
}

TEST(Loaders, ShortOrMissingFilesRaiseTheirCodes) {
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  // Nothing written yet: every file is missing.
  EXPECT_EQ(ErrorCodeOf([&] { LoadFittingTable(*p); }), ErrorCode::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { LoadWaterTable(*p); }), ErrorCode::kFileNotFound);

  // One row below the 21 that the loader takes.
  dir.Put("NEWKFACT.DAT", FittingRecords(20));
  EXPECT_EQ(ErrorCodeOf([&] { LoadFittingTable(*p); }), ErrorCode::kInputPastEnd);
  // A last record without its K values is short too.
  dir.Put("NEWKFACT.DAT", FittingRecords(20) + "\"Last\"\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadFittingTable(*p); }), ErrorCode::kInputPastEnd);

  std::string water;
  // 332 rows, one too few. Their temperatures still rise from 32 to 363, so only the missing row
  // can raise the error.
  for (int i = 0; i < 332; ++i) water += std::to_string(32 + i) + ",1,0.1,1\r\n";
  dir.Put("WATER.DAT", water);
  EXPECT_EQ(ErrorCodeOf([&] { LoadWaterTable(*p); }), ErrorCode::kInputPastEnd);

  // Five of the six menu entries.
  dir.Put("Liquid.Dat", "\"Water\",\"White Water\",\"Condensate\",\"Stock\",\"TAPPI\"\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadLiquidMenu(*p); }), ErrorCode::kInputPastEnd);

  dir.Put("REGLSTOK.DAT", "\"A\",1\r\n\"B\",2\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadStockTable(*p); }), ErrorCode::kInputPastEnd);

  dir.Put("SNAMES.DAT", "");
  EXPECT_EQ(ErrorCodeOf([&] { LoadSpecList(*p); }), ErrorCode::kInputPastEnd);
  // A name without its short name is half a record and raises the error, although a list of one
  // whole record loads.
  dir.Put("SNAMES.DAT", "\"Carbon Steel Sch 40\"\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadSpecList(*p); }), ErrorCode::kInputPastEnd);
}

TEST(LoadWaterTable, SuppliedFileCoversThirtyTwoToSevenOFiveFourAboveAZeroRow) {
  auto p = ProgramOn(kSourceDataDir);
  LoadWaterTable(*p);
  const auto& w = p->ref.waterTable;
  EXPECT_EQ(w[0].temperatureF, 0);
  EXPECT_EQ(w[0].specificGravity, 0);
  EXPECT_EQ(w[0].vaporPressurePsia, 0);
  EXPECT_EQ(w[0].viscosity, 0);
  EXPECT_FLOAT_EQ(w[1].temperatureF, 32);
  EXPECT_FLOAT_EQ(w[333].temperatureF, 705.4f);
  // The loop starts at 2 so that only rows from the file are compared, not the zero row 0.
  for (int i = 2; i <= 333; ++i) EXPECT_LT(w[i - 1].temperatureF, w[i].temperatureF) << i;
}

TEST(LoadWaterTable, ReadsFixedCountWithoutLookingForTheEnd) {
  // Fields beyond the 333 rows are left unread.
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  std::string water;
  // The comma after each last value keeps all rows on one line. Row i holds 31 + i degrees, so row
  // 333 holds 364.
  for (int i = 1; i <= 333; ++i) water += std::to_string(31 + i) + ",1,0.5,2,";
  // This text is the field right after the 333 * 4 = 1332 values the loader takes.
  water += "this is not read\r\n";
  dir.Put("WATER.DAT", water);
  LoadWaterTable(*p);
  EXPECT_FLOAT_EQ(p->ref.waterTable[333].temperatureF, 364);
  EXPECT_FLOAT_EQ(p->ref.waterTable[333].viscosity, 2);
}

// A table value out of its physical range refuses the file with the row named: water rows
// with temperatures not rising, a specific gravity, vapour pressure or viscosity out of
// range; a negative loss coefficient; a stock factor of 0.
TEST(Loaders, ValuesOutOfRangeRefuseTheFileNamingTheRow) {
  // Builds a full table of 333 valid rows with one row replaced, so neither the count nor another
  // row can cause the refusal. Row i normally holds 31 + i degrees: row 12 keeps its proper 43 and
  // fails only by its pressure, while row 2 with 32 repeats row 1, which shows that an equal
  // temperature is refused too.
  auto water = [](int row, const std::string& values) {
    std::string text;
    for (int i = 1; i <= 333; ++i)
      text += i == row ? values + "\r\n" : std::to_string(31 + i) + ",1,0.5,1.2\r\n";
    return text;
  };
  // Rows are counted from 1 in the messages. The fitting file has 3 good rows, the bad one and 17
  // more, which makes the full 21, so it cannot fail as a short file.
  struct Case {
    const char* file;
    std::string text;
    void (*load)(Program&);
    const char* detail;
  } cases[] = {
      {"WATER.DAT", water(12, "43,1,-3200,1.2"), LoadWaterTable,
       "row 12: vapour pressure not from 0 to 3500 PSIA"},
      {"WATER.DAT", water(2, "32,1,0.5,1.2"), LoadWaterTable,
       "row 2: temperature not above the row before"},
      {"WATER.DAT", water(300, "331,0,0.5,1.2"), LoadWaterTable,
       "row 300: specific gravity not above 0 and up to 2"},
      {"WATER.DAT", water(333, "364,1,0.5,-1"), LoadWaterTable,
       "row 333: viscosity not above 0 and up to 10 cP"},
      {"WATER.DAT", water(5, "36,1,4000,1.2"), LoadWaterTable,
       "row 5: vapour pressure not from 0 to 3500 PSIA"},
      {"NEWKFACT.DAT", FittingRecords(3) + "\"Bad\",-5,0.1\r\n" + FittingRecords(17),
       LoadFittingTable, "row 4: a loss coefficient below 0"},
      {"REGLSTOK.DAT",
       "\"A\",1\r\n\"B\",0\r\n\"C\",1\r\n\"D\",1\r\n\"E\",1\r\n"
       "\"F\",1\r\n\"G\",1\r\n\"H\",1\r\n\"I\",1\r\n",
       LoadStockTable, "row 2: stock factor not above 0 and up to 10"},
  };
  for (const Case& c : cases) {
    TempDir dir{"refdata"};
    auto p = ProgramOn(dir.Path());
    dir.Put(c.file, c.text);
    try {
      c.load(*p);
      // Reached only when the loader accepts the file; without it such a case would pass
      // unnoticed.
      ADD_FAILURE() << c.detail << ": not refused";
    } catch (const TrapError& e) {
      EXPECT_EQ(e.code, ErrorCode::kBadRecordNumber) << c.detail;
      // The detail starts with the data prefix and the file name joined directly, followed by the
      // row and the reason.
      EXPECT_EQ(e.detail, dir.Path() + c.file + ": " + c.detail);
    }
  }
}

TEST(LoadLiquidMenu, OneLineWithCommasEqualsSixLines) {
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  dir.Put("Liquid.Dat",
          "\"Water\",\"White Water\",\"Condensate\",\"Stock - B&H\",\"Stock - TAPPI\","
          "\"Other Liquid\"\r\n");
  LoadLiquidMenu(*p);
  auto oneLine = p->ref.liquidMenu;

  auto q = ProgramOn(kSourceDataDir);
  // The same six names without quotes, one to a line; the blanks inside a name have to survive
  // here as they do between quotes.
  dir.Put("Liquid.Dat",
          "Water\r\nWhite Water\r\nCondensate\r\nStock - B&H\r\nStock - TAPPI\r\n"
          "Other Liquid\r\n");
  q->config.dataPath = dir.Path();
  LoadLiquidMenu(*q);
  EXPECT_EQ(oneLine, q->ref.liquidMenu);
  EXPECT_TRUE(q->ref.liquidMenuLoaded);
  EXPECT_EQ(q->ref.liquidMenu[1], "Water");
  EXPECT_EQ(q->ref.liquidMenu[6], "Other Liquid");
  // Six names fill entries 1 to 6, and the entry after them stays empty.
  EXPECT_EQ(q->ref.liquidMenu[7], "");
}

TEST(LoadStockTable, NineStocksFromTheFileAndAnEmptyEntryTen) {
  auto p = ProgramOn(kSourceDataDir);
  // Entry 10 is filled beforehand, so its empty name at the end shows that loading clears it.
  p->ref.stockTable[10].name = "My stock";
  p->ref.stockTable[10].factorText = "1.2";
  LoadStockTable(*p);
  EXPECT_TRUE(p->ref.stockTableLoaded);
  EXPECT_EQ(p->ref.stockTable[1].name, "Unbleached sulfite");
  EXPECT_FLOAT_EQ(p->ref.stockTable[1].factor, 1.0f);
  EXPECT_FLOAT_EQ(p->ref.stockTable[6].factor, 1.4f);
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(p->ref.stockTable[i].name.empty()) << i;
  EXPECT_EQ(p->ref.stockTable[10].name, "");
  EXPECT_EQ(p->ref.stockTable[10].factor, 0);
}

std::string SpecRecords(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "\"Spec " + std::to_string(i) + "\",\"SP" + std::to_string(i) + "\"\r\n";
  return text;
}

TEST(LoadSpecList, UserDefinedIsAppendedBelowFifteenRecords) {
  struct Case {
    int records;
    int entries;
    bool userDefined;
  };
  // The limit lies between 14 and 15 records: 14 get "User Defined" as entry 15, while 15 records
  // get none.
  const Case cases[] = {
      {1, 2, true},    // a single record is read and "User Defined" follows it
      {10, 11, true},  // the supplied list
      {14, 15, true},  // the last entry that still gets "User Defined"
      {15, 15, false}, {16, 16, false},
      {60, 60, false}, {61, 60, false},  // at most 60 entries are read
  };
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  // One program serves all the cases. At 15 records, entry 15 still holds "User Defined" from the
  // case before and has to become "Spec 15".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    dir.Put("SNAMES.DAT", SpecRecords(c.records));
    LoadSpecList(*p);
    EXPECT_EQ(p->ref.specCount, c.entries);
    EXPECT_EQ(p->ref.specList[c.entries].name,
              c.userDefined ? "User Defined" : "Spec " + std::to_string(c.entries));
    // The number of the "User Defined" entry, or 0 when the list has none.
    EXPECT_EQ(p->ref.userDefinedEntry, c.userDefined ? c.entries : 0);
    // The entry after the last one must be empty. For a full list the index stays at 60, the last
    // entry, which is filled; this keeps the test from reading past entry 60.
    EXPECT_EQ(p->ref.specList[c.entries + 1 > 60 ? 60 : c.entries + 1].name.empty(),
              c.entries < 60);
  }
}

TEST(LoadSpecList, ReloadingAShorterListLeavesNoStaleEntries) {
  TempDir dir{"refdata"};
  auto p = ProgramOn(dir.Path());
  dir.Put("SNAMES.DAT", SpecRecords(20));
  LoadSpecList(*p);
  dir.Put("SNAMES.DAT", "\"A\",\"a\",\"B\",\"b\"");  // two records on one line, no line end
  LoadSpecList(*p);
  // Two records and the appended "User Defined".
  EXPECT_EQ(p->ref.specCount, 3);
  EXPECT_EQ(p->ref.specList[2].shortName, "b");
  EXPECT_EQ(p->ref.specList[3].name, "User Defined");
  // The first load left "Spec 4" here, so an empty name shows that the old entries were cleared.
  EXPECT_EQ(p->ref.specList[4].name, "");
}

TEST(LoadSpecList, SuppliedListHasNamesAndShortNames) {
  auto p = ProgramOn(kSourceDataDir);
  LoadSpecList(*p);
  ASSERT_GE(p->ref.specCount, 2);
  EXPECT_EQ(p->ref.specList[1].name, "Carbon Steel Sch 40");
  EXPECT_EQ(p->ref.specList[1].shortName, "CS SCH 40");
}

}  // namespace
