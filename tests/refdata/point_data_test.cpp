// EnterPointData on the data panel: flow with the fluid-change question, the temperature
// limits of the water table, the looked-up properties, the consistency limits of stock, the
// carry-over of an entered liquid, the pipe size and the elevation of the new node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/cp437.h"
#include "model/records.h"
#include "refdata/fluids.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"
#include "refdata_screen_support.h"

namespace {

// A run ready for the first point: tables loaded, specification 1 in force, water chosen, the
// direction not asked.
void Prepare(ScreenRun& run, int fluidNo = 1) {
  Program& p = *run.p;
  LoadWaterTable(p);
  LoadLiquidMenu(p);
  LoadStockTable(p);
  p.spec.currentSpec = 1;
  LoadSpec(p);
  p.model.current.specNo = 1;
  p.builder.noDirection = true;
  run.console.logScreens = true;
  SegmentRecord& seg = p.model.current;
  seg.fluidNo = static_cast<int16_t>(fluidNo);
  if (fluidNo >= 1 && fluidNo <= 3) AssignText(seg.fluidName, p.ref.liquidMenu[fluidNo]);
  if (fluidNo == 4) {
    AssignText(seg.fluidName, p.ref.stockTable[3].name);
    seg.bhStockNo = 3;
    seg.stockFactor = p.ref.stockTable[3].factor;
    p.screen.panelLabels[1] = "Stock     :";
    p.screen.panelLabels[6] = "Consistency      :";
  }
}

bool Logged(const ScreenRun& run, const std::string& text) {
  return run.console.screenLog.find(text) != std::string::npos;
}

// The row of the water table at a temperature, when there is one.
const WaterRow* TableRow(const Program& p, float t) {
  for (int i = 1; i <= 333; ++i)
    if (p.ref.waterTable[i].temperatureF == t) return &p.ref.waterTable[i];
  return nullptr;
}

TEST(EnterPointData, FirstPointOfWater) {
  ScreenRun run;
  Prepare(run);
  run.Keys("100<Enter>60<Enter>6<Enter>10<Enter>6<Enter>8<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  const SegmentRecord& seg = run.p->model.current;
  EXPECT_FLOAT_EQ(seg.flowGpm, 100);
  EXPECT_FLOAT_EQ(seg.temperatureF, 60);
  const WaterRow* row = TableRow(*run.p, 60);
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(seg.specificGravity, row->specificGravity);
  EXPECT_FLOAT_EQ(seg.viscosity, row->viscosity);
  EXPECT_FLOAT_EQ(seg.carrierViscosity, row->viscosity);
  EXPECT_FLOAT_EQ(seg.vaporPressurePsia, row->vaporPressurePsia);
  EXPECT_EQ(TrimmedText(seg.nominalSize), "6");
  EXPECT_FLOAT_EQ(seg.insideDiameter, 6.065f);
  EXPECT_EQ(seg.nodeElevation, 2024);
  EXPECT_EQ(run.p->builder.elevationChange, 2024);
  EXPECT_TRUE(run.p->builder.nodeElevationSet);
  EXPECT_FALSE(Logged(run, "FLUID CHANGE"));

  EXPECT_EQ(run.Chars(5, 44, 18), "Fluid     :  Water");
  EXPECT_EQ(run.Chars(6, 44, 21), "Flow Rate :   100 GPM");
  EXPECT_EQ(run.Chars(8, 44, 25), std::string("Temperature - F  :  60.0") + "\xF8");
  EXPECT_EQ(run.Chars(13, 57, 9), "CS SCH 40");
  EXPECT_EQ(run.Chars(14, 44, 20), "Nom Size   : 6 inch ");
  EXPECT_EQ(run.Chars(16, 44, 35), "New Node El:" + std::string(6, ' ') + "10 ft  6 in  8/16");
  EXPECT_EQ(run.At(16, 60).attr, Attribute(15, 1));
}

TEST(EnterPointData, TemperatureLimitsOfTheWaterTable) {
  struct Case {
    const char* temperature;
    bool asked;
    const char* message;
  };
  const Case cases[] = {
      {"32", false, ""},
      {"705.4", false, ""},
      {"31.9", true, "Minimum temperature for water "},
      {"705.5", true, "Maximum temperature for water "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    ScreenRun run;
    Prepare(run);
    run.p->builder.nodeElevationSet = true;
    // Y changes the temperature: 60 is typed next.
    run.Keys(std::string("100<Enter>") + c.temperature + "<Enter>" +
             (c.asked ? "y<Enter>60<Enter>" : "") + "6<Enter>");
    ASSERT_TRUE(run.Run(EnterPointData));
    EXPECT_TRUE(run.AllKeysUsed());
    EXPECT_EQ(Logged(run, "Change Temperature (Y/N) ? "), c.asked);
    if (c.asked) {
      EXPECT_TRUE(Logged(run, c.message));
    }
    const SegmentRecord& seg = run.p->model.current;
    EXPECT_FLOAT_EQ(seg.temperatureF,
                    c.asked ? 60.0f : static_cast<float>(std::stod(c.temperature)));
    EXPECT_GT(seg.specificGravity, 0);
    EXPECT_GT(seg.vaporPressurePsia, 0);
    EXPECT_GT(seg.viscosity, 0);
  }
}

TEST(EnterPointData, OutsideTheTableThePropertiesAreEnteredByHand) {
  ScreenRun run;
  Prepare(run);
  run.p->builder.nodeElevationSet = true;
  // N keeps 720; zero or empty entries are asked again (no previous value to fall back on).
  run.Keys(
      "100<Enter>720<Enter>n<Enter>0<Enter>.95<Enter><Enter>.1<Enter>-2<Enter>3000<Enter>"
      "6<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  const SegmentRecord& seg = run.p->model.current;
  EXPECT_FLOAT_EQ(seg.temperatureF, 720);
  EXPECT_FLOAT_EQ(seg.specificGravity, 0.95f);
  EXPECT_FLOAT_EQ(seg.viscosity, 0.1f);
  EXPECT_FLOAT_EQ(seg.vaporPressurePsia, 3000);
}

TEST(EnterPointData, ConsistencyLimitsOfStock) {
  struct Case {
    const char* keys;  // the consistency entries
    int fluidNo;
    float viscosity;  // 0: the water viscosity of the last row examined
    bool refused;
  };
  const Case cases[] = {
      {"2<Enter>", 4, 2, false},
      {"1.99<Enter>", 2, 0, false},
      {"6<Enter>", 4, 6, false},
      {"6.01<Enter>4<Enter>", 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenRun run;
    Prepare(run, 4);
    run.p->builder.nodeElevationSet = true;
    run.Keys(std::string("100<Enter>61.5<Enter>") + c.keys + "6<Enter>");
    ASSERT_TRUE(run.Run(EnterPointData));
    EXPECT_TRUE(run.AllKeysUsed());
    const SegmentRecord& seg = run.p->model.current;
    EXPECT_EQ(seg.fluidNo, c.fluidNo);
    EXPECT_EQ(Logged(run, "handle consistencies greater than 6%"), c.refused);
    const WaterProperties w = LookUpWater(run.p->ref, 61.5);
    const float lastRowViscosity = run.p->ref.waterTable[w.lastRow].viscosity;
    EXPECT_FLOAT_EQ(seg.carrierViscosity, lastRowViscosity);
    if (c.fluidNo == 2) {
      EXPECT_FLOAT_EQ(seg.viscosity, lastRowViscosity);
      EXPECT_EQ(TrimmedText(seg.fluidName), run.p->ref.liquidMenu[2]);
      EXPECT_EQ(seg.bhStockNo, 0);
      EXPECT_EQ(seg.stockFactor, 0);
      EXPECT_EQ(run.p->screen.panelLabels[1], "Liquid    :  ");
      EXPECT_EQ(run.Chars(10, 44, 18), "Viscosity        :");
      EXPECT_EQ(run.Chars(10, 70, 3), "CPS");
    } else {
      EXPECT_FLOAT_EQ(seg.viscosity, c.viscosity);
      EXPECT_EQ(run.Chars(10, 70, 1), "%");
    }
  }
}

// The segment after a first point of an entered liquid: the previous buffer holds the first.
void PrepareSecondPoint(ScreenRun& run) {
  Prepare(run, 6);
  Program& p = *run.p;
  SegmentRecord& seg = p.model.current;
  AssignText(seg.fluidName, "Oil");
  seg.flowGpm = 100;
  seg.temperatureF = 100;
  seg.specificGravity = 0.9f;
  seg.viscosity = 50;
  seg.vaporPressurePsia = 1;
  AssignText(seg.nominalSize, "6");
  seg.insideDiameter = 6.065f;
  p.spec.sizeFound = -1;
  p.model.previous = seg;
  p.model.recordInBuffer = 2;
  p.builder.nodeElevationSet = true;
}

TEST(EnterPointData, EnteredLiquidCarriesItsPropertiesWhileNameAndTemperatureStay) {
  ScreenRun run;
  PrepareSecondPoint(run);
  run.Keys("");
  ASSERT_TRUE(run.Run(EnterPointData));  // nothing is asked
  EXPECT_FLOAT_EQ(run.p->model.current.viscosity, 50);

  // A new temperature asks for all three properties again.
  run.p->model.current.temperatureF = 0;
  run.Keys("120<Enter>.88<Enter>40<Enter>2<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  const SegmentRecord& seg = run.p->model.current;
  EXPECT_FLOAT_EQ(seg.specificGravity, 0.88f);
  EXPECT_FLOAT_EQ(seg.viscosity, 40);
  EXPECT_FLOAT_EQ(seg.carrierViscosity, 40);
  EXPECT_FLOAT_EQ(seg.vaporPressurePsia, 2);
}

TEST(EnterPointData, FluidChangeIsAskedOnlyWhenTheFlowRises) {
  struct Case {
    const char* flow;
    int record;
    bool alreadyAsked;
    bool asked;
  };
  const Case cases[] = {
      {"150", 2, false, true},   // more than before
      {"100", 2, false, false},  // the same
      {"80", 2, false, false},   // less
      {"150", 1, false, false},  // the first segment
      {"150", 2, true, false},   // the builder asked already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flow) + " record " + std::to_string(c.record));
    ScreenRun run;
    PrepareSecondPoint(run);
    run.p->model.current.flowGpm = 0;
    run.p->model.recordInBuffer = c.record;
    run.p->builder.fluidChangeAsked = c.alreadyAsked;
    // N: the same liquid goes on; its temperature is asked again and, being the same, keeps
    // the properties.
    run.Keys(std::string(c.flow) + "<Enter>" + (c.asked ? "n<Enter>100<Enter>" : ""));
    ASSERT_TRUE(run.Run(EnterPointData));
    EXPECT_TRUE(run.AllKeysUsed());
    EXPECT_EQ(Logged(run, "FLUID CHANGE here (Y/N)? "), c.asked);
    EXPECT_FLOAT_EQ(run.p->model.current.flowGpm, std::stof(c.flow));
    if (c.asked) {
      EXPECT_FLOAT_EQ(run.p->model.previous.flowGpm, 150);
    }
    // The builder's note is used up when the question is not asked.
    if (!c.asked) {
      EXPECT_FALSE(run.p->builder.fluidChangeAsked);
    }
  }
}

TEST(EnterPointData, FluidChangeYesChoosesTheFluidAgain) {
  ScreenRun run;
  PrepareSecondPoint(run);
  run.p->model.current.flowGpm = 0;
  run.Keys("150<Enter>y<Enter>1<Enter>60<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  const SegmentRecord& seg = run.p->model.current;
  EXPECT_EQ(seg.fluidNo, 1);
  EXPECT_EQ(TrimmedText(seg.fluidName), "Water");
  EXPECT_FLOAT_EQ(seg.flowGpm, 150);
  EXPECT_FLOAT_EQ(seg.temperatureF, 60);
  EXPECT_TRUE(Logged(run, "Fluid Selection"));
}

TEST(EnterPointData, SizeNotInTheSpecificationIsAskedAgain) {
  ScreenRun run;
  Prepare(run);
  run.p->builder.nodeElevationSet = true;
  run.p->builder.editFlag = true;  // the message stays until the size is asked again
  // 6.0 is not the table's 6; Enter alone, or a leading blank, with no previous size asks
  // again.
  run.Keys("100<Enter>60<Enter>6.0<Enter><Enter> 8<Enter>6<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_TRUE(Logged(run, "6.0 inch pipe is not included"));
  // Enter alone takes the mark as the size, a leading blank the previous size (none): both are
  // looked up and refused with the message.
  EXPECT_TRUE(Logged(run, Utf8FromCp437("\x16 inch pipe is not included")));
  EXPECT_TRUE(Logged(run, "  inch pipe is not included"));
  EXPECT_EQ(run.p->spec.sizeFound, -1);
  EXPECT_FLOAT_EQ(run.p->model.current.insideDiameter, 6.065f);
}

// A liquid of the engineer's own on the first point: with no previous name the mark is offered,
// and Enter on it makes the mark the name.
TEST(EnterPointData, EnterOnTheMarkMakesTheMarkTheName) {
  ScreenRun run;
  Prepare(run, 6);
  run.p->builder.nodeElevationSet = true;
  run.Keys("<Enter>100<Enter>60<Enter>1.1<Enter>2<Enter>.5<Enter>6<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_EQ(TrimmedText(run.p->model.current.fluidName), "\x16");
  EXPECT_FLOAT_EQ(run.p->model.current.specificGravity, 1.1f);
}

// The temperature question takes Y or N alone; an answer that only begins with one is asked
// again.
TEST(EnterPointData, TemperatureQuestionTakesOnlyYOrN) {
  ScreenRun run;
  Prepare(run);
  run.p->builder.nodeElevationSet = true;
  run.Keys("100<Enter>20<Enter>NOn<Enter>1<Enter>1.5<Enter>.1<Enter>6<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  const SegmentRecord& seg = run.p->model.current;
  EXPECT_FLOAT_EQ(seg.temperatureF, 20);
  EXPECT_FLOAT_EQ(seg.viscosity, 1.5f);
}

TEST(EnterPointData, NegativeFeetMakeTheWholeElevationNegative) {
  ScreenRun run;
  Prepare(run);
  run.Keys("100<Enter>60<Enter>6<Enter>-1<Enter>6<Enter><Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_EQ(run.p->model.current.nodeElevation, -288);
}

}  // namespace

namespace {

TEST(EnterPointData, InitialDirectionIsAskedOnceAfterTheFirstPoint) {
  ScreenRun run;
  Prepare(run);
  run.p->builder.noDirection = false;
  run.Keys("100<Enter>60<Enter>6<Enter><Enter><Enter><Enter>N<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
  EXPECT_TRUE(Logged(run, "Initial System Direction : "));
  EXPECT_EQ(run.p->model.currentDirection, "N   ");

  // Once a direction is accepted, later points leave it to the builder.
  run.p->model.current.flowGpm = 0;
  run.p->builder.nodeElevationSet = true;
  run.Keys("100<Enter>");
  ASSERT_TRUE(run.Run(EnterPointData));
  EXPECT_TRUE(run.AllKeysUsed());
}

}  // namespace
