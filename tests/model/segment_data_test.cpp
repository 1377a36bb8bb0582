/*
 * Checks the data panel that ShowSegmentData draws for the segment in force, by reading characters
 * and colours back from the screen. The fixture fills in one liquid segment, and the tests alter a
 * few fields before drawing. Drawing also changes the program's state: a segment can take over the
 * current specification, or the other way round.
 */
#include "model/segment_data.h"
#include "screen/displays.h"
#include "screen/screen_services.h"
#include "../screen/screen_test_support.h"

class SegmentDataTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    DrawWorkScreen(p);
    p.model.pump.lastSegmentNo = 3;
    p.model.currentBranch = 2;
    p.spec.currentSpec = 4;
    // The row named "6" matches the segment's nominal size and supplies the inside diameter of
    // 6.065 expected after drawing.
    p.spec.sizes = {{"4", 4.026f}, {"6", 6.065f}};
    p.ref.specList[4].shortName = "CS SCH 40";
    SegmentRecord& s = p.model.current;
    s.fromNode = 3;
    s.toNode = 4;
    AssignText(s.fluidName, "Water");
    s.fluidNo = 1;
    s.flowGpm = 500;
    s.temperatureF = 68;
    s.specificGravity = 0.998f;
    s.viscosity = 1.002f;
    s.vaporPressurePsia = 0.339f;
    AssignText(s.nominalSize, "6");
    // Elevations count sixteenths of an inch, 192 to the foot, so this is 2304 + 48 + 8 = 2360.
    s.nodeElevation = 12 * 192 + 3 * 16 + 8;  // 12 ft 3 in 8/16
  }
};

TEST_F(SegmentDataTest, PanelOfALiquidSegment) {
  ShowSegmentData(p);
  EXPECT_EQ(Text(2, 52, 20), "Node   3 to Node   4");
  EXPECT_EQ(Text(5, 44, 34), "Fluid     :  Water                ");
  EXPECT_EQ(Text(6, 44, 31), "Flow Rate :   500 GPM          ");
  EXPECT_EQ(Text(8, 44, 24), "Temperature - F  :  68.0");
  EXPECT_EQ(Text(9, 44, 35), "Specific Gravity :   0.998         ");
  EXPECT_EQ(Text(10, 44, 32), "Viscosity        :   1.00 CPS   ");
  EXPECT_EQ(Text(11, 44, 31), "Vapor Pressure   :   0.339 PSIA");
  EXPECT_EQ(Text(13, 44, 22), "Pipe Spec  : CS SCH 40");
  EXPECT_EQ(Text(14, 44, 31), "Nom Size   : 6 inch            ");
  EXPECT_EQ(Text(16, 44, 35), "New Node El :     12 ft  3 in  8/16");
  EXPECT_EQ(Attr(6, 44), Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(Attr(16, 78), Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(p.model.current.specNo, 4) << "the segment takes the specification in force";
  EXPECT_FLOAT_EQ(p.model.current.insideDiameter, 6.065f);
}

TEST_F(SegmentDataTest, StockShowsConsistencyThenALiquidViscosity) {
  // Fluid number 4 turns the viscosity field into a consistency in percent; under number 2 the
  // same 3.5 reads as CPS.
  p.model.current.fluidNo = 4;
  p.model.current.viscosity = 3.5f;
  ShowSegmentData(p);
  EXPECT_EQ(Text(10, 44, 31), "Consistency      :   3.50 %    ");
  EXPECT_EQ(p.screen.panelLabels[6], "Consistency      :");
  p.model.current.fluidNo = 2;
  ShowSegmentData(p);
  EXPECT_EQ(Text(10, 44, 32), "Viscosity        :   3.50 CPS   ");
}

TEST_F(SegmentDataTest, ASegmentWithItsOwnSpecificationMakesItCurrent) {
  // A number already on the segment wins over the 4 set up as current.
  p.model.current.specNo = 7;
  p.ref.specList[7].shortName = "SS 10S";
  ShowSegmentData(p);
  EXPECT_EQ(p.spec.currentSpec, 7);
  EXPECT_EQ(Text(13, 57, 6), "SS 10S");
}

TEST_F(SegmentDataTest, MonitoringFollowsOnlyInsideTheBuiltModel) {
  ShowSegmentData(p);
  EXPECT_EQ(Text(18, 51, 18), std::string(18, ' '));
  // The first draw left these 18 columns blank; the edit flag is what differs now.
  p.builder.editFlag = true;
  p.model.current.insideDiameter = 6.065f;
  ShowSegmentData(p);
  EXPECT_EQ(Text(18, 51, 18), "INSTANT MONITORING");
}
