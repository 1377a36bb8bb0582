// SelectFluid: the fluid window, the Brecht and Heller stock window with the engineer's own
// stock as choice 10, the TAPPI stock selection, and the panel labels of each.
#include <gtest/gtest.h>

#include "model/records.h"
#include "refdata/fluids.h"
#include "refdata_screen_support.h"

namespace {

TEST(SelectFluid, LiquidsTakeTheirNameFromTheMenu) {
  struct Case {
    const char* keys;
    int fluidNo;
    const char* name;
  };
  const Case cases[] = {
      {"1<Enter>", 1, "Water"},
      {"0<Enter>7<Enter>3<Enter>", 3, "Condensate"},  // 0 and 7 are asked again
      {"6<Enter>", 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenRun run;
    SegmentRecord& seg = run.p->model.current;
    seg.bhStockNo = 3;
    seg.stockFactor = 0.9f;
    run.Keys(c.keys);
    ASSERT_TRUE(run.Run(SelectFluid));
    EXPECT_TRUE(run.AllKeysUsed());
    EXPECT_EQ(seg.fluidNo, c.fluidNo);
    EXPECT_EQ(TrimmedText(seg.fluidName), c.name);
    EXPECT_EQ(seg.bhStockNo, 0);
    EXPECT_EQ(seg.stockFactor, 0);
    EXPECT_EQ(run.p->screen.panelLabels[1], "Liquid    :");
    EXPECT_EQ(run.p->screen.panelLabels[6], "Viscosity        :");
    EXPECT_TRUE(run.p->ref.liquidMenuLoaded);
    EXPECT_TRUE(run.p->ref.stockTableLoaded);
  }
}

TEST(SelectFluid, StockWindowListsTheFactorsAndTheOwnStock) {
  ScreenRun run;
  run.console.logScreens = true;
  SegmentRecord& seg = run.p->model.current;
  seg.specificGravity = 1;
  seg.viscosity = 1;
  run.Keys("4<Enter>3<Enter>");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_EQ(seg.fluidNo, 4);
  EXPECT_EQ(seg.bhStockNo, 3);
  EXPECT_EQ(TrimmedText(seg.fluidName), "Kraft (sulfate)");
  EXPECT_FLOAT_EQ(seg.stockFactor, 0.9f);
  EXPECT_EQ(seg.specificGravity, 0);
  EXPECT_EQ(seg.viscosity, 0);
  EXPECT_EQ(run.p->screen.panelLabels[1], "Stock     :");
  EXPECT_EQ(run.p->screen.panelLabels[6], "Consistency      :");
  // The stock window as the choice was read.
  const std::string& log = run.console.screenLog;
  EXPECT_NE(log.find("Stock Selection"), std::string::npos);
  EXPECT_NE(log.find(" 1. Unbleached sulfite"), std::string::npos);
  EXPECT_NE(log.find("- K = 1.0"), std::string::npos);
  EXPECT_NE(log.find("- K = 1.4"), std::string::npos);
  EXPECT_NE(log.find(" 10. Other  --------- You input K"), std::string::npos);
}

TEST(SelectFluid, OwnStockStoresTheTypedTextsEvenWhenTheyFillTheFields) {
  ScreenRun run;
  SegmentRecord& seg = run.p->model.current;
  // A name of exactly 19 characters and a factor of exactly 4 end their fields by themselves;
  // a factor of 0 is asked again.
  run.Keys("4<Enter>10Nineteen characters0<Enter>1.25");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(seg.bhStockNo, 10);
  EXPECT_EQ(TrimmedText(seg.fluidName), "Nineteen characters");
  EXPECT_FLOAT_EQ(seg.stockFactor, 1.25f);
  EXPECT_EQ(run.p->ref.stockTable[10].name, "Nineteen characters");
  EXPECT_EQ(run.p->ref.stockTable[10].factorText, "1.25");

  // The next time the own stock offers what was typed before.
  seg.fluidNo = 0;
  run.Keys("4<Enter>10<Enter><Enter>");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_EQ(TrimmedText(seg.fluidName), "Nineteen characters");
  EXPECT_FLOAT_EQ(seg.stockFactor, 1.25f);
}

// A factor that no single can hold would put an infinity into every segment of the stock: it
// counts as 0 and is asked again, like a factor of 0.
TEST(SelectFluid, OwnStockFactorBeyondTheSingleRangeIsAskedAgain) {
  ScreenRun run;
  SegmentRecord& seg = run.p->model.current;
  run.Keys("4<Enter>10Hot stock<Enter>9e99.9<Enter>");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_FLOAT_EQ(seg.stockFactor, 0.9f);
  EXPECT_EQ(run.p->ref.stockTable[10].factorText, ".9");
}

int tappiCalls = 0;
void FakeTappiSelection(Program& p) {
  ++tappiCalls;
  p.model.current.duffyStockNo = 7;
  AssignText(p.model.current.fluidName, "Kraft softwood");
}

TEST(SelectFluid, TappiStockIsChosenByTheStockSelection) {
  ScreenRun run;
  SegmentRecord& seg = run.p->model.current;
  seg.specificGravity = 1;
  seg.bhStockNo = 2;
  run.p->selectTappiStock = FakeTappiSelection;
  tappiCalls = 0;
  run.Keys("5<Enter>");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_EQ(tappiCalls, 1);
  EXPECT_EQ(seg.fluidNo, 5);
  EXPECT_EQ(seg.duffyStockNo, 7);
  EXPECT_EQ(TrimmedText(seg.fluidName), "Kraft softwood");
  EXPECT_EQ(seg.specificGravity, 0);
  EXPECT_EQ(seg.bhStockNo, 0);
  EXPECT_EQ(run.p->screen.panelLabels[6], "Consistency      :");

  // Without the stock selection in the run the name is left to the data panel.
  run.p->selectTappiStock = nullptr;
  seg.fluidNo = 0;
  run.Keys("5<Enter>");
  ASSERT_TRUE(run.Run(SelectFluid));
  EXPECT_EQ(FieldText(seg.fluidName), std::string(21, ' '));
}

}  // namespace
