// The building loop on a single branch, driven by keys as the engineer types them, with the
// working files checked byte by byte afterwards.
#include "model/builder.h"

#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "builder_test_support.h"

namespace {

TEST_F(BuilderTest, SingleBranchOfPipeElbowsValvesNodeReducerIncreaserAndSpecChange) {
  ASSERT_TRUE(
      Build("12<Enter>"                // segment 1: pipe
            "N<Enter>e<Enter>"         // an elbow in the plane stays inside the segment
            "30.5<Enter>G<Enter>"      // pipe and a gate valve
            "N<Enter>u<Enter>"         // into a vertical run: the segment ends, no elevation asked
            "20<Enter>"                // segment 2: the rise
            "N<Enter>n<Enter>"         // out of the run: the elevation of its top is asked
            "20<Enter><Enter><Enter>"  //   20 ft 0 in 0/16
            "10<Enter>"                // segment 3
            "X<Enter>Y<Enter>"         // a node: segment 4 begins with it
            "5<Enter>"                 //
            "R<Enter>4<Enter>"         // a reducer begins segment 5 of 4 inch pipe
            "8<Enter>"                 //
            "I<Enter>6<Enter>"         // an increaser ends it; segment 6 is 6 inch again
            "15<Enter>"                //
            "Z<Enter>Y<Enter>2<Enter>y<Enter>"  // a specification change begins segment 7
            "7<Enter>"));

  struct Expected {
    const char* description;
    int fromNode, toNode;
    int32_t elevation;
    const char* startDirection;
    float pipeLength;
    const char* size;
    int specNo;
  };
  const Expected expected[] = {
      {"/12/Ne/30.5/G/Nu/", 1, 2, 0, "N   ", 42.5f, "6     ", 1},
      {"/20/Nn/", 2, 3, 0, "U   ", 20, "6     ", 1},
      {"/10/", 3, 4, 3840, "N   ", 10, "6     ", 1},
      {"/X/5/", 4, 5, 3840, "N   ", 5, "6     ", 1},
      {"/R/8/I/", 5, 6, 3840, "N   ", 8, "4     ", 1},
      {"/15/", 6, 7, 3840, "N   ", 15, "6     ", 1},
      {"/Z/7/", 7, 8, 3840, "N   ", 7, "6     ", 2},
  };
  ASSERT_EQ(SegmentsOnDisk(), 7);
  for (int n = 1; n <= 7; ++n) {
    const Expected& e = expected[n - 1];
    const SegmentRecord s = SegmentOnDisk(n);
    EXPECT_EQ(TrimmedText(s.description), e.description) << "segment " << n;
    EXPECT_EQ(FieldText(s.description).size(), 42u);
    EXPECT_EQ(s.fromNode, e.fromNode) << "segment " << n;
    EXPECT_EQ(s.toNode, e.toNode) << "segment " << n;
    EXPECT_EQ(s.nodeElevation, e.elevation) << "segment " << n;
    EXPECT_EQ(FieldText(s.startDirection), e.startDirection) << "segment " << n;
    EXPECT_FLOAT_EQ(s.pipeLengthFt, e.pipeLength) << "segment " << n;
    EXPECT_EQ(FieldText(s.nominalSize), e.size) << "segment " << n;
    EXPECT_EQ(s.specNo, e.specNo) << "segment " << n;
    EXPECT_EQ(s.flowGpm, 500) << "segment " << n;
  }
  // Closed segments carry their flow regime; the diameters follow the size and specification.
  EXPECT_EQ(SegmentOnDisk(1).moodyZone[0], 'T');
  EXPECT_EQ(SegmentOnDisk(6).moodyZone[0], 'T');
  EXPECT_FLOAT_EQ(SegmentOnDisk(5).insideDiameter, 4.026f);
  EXPECT_FLOAT_EQ(SegmentOnDisk(6).insideDiameter, 6.065f);
  EXPECT_FLOAT_EQ(SegmentOnDisk(7).insideDiameter, 5.761f);

  // The counters in the pump record and the branch path follow the segments.
  const std::string pump = FileBytes("NEWPUMP.DB");
  EXPECT_EQ(GetI16(pump, 124), 7);
  EXPECT_EQ(GetI16(pump, 126), 8);
  EXPECT_EQ(Path(), "|1|2|3|4|5|6|7|");
  EXPECT_EQ(P().model.currentDirection, "N   ");

  // The segment file holds nothing but these records, byte for byte as packed.
  const std::string bytes = FileBytes("NEWPUMP.Rec");
  EXPECT_EQ(bytes.substr(0, 159), PackSegment(SegmentOnDisk(1)));
  EXPECT_EQ(bytes.substr(0, 42), "/12/Ne/30.5/G/Nu/" + std::string(25, ' '));
  EXPECT_EQ(bytes.substr(106, 4), std::string(4, '\0'));
}

TEST_F(BuilderTest, ListingLinesShowNodesItemsAndDirections) {
  ASSERT_TRUE(Build("12<Enter>N<Enter>e<Enter>G<Enter>N<Enter>u<Enter>3<Enter>"));
  // Line 1: node 1, the pipe, the initial direction.
  EXPECT_EQ(Listing(1, 1, 7), std::string("   1 \x10 "));
  EXPECT_EQ(Listing(1, 9, 20), "12 ft. of pipe      ");
  EXPECT_EQ(Listing(1, 32, 4), "N   ");
  // Line 2: the elbow as typed (13 characters of its name); no node, nothing written after.
  EXPECT_EQ(Listing(2, 1, 8), std::string(8, '\0'));
  EXPECT_EQ(Listing(2, 9, 13), "90 Degree Elb");
  EXPECT_EQ(Listing(2, 22, 10), std::string(10, '\0'));
  // Line 3 follows the turn: its Dir column shows the new direction.
  EXPECT_EQ(Listing(3, 9, 13), "Gate Valve   ");
  EXPECT_EQ(Listing(3, 32, 4), "E   ");
  // Line 5: the segment that the elbow into the rise opened, with the rise direction.
  EXPECT_EQ(Listing(5, 1, 7), std::string("   2 \x10 "));
  EXPECT_EQ(Listing(5, 9, 20), "3 ft. of pipe       ");
  EXPECT_EQ(Listing(5, 32, 4), "U   ");
  // The next line is the empty end line.
  EXPECT_EQ(ListingText(P(), 6), std::string(36, '\0'));
  EXPECT_EQ(P().model.nextListingLine, 6);
  EXPECT_EQ(P().model.lastListingLine, 5);
  // On the screen the listing starts on row 7 at column 3; the cursor line is highlighted.
  EXPECT_EQ(ScreenText(7, 3, 7), std::string("   1 \x10 "));
  EXPECT_EQ(ScreenText(7, 11, 14), "12 ft. of pipe");
  EXPECT_EQ(CellAt(Console().screen, 12, 3).attr, Attribute(Colour::kWhite, Colour::kBlue));
  EXPECT_EQ(CellAt(Console().screen, 11, 3).attr, Attribute(Colour::kWhite, Colour::kRed));
}

TEST_F(BuilderTest, PipeLengthsAreRoundedToHundredthsInTheirShortestForm) {
  struct Case {
    const char* typed;
    const char* item;
    float length;
  };
  const Case cases[] = {
      {"12.5", "12.5", 12.5f}, {"12.345", "12.35", 12.35f},
      {".25", ".25", 0.25f},   {"6.50", "6.5", 6.5f},
      {"007", "7", 7},         {"0.004", "0", 0},
      {".", "0", 0},           {"1.2.3", "1.2", 1.2f},
  };
  std::string script, description = "/";
  float total = 0;
  for (const Case& c : cases) {
    script += std::string(c.typed) + "<Enter>";
    description += std::string(c.item) + "/";
    total += c.length;
  }
  ASSERT_TRUE(Build(script));
  EXPECT_EQ(TrimmedText(P().model.current.description), description);
  EXPECT_EQ(Description(1), description);
  EXPECT_NEAR(SegmentOnDisk(1).pipeLengthFt, total, 1e-4);
  EXPECT_EQ(Listing(2, 9, 20), "12.35 ft. of pipe   ");
}

TEST_F(BuilderTest, KeysReplaceOneAnotherUntilEnterPlacesWhatIsShown) {
  // Digits then G: the gate valve is placed; G then digits: the pipe.
  ASSERT_TRUE(Build("12G<Enter>B34<Enter>"));
  EXPECT_EQ(Description(1), "/G/34/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(1).pipeLengthFt, 34);
  EXPECT_EQ(Listing(1, 9, 20), "Gate Valve   " + std::string(7, '\0'));
  // A name shown is cleared by the first digit: no letters remain behind the number.
  EXPECT_EQ(Listing(2, 9, 20), "34 ft. of pipe      ");
  // Lower case keys are component keys too.
  ASSERT_TRUE(Build("g<Enter>"));
  EXPECT_EQ(Description(1), "/G/34/G/");
}

TEST_F(BuilderTest, EnterOnTheEmptyEndLineDoesNothing) {
  ASSERT_TRUE(Build("5<Enter><Enter><Enter>"));
  EXPECT_EQ(Description(1), "/5/");
  EXPECT_EQ(P().model.nextListingLine, 2);
  EXPECT_EQ(P().model.listingRow, 8);
  EXPECT_EQ(SegmentsOnDisk(), 1);
}

TEST_F(BuilderTest, FullDescriptionOpensANewSegmentWithItsOwnNode) {
  // "/" + five "123456/" + "12345/" is exactly 42 characters: it stays in segment 1.
  ASSERT_TRUE(
      Build("123456<Enter>123456<Enter>123456<Enter>123456<Enter>123456<Enter>"
            "12345<Enter>"));
  EXPECT_EQ(Description(1).size(), 42u);
  EXPECT_EQ(P().model.currentSegment, 1);
  // The next item would pass 42: it is the first item of segment 2, from node 2.
  ASSERT_TRUE(Build("G<Enter>"));
  EXPECT_EQ(Description(1), "/123456/123456/123456/123456/123456/12345/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(1).pipeLengthFt, 5 * 123456 + 12345);
  EXPECT_EQ(Description(2), "/G/");
  EXPECT_EQ(SegmentOnDisk(2).fromNode, 2);
  EXPECT_EQ(SegmentOnDisk(2).toNode, 3);
  EXPECT_EQ(SegmentOnDisk(2).pipeLengthFt, 0);
  EXPECT_EQ(Listing(7, 1, 7), std::string("   2 \x10 "));
  EXPECT_EQ(Path(), "|1|2|");
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 2);
  EXPECT_EQ(PumpOnDisk().lastNodeNo, 3);

  // A pipe length that rolls over is counted in the segment that holds it.
  ASSERT_TRUE(
      Build("123456<Enter>123456<Enter>123456<Enter>123456<Enter>123456<Enter>"
            "12345<Enter>"));
  EXPECT_EQ(Description(2), "/G/123456/123456/123456/123456/123456/");
  EXPECT_EQ(Description(3), "/12345/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(3).pipeLengthFt, 12345);
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).pipeLengthFt, 5 * 123456);
}

TEST_F(BuilderTest, TypedLengthStopsAtSevenCharacters) {
  ASSERT_TRUE(Build("123456789012<Enter>"));
  EXPECT_EQ(Description(1), "/1234567/");
}

TEST_F(BuilderTest, ElbowIntoARunAsksNoElevationAndOutOfItAsksTheTopElevation) {
  // Into the rise: the keys after "u" are the builder's own, no elevation field waits.
  ASSERT_TRUE(Build("N<Enter>u<Enter>"));
  EXPECT_EQ(Description(1), "/Nu/");
  EXPECT_EQ(P().model.currentSegment, 2);
  EXPECT_TRUE(P().model.newVertical);
  // Out of the rise: the node elevation is asked on the data panel.
  ASSERT_TRUE(Build("N<Enter>e<Enter>10<Enter>6<Enter>8<Enter>"));
  EXPECT_EQ(Description(2), "/Ne/");
  EXPECT_EQ(P().model.current.nodeElevation, 2024);
  EXPECT_EQ(P().model.currentSegment, 3);
  EXPECT_EQ(SegmentOnDisk(2).nodeElevation, 0);
  ASSERT_TRUE(Build("4<Enter>"));
  EXPECT_EQ(SegmentOnDisk(3).nodeElevation, 2024);
  EXPECT_EQ(FieldText(SegmentOnDisk(3).startDirection), "E   ");
  EXPECT_EQ(FieldText(SegmentOnDisk(2).startDirection), "U   ");
}

TEST_F(BuilderTest, FortyFiveDegreeElbowInThePlaneStaysAndIntoARisingRunEndsTheSegment) {
  ASSERT_TRUE(Build("F<Enter>ne<Enter>F<Enter>une<Enter>"));
  // NE -> UNE rises: a code with U or D counts as vertical, so the second elbow ends the
  // segment; the first (N -> NE) stays inside it.
  EXPECT_EQ(Description(1), "/Fne/Fune/");
  EXPECT_EQ(P().model.currentSegment, 2);
}

TEST_F(BuilderTest, RefusedTurnIsAskedAgainAndNothingIsPlacedMeanwhile) {
  EXPECT_FALSE(Build("N<Enter>n<Enter>"));
  EXPECT_EQ(TrimmedText(P().model.current.description), "/");
  EXPECT_EQ(SegmentsOnDisk(), 0);
  ASSERT_TRUE(Build("N<Enter>n<Enter>w<Enter>"));
  EXPECT_EQ(Description(1), "/Nw/");
}

TEST_F(BuilderTest, NodeAnsweredWithAnythingButYPlacesNothing) {
  ASSERT_TRUE(Build("5<Enter>X<Enter>N<Enter>"));
  EXPECT_EQ(Description(1), "/5/");
  EXPECT_EQ(ListingText(P(), 2), std::string(30, '\0') + std::string(6, ' '));
  ASSERT_TRUE(Build("X<Enter><Enter>X<Enter>yy"));
  EXPECT_EQ(Description(1), "/5/");
  EXPECT_EQ(SegmentsOnDisk(), 1);
  // Y (in either case) adds the node.
  ASSERT_TRUE(Build("X<Enter>y<Enter>"));
  EXPECT_EQ(Description(2), "/X/");
  EXPECT_EQ(Listing(2, 1, 7), std::string("   2 \x10 "));
  EXPECT_EQ(Listing(2, 9, 4), "Node");
}

TEST_F(BuilderTest, RefusedReducerLeavesCountersPathAndListingAsBefore) {
  ASSERT_TRUE(Build("10<Enter>"));
  struct Case {
    const char* size;
  };
  for (const char* size : {"8", "6", "10"}) {
    ASSERT_TRUE(Build(std::string("R<Enter>") + size + "<Enter>")) << size;
    EXPECT_EQ(P().model.currentSegment, 1) << size;
    EXPECT_EQ(P().model.pump.lastSegmentNo, 1) << size;
    EXPECT_EQ(P().model.pump.lastNodeNo, 2) << size;
    EXPECT_EQ(PumpOnDisk().lastSegmentNo, 1) << size;
    EXPECT_EQ(PumpOnDisk().lastNodeNo, 2) << size;
    EXPECT_EQ(Path(), "|1|") << size;
    EXPECT_EQ(ListingText(P(), 2), std::string(30, '\0') + std::string(6, ' ')) << size;
    EXPECT_EQ(FieldText(P().model.current.nominalSize), "6     ") << size;
    // The segment before the reducer stays closed on disk.
    EXPECT_EQ(Description(1), "/10/") << size;
    EXPECT_EQ(SegmentOnDisk(1).moodyZone[0], 'T') << size;
  }
  // Building goes on in segment 1.
  ASSERT_TRUE(Build("G<Enter>"));
  EXPECT_EQ(Description(1), "/10/G/");
  EXPECT_EQ(P().model.nextListingLine, 3);

  // A size not in the specification is asked again; a smaller one found is placed.
  ASSERT_TRUE(Build("R<Enter>4.5<Enter>4<Enter>"));
  EXPECT_EQ(Description(2), "/R/");
  EXPECT_EQ(FieldText(SegmentOnDisk(2).nominalSize), "4     ");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).insideDiameter, 4.026f);
  EXPECT_EQ(Path(), "|1|2|");
  EXPECT_EQ(ScreenText(14, 44, 22), "Nom Size   : 4 inch   ");
}

