// The pump curve file <pump>.CRV goes wherever the pump's four files go: the save of a new
// pump, the overwrite of a stored one (or its new number), the backup, the copy of a stored
// pump into the working files and its revision saved again. A pump without one gets none.
#include <gtest/gtest.h>

#include <filesystem>

#include "projects/backup.h"
#include "projects/save_pump.h"
#include "projects_test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kCurve = "0,120,,\r\n200,110,60,\r\n400,90,75,8\r\n";
const std::string kOtherCurve = "0,100,,\r\n300,90,,\r\n500,70,,\r\n";

TEST(CurveFile, NamedBesideTheSegmentFile) {
  EXPECT_EQ(CurveFileBeside("NEWPUMP.Rec"), "NEWPUMP.CRV");
  EXPECT_EQ(CurveFileBeside("projects/100/P1.REC"), "projects/100/P1.CRV");
  EXPECT_EQ(CurveFileBeside("data.d/P1"), "data.d/P1.CRV");
}

TEST(CurveFile, SavedWithANewPumpAndBackedUp) {
  Workspace ws;
  TestProgram t("Y<Enter><Enter>Y<Enter>");  // backup: yes, the directory offered, confirmed
  BuildNewPump(t.p, 3, 1);
  WriteFile("NEWPUMP.CRV", kCurve);
  SaveAndOfferBackup(t.p);
  EXPECT_EQ(ReadFile("projects/100/P1.CRV"), kCurve);
  EXPECT_EQ(CurveFileInUse(t.p), "projects/100/P1.CRV");
  EXPECT_EQ(ReadFile("projects/BACKUP/100/P1.CRV"), kCurve);
  EXPECT_FALSE(fs::exists("NEWPUMP.CRV"));
  EXPECT_FALSE(fs::exists("projects/100/NEWPUMP.CRV"));
}

TEST(CurveFile, APumpWithoutOneHasNoneAnywhere) {
  Workspace ws;
  TestProgram t("Y<Enter><Enter>Y<Enter>");
  BuildNewPump(t.p, 3, 1);
  SaveAndOfferBackup(t.p);
  EXPECT_EQ(EntryNames("projects/100"),
            (std::vector<std::string>{"P1.BRN", "P1.DAT", "P1.DB", "P1.REC", "PJNAME.DB"}));
  EXPECT_FALSE(fs::exists("projects/BACKUP/100/P1.CRV"));
}

TEST(CurveFile, OverwriteReplacesOrRemovesTheStoredCurve) {
  for (bool newHasCurve : {true, false}) {
    Workspace ws;
    WritePumpSet("projects/100/P1", 9, 1);
    WriteFile("projects/100/P1.CRV", kOtherCurve);
    TestProgram t("Y<Enter>");
    BuildNewPump(t.p, 2, 1);
    if (newHasCurve) WriteFile("NEWPUMP.CRV", kCurve);
    SavePump(t.p, "projects/");
    if (newHasCurve) {
      EXPECT_EQ(ReadFile("projects/100/P1.CRV"), kCurve);
    } else {
      EXPECT_FALSE(fs::exists("projects/100/P1.CRV")) << "a stale curve would attach";
    }
    EXPECT_FALSE(fs::exists("projects/100/NEWPUMP.CRV"));
  }
}

TEST(CurveFile, ANewPumpNumberTakesTheCurveAndLeavesTheOldPumpsAlone) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 9, 1);
  WriteFile("projects/100/P1.CRV", kOtherCurve);
  TestProgram t("N<Enter>P2<Enter>");
  BuildNewPump(t.p, 2, 1);
  WriteFile("NEWPUMP.CRV", kCurve);
  SavePump(t.p, "projects/");
  EXPECT_EQ(ReadFile("projects/100/P2.CRV"), kCurve);
  EXPECT_EQ(ReadFile("projects/100/P1.CRV"), kOtherCurve);
}

TEST(CurveFile, TheClashSettledByYesDeletesTheCurveToo) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 1);
  WriteFile("projects/100/P1.CRV", kCurve);
  TestProgram t("Y<Enter>");
  BuildNewPump(t.p, 2, 1);
  SettleNameClash(t.p);
  EXPECT_FALSE(fs::exists("projects/100/P1.CRV"));
  EXPECT_FALSE(fs::exists("projects/100/P1.REC"));
}

TEST(CurveFile, AStoredPumpOpenedCarriesItsCurveAndARevisedCurveIsSavedAgain) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 1);
  WriteFile("projects/100/P1.CRV", kCurve);
  WriteFile("data/NEWPUMP.CRV", kOtherCurve);  // left by an earlier run: replaced
  TestProgram t("Y<Enter>Y<Enter>N<Enter>");   // save again, overwrite, no backup
  OpenStoredPump(t.p, "projects/100/P1");
  EXPECT_EQ(CurveFileInUse(t.p), "data/NEWPUMP.CRV");
  EXPECT_EQ(ReadFile("data/NEWPUMP.CRV"), kCurve);
  EXPECT_FALSE(StoredPumpChanged(t.p));
  // Only the curve is edited: that is a revision of the pump.
  WriteFile("data/NEWPUMP.CRV", kOtherCurve);
  EXPECT_TRUE(StoredPumpChanged(t.p));
  StoreSizedPump(t.p);
  EXPECT_EQ(ReadFile("projects/100/P1.CRV"), kOtherCurve);
  EXPECT_FALSE(fs::exists("data/NEWPUMP.CRV"));
  EXPECT_FALSE(StoredPumpChanged(t.p));
  EXPECT_EQ(t.console.nextKey, t.console.keys.size());
}

TEST(CurveFile, AStoredPumpWithoutOneLeavesNoWorkingCurve) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 3, 1);
  WriteFile("data/NEWPUMP.CRV", kOtherCurve);
  TestProgram t;
  OpenStoredPump(t.p, "projects/100/P1");
  EXPECT_FALSE(fs::exists("data/NEWPUMP.CRV"));
  EXPECT_FALSE(StoredPumpChanged(t.p));
}

}  // namespace
