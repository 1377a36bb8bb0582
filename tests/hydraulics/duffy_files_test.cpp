// The two Duffy coefficient files: the standard stocks, the user-defined ones written and read
// back, the empty user file made when it is missing, and the table loaded on first need.
#include <gtest/gtest.h>

#include <string>

#include "base/files.h"
#include "duffy_data_dir.h"
#include "hydraulics/friction.h"
#include "hydraulics/stock_friction.h"

namespace {

DuffyEntry UserStock(const std::string& name, float first) {
  DuffyEntry e;
  e.listName = name;
  e.fluidName = name;
  e.coefficients = {first, 1, 1, 0.8f, 0.98f, 1.2f, 11.4f, 0.364f, 1.89f, -1.33f};
  return e;
}

TEST(DuffyFiles, TwoUserEntriesWrittenReadBackAsFifteenAndSixteen) {
  DuffyDataDir data;
  Program writer;
  writer.config.dataPath = data.Path();
  writer.hydraulics.duffy.entries[15] = UserStock("Mill A", 1.25f);
  writer.hydraulics.duffy.entries[16] = UserStock("Mill B", 0.5f);
  writer.hydraulics.duffy.lastUserEntry = 16;
  WriteUserDuffyFile(writer);

  // The written form: the name on its own line, one number a line, no leading zero.
  const std::string text = ReadWholeFile(data.UserFile());
  EXPECT_EQ(text.substr(0, 8), "Mill A\r\n");
  EXPECT_NE(text.find("\r\n.364\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n.5\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n-1.33\r\n"), std::string::npos) << text;

  Program reader;
  reader.config.dataPath = data.Path();
  LoadDuffyTables(reader);
  const DuffyTable& t = reader.hydraulics.duffy;
  EXPECT_TRUE(t.loaded);
  EXPECT_EQ(t.lastUserEntry, 16);
  EXPECT_EQ(t.entries[1].listName, "Unbeaten aspen sulfite never dried");
  EXPECT_EQ(t.entries[1].fluidName, "Aspen sulfite unbeat");
  EXPECT_FLOAT_EQ(t.entries[14].coefficients[Duffy::kKPrime], 0.59f);
  for (int n : {15, 16}) {
    SCOPED_TRACE(n);
    const DuffyEntry& want = writer.hydraulics.duffy.entries[n];
    EXPECT_EQ(t.entries[n].listName, want.listName);
    EXPECT_EQ(t.entries[n].fluidName, want.listName);
    for (int k = 0; k < Duffy::kCoefficientCount; ++k)
      EXPECT_FLOAT_EQ(t.entries[n].coefficients[k], want.coefficients[k]) << k;
  }
  EXPECT_TRUE(t.entries[17].listName.empty());
}

TEST(DuffyFiles, MissingUserFileIsCreatedEmpty) {
  DuffyDataDir data;
  Program p;
  p.config.dataPath = data.Path();
  LoadDuffyTables(p);
  EXPECT_TRUE(FileExists(data.UserFile()));
  EXPECT_EQ(ReadWholeFile(data.UserFile()), "");
  EXPECT_TRUE(p.hydraulics.duffy.loaded);
  EXPECT_EQ(p.hydraulics.duffy.lastUserEntry, Duffy::kStandardStocks);
  EXPECT_TRUE(p.hydraulics.duffy.entries[15].listName.empty());
}

TEST(DuffyFiles, UserEntriesEndAtAnEmptyNameLineAndLoadingReplacesTheTable) {
  DuffyDataDir data;
  WriteWholeFile(data.UserFile(), "Mine\n1\n1\n1\n1\n.9\n1.3\n10\n.3\n1.8\n-1.3\n\nLost\n1\n");
  Program p;
  p.config.dataPath = data.Path();
  p.hydraulics.duffy.entries[20] = UserStock("Stale", 1);
  LoadDuffyTables(p);
  EXPECT_EQ(p.hydraulics.duffy.lastUserEntry, 15);
  EXPECT_EQ(p.hydraulics.duffy.entries[15].listName, "Mine");
  EXPECT_FLOAT_EQ(p.hydraulics.duffy.entries[15].coefficients[Duffy::kGamma], -1.3f);
  EXPECT_TRUE(p.hydraulics.duffy.entries[20].listName.empty());
}

// A coefficient in the user file that no single can hold reads as 0, not as an infinity.
TEST(DuffyFiles, CoefficientBeyondTheSingleRangeReadsAsZero) {
  DuffyDataDir data;
  WriteWholeFile(data.UserFile(), "Mine\n1E+40\n1\n1\n1\n.9\n1.3\n10\n.3\n1.8\n-1.3\n");
  Program p;
  p.config.dataPath = data.Path();
  LoadDuffyTables(p);
  EXPECT_EQ(p.hydraulics.duffy.lastUserEntry, 15);
  EXPECT_EQ(p.hydraulics.duffy.entries[15].coefficients[Duffy::kF2], 0.0f);
  EXPECT_FLOAT_EQ(p.hydraulics.duffy.entries[15].coefficients[Duffy::kK], 10.0f);
}

TEST(DuffyFiles, TappiFrictionOfAStoredSegmentLoadsTheTableFirst) {
  DuffyDataDir data;
  Program p;
  p.config.dataPath = data.Path();
  SegmentRecord s;
  s.fluidNo = 5;
  s.duffyStockNo = 6;  // bleached kraft pine, dried and reslurried
  s.flowGpm = 1100;
  s.insideDiameter = 6.065f;
  s.viscosity = 2;  // consistency
  s.carrierViscosity = 1;
  s.specificGravity = 1;
  s.temperatureF = 95;
  const double f = FrictionFactor(p, s);
  const double h = FrictionLoss(p, s, s.flowGpm, s.insideDiameter, f, 100);
  EXPECT_TRUE(p.hydraulics.duffy.loaded);
  EXPECT_EQ(p.hydraulics.duffy.lastChosen, 6);
  // Beyond Vw (12.2 ft/s against 10.56): the method's water curve gives 4.87 (published 4.85),
  // but the carrier water at 1 cP in this smooth pipe loses more, and that stands: Re =
  // 3162 x 1100 / 6.065 = 573,487, Churchill f = 0.012782, 3.112 f Q^2 / D^5 = 5.865.
  EXPECT_NEAR(h, 5.865, 0.002);
}

}  // namespace