TEST_F(BuilderTest, RefusedReducerOnASegmentThatHoldsNothingLeavesThatSegmentOpen) {
  // The reducer is the first item of segment 1: no segment was opened for it, so none is
  // taken back; segment 1 stays as it was, with its size and its place on the path.
  ASSERT_TRUE(Build("R<Enter>8<Enter>"));
  EXPECT_EQ(P().model.currentSegment, 1);
  EXPECT_EQ(P().model.recordInBuffer, 1);
  EXPECT_EQ(P().model.pump.lastSegmentNo, 1);
  EXPECT_EQ(P().model.pump.lastNodeNo, 2);
  EXPECT_EQ(Path(), "|1|");
  EXPECT_EQ(FieldText(P().model.current.nominalSize), "6     ");
  EXPECT_EQ(P().model.current.fromNode, 1);
  ASSERT_TRUE(Build("5<Enter>"));
  EXPECT_EQ(Description(1), "/5/");
  EXPECT_EQ(SegmentOnDisk(1).fromNode, 1);
  EXPECT_EQ(FieldText(SegmentOnDisk(1).nominalSize), "6     ");
}

TEST_F(BuilderTest, NodeInAVerticalRunIsWrittenWithTheElevationEnteredForIt) {
  // The node's elevation is asked after its item is placed; the record holds it at once.
  ASSERT_TRUE(Build("N<Enter>u<Enter>10<Enter>X<Enter>Y<Enter>12<Enter>6<Enter>0<Enter>"));
  EXPECT_EQ(Description(3), "/X/");
  EXPECT_EQ(SegmentOnDisk(3).nodeElevation, 12 * 192 + 6 * 16);
}

TEST_F(BuilderTest, RefusedItemLeavesTheNodeAndTheDirectionShownOnItsLine) {
  const std::string node1 = std::string("   1 \x10 ");
  const std::string node2 = std::string("   2 \x10 ");
  // Line 1 holds the node of segment 1, which holds nothing yet, and the initial direction.
  for (const char* refused : {"X<Enter>N<Enter>", "Z<Enter>N<Enter>", "R<Enter>8<Enter>"}) {
    ASSERT_TRUE(Build(refused)) << refused;
    EXPECT_EQ(Listing(1, 1, 7), node1) << refused;
    EXPECT_EQ(Listing(1, 9, 22), std::string(22, '\0')) << refused;
    EXPECT_EQ(Listing(1, 32, 4), "N   ") << refused;
  }
  // A turn in the plane shows east on the line after it; refused items there keep it.
  ASSERT_TRUE(Build("5<Enter>N<Enter>e<Enter>"));
  for (const char* refused : {"X<Enter>N<Enter>", "R<Enter>8<Enter>", "I<Enter>4<Enter>"}) {
    ASSERT_TRUE(Build(refused)) << refused;
    EXPECT_EQ(Listing(3, 1, 31), std::string(30, '\0') + " ") << refused;
    EXPECT_EQ(Listing(3, 32, 4), "E   ") << refused;
    EXPECT_EQ(Listing(4, 1, 7), std::string(7, '\0')) << refused;
  }
  // An increaser refused as the only item of the segment after a rise keeps that segment's
  // node and the rise shown on its line.
  ASSERT_TRUE(Build("N<Enter>u<Enter>I<Enter>4<Enter>"));
  EXPECT_EQ(P().model.currentSegment, 2);
  EXPECT_EQ(Listing(4, 1, 7), node2);
  EXPECT_EQ(Listing(4, 9, 22), std::string(22, '\0'));
  EXPECT_EQ(Listing(4, 32, 4), "U   ");
  ASSERT_TRUE(Build("3<Enter>"));
  EXPECT_EQ(Listing(4, 9, 13), "3 ft. of pipe");
  EXPECT_EQ(Description(2), "/3/");
}

TEST_F(BuilderTest, RefusedIncreaserIsTakenOutOfTheClosedSegment) {
  ASSERT_TRUE(Build("10<Enter>I<Enter>6<Enter>"));
  EXPECT_EQ(Description(1), "/10/");
  EXPECT_EQ(TrimmedText(P().model.current.description), "/10/");
  EXPECT_EQ(P().model.currentSegment, 1);
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 1);
  EXPECT_EQ(PumpOnDisk().lastNodeNo, 2);
  EXPECT_EQ(Path(), "|1|");
  EXPECT_EQ(ListingText(P(), 2), std::string(30, '\0') + std::string(6, ' '));
  EXPECT_EQ(ListingText(P(), 3).substr(0, 7), std::string(7, '\0'));
  EXPECT_EQ(P().model.listingRow, 8);

  // Accepted: the increaser ends segment 1; segment 2 is larger and its node column stands
  // on the line after the increaser.
  ASSERT_TRUE(Build("I<Enter>8<Enter>"));
  EXPECT_EQ(Description(1), "/10/I/");
  EXPECT_EQ(Description(2), "/");
  EXPECT_EQ(FieldText(SegmentOnDisk(2).nominalSize), "8     ");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).insideDiameter, 7.981f);
  EXPECT_EQ(Listing(2, 1, 7), std::string(7, '\0'));
  EXPECT_EQ(Listing(3, 1, 7), std::string("   2 \x10 "));
  ASSERT_TRUE(Build("3<Enter>"));
  EXPECT_EQ(Description(2), "/3/");
}

TEST_F(BuilderTest, RefusedOpeningKeepsTheStartDirectionOfTheSegmentItWasTypedIn) {
  // Segment 1 starts north and turns east inside; each refused item that closed it for a
  // moment leaves it starting north.
  struct Case {
    const char* refused;
    const char* description;
  };
  const Case cases[] = {
      {"R<Enter>8<Enter>", "/R/5/Ne/5/G/"},                       // a reducer not smaller
      {"I<Enter>2<Enter>", "/R/5/Ne/5/G/G/"},                     // an increaser not larger
      {"Z<Enter>Y<Enter>10<Enter>y<Enter>", "/R/5/Ne/5/G/G/G/"},  // 2 1/2 not in spec 10
  };
  ASSERT_TRUE(Build("R<Enter>2 1/2<Enter>5<Enter>N<Enter>e<Enter>5<Enter>"));
  for (const Case& c : cases) {
    ASSERT_TRUE(Build(std::string(c.refused) + "G<Enter>")) << c.refused;
    EXPECT_EQ(Description(1), c.description) << c.refused;
    EXPECT_EQ(FieldText(SegmentOnDisk(1).startDirection), "N   ") << c.refused;
    EXPECT_EQ(FieldText(P().model.current.startDirection), "N   ") << c.refused;
    EXPECT_EQ(P().model.currentDirection, "E   ") << c.refused;
  }
}

TEST_F(BuilderTest, SpecificationChangeRefusedWhenTheSizeIsNotInTheNewSpecification) {
  // 2 1/2 inch pipe: specification 10 has no such size.
  ASSERT_TRUE(Build("R<Enter>2 1/2<Enter>5<Enter>"));
  ASSERT_EQ(Description(1), "/R/5/");
  ASSERT_TRUE(Build("Z<Enter>Y<Enter>10<Enter>y<Enter>"));
  EXPECT_EQ(P().model.currentSegment, 1);
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 1);
  EXPECT_EQ(Path(), "|1|");
  EXPECT_EQ(P().model.current.specNo, 1);
  EXPECT_EQ(P().spec.currentSpec, 1);
  EXPECT_EQ(ListingText(P(), 3), std::string(30, '\0') + std::string(6, ' '));
  EXPECT_EQ(P().model.nextListingLine, 3);
  // Building goes on in the old specification.
  ASSERT_TRUE(Build("7<Enter>"));
  EXPECT_EQ(Description(1), "/R/5/7/");
  EXPECT_EQ(SegmentOnDisk(1).specNo, 1);

  // Answered N: nothing is placed.
  ASSERT_TRUE(Build("Z<Enter>x<Enter>N<Enter>"));
  EXPECT_EQ(Description(1), "/R/5/7/");
  EXPECT_EQ(P().model.currentSegment, 1);
}

TEST_F(BuilderTest, SizeValuesOfNominalSizes) {
  struct Case {
    const char* size;
    double value;
  };
  const Case cases[] = {{"2 1/2", 2.5}, {"1 1/4", 1.25}, {"3/4", 0.75},   {" 6 ", 6},
                        {"10", 10},     {"", 0},         {"1/2", 0.5},    {"3/0", 0},
                        {"x", 0},       {"1 1/", 1},     {"6.065", 6.065}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SizeValue(c.size), c.value) << c.size;
}

TEST_F(BuilderTest, ListingIsFullAtLine500) {
  Program& p = P();
  p.model.listingTop = 490;
  p.model.listingRow = 16;  // line 500
  p.model.nextListingLine = 500;
  ASSERT_TRUE(Build("G<Enter>"));
  EXPECT_EQ(TrimmedText(p.model.current.description), "/");
  EXPECT_EQ(SegmentsOnDisk(), 0);
  EXPECT_EQ(ListingText(p, 500), std::string(30, '\0') + std::string(6, ' '));
  EXPECT_EQ(p.model.listingRow, 16);
}

TEST_F(BuilderTest, ResultsKeyNeedsTheEndItemAndThenStartsTheAnalysis) {
  static int runs = 0;
  runs = 0;
  P().runResults = [](Program&) { ++runs; };
  ASSERT_TRUE(Build("5<Enter><F9>"));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(P().model.analysisRunning);
  PutListingText(P().model, 1, 9, "End of Branch");
  ASSERT_TRUE(Build("<F9>"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(P().model.analysisRunning);
}

TEST_F(BuilderTest, AfterTheResultsTheBranchIsShownAgainFromItsFirstLine) {
  AssumePump();
  // Home on the end line ends the branch.
  ASSERT_TRUE(Build(std::string("5<Enter>G<Enter><Home>") + kEndAnswers));
  // The results and reports leave their own screen and buffers behind.
  P().runResults = [](Program& p) {
    ClearScreen(p.console->screen, 7, 0);
    AssignText(p.model.current.description, "/99/");
  };
  ASSERT_TRUE(Build("<F9>"));
  const TextScreen& s = Console().screen;
  EXPECT_EQ(ScreenChars(s, 5, 3, 33), " Node    Component            Dir");
  EXPECT_NE(ScreenChars(s, 7, 3, 36).find("5 ft. of pipe"), std::string::npos);
  EXPECT_EQ(P().model.listingTop + P().model.listingRow - 6, 1);
  EXPECT_EQ(TrimmedText(P().model.current.description).substr(0, 3), "/5/");
}

TEST_F(BuilderTest, BoundFunctionKeysRunTheirProcedureAndUnboundOnesDoNothing) {
  static int f5Runs = 0;
  f5Runs = 0;
  BindFunctionKey(P(), 5, [](Program&) { ++f5Runs; });
  ASSERT_TRUE(Build("5<Enter>"));
  const std::string before = ScreenDump(Console().screen);
  const std::string segmentBefore = TrimmedText(P().model.current.description);
  ASSERT_TRUE(Build("<F5><F3><F8>"));
  EXPECT_EQ(f5Runs, 1);
  EXPECT_EQ(ScreenDump(Console().screen), before);
  EXPECT_EQ(TrimmedText(P().model.current.description), segmentBefore);
  // F1, F2, F9 and F10 are no table keys.
  for (int key : {Key::kF1, Key::kF2, Key::kF9, Key::kF10, int{'A'}, Key::kHome})
    EXPECT_EQ(BoundFunctionKey(P(), key), nullptr) << key;
  EXPECT_NE(BoundFunctionKey(P(), 0x3F00), nullptr);
}

TEST_F(BuilderTest, HelpKeyShowsTheKeyIndexAndRestoresTheScreen) {
  ASSERT_TRUE(Build("5<Enter>"));
  const std::string before = ScreenDump(Console().screen);
  Console().logScreens = true;
  ASSERT_TRUE(Build("<F1>G"));
  // The key that closes the index is read while the index is shown.
  const std::string& log = Console().screenLog;
  const size_t second = log.find("=== key 2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(log.find("C O M P O N E N T", second), std::string::npos);
  EXPECT_EQ(P().builder.pendingKey, 0);  // the key that closed the index is not taken
  EXPECT_EQ(ListingText(P(), 2), std::string(36, '\0'));
  EXPECT_EQ(ScreenDump(Console().screen), before);
}

TEST_F(BuilderTest, ListingPagesByTenLinesGoingDownAndUp) {
  std::string script;
  for (int i = 1; i <= 11; ++i) script += std::to_string(i) + "<Enter>";
  ASSERT_TRUE(Build(script));
  // Line 12, the end line, is the second line of the second page.
  EXPECT_EQ(P().model.listingTop, 10);
  EXPECT_EQ(P().model.listingRow, 8);
  EXPECT_EQ(ScreenText(7, 11, 14), "11 ft. of pipe");
  // Up twice: line 10, back on the first page at row 16.
  ASSERT_TRUE(Build("<Up><Up>"));
  EXPECT_EQ(P().model.listingTop, 0);
  EXPECT_EQ(P().model.listingRow, 16);
  EXPECT_EQ(P().builder.lastItem, "10");
  EXPECT_EQ(ScreenText(16, 11, 14), "10 ft. of pipe");
  // PgUp on the first page acts as Home.
  ASSERT_TRUE(Build("<PgUp>"));
  EXPECT_EQ(P().model.listingRow, 7);
  EXPECT_EQ(P().builder.lastItem, "1");
  // Down runs back to the end line.
  ASSERT_TRUE(Build("<Down*11>"));
  EXPECT_EQ(Line(), 12);
  ASSERT_TRUE(Build("12<Enter>"));
  EXPECT_EQ(Description(1).substr(Description(1).size() - 6), "11/12/");
}

}  // namespace
