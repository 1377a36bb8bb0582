// Loading a branch from the working files, browsing with the cursor keys, ending a branch with
// Home, the branch keys, F10 and cutting the system back at a node.
#include "model/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "builder_test_support.h"
#include "model/directions.h"
#include "model/loader.h"

namespace {

class EditorTest : public BuilderTest {
 protected:
  // Writes segment n with a description, its nodes and start direction.
  void Segment(int n, const std::string& description, int from, int to, const char* dir = "N") {
    SegmentRecord s = P().model.current;
    AssignText(s.description, description);
    s.fromNode = static_cast<int16_t>(from);
    s.toNode = static_cast<int16_t>(to);
    AssignText(s.startDirection, PadDirection(dir));
    WriteSegment(P(), n, s);
  }
  void Branch(int n, int16_t complete, float endPressure, int32_t endLevel) {
    BranchRecord b;
    b.complete = complete;
    b.endPressurePsig = endPressure;
    b.endLevel = endLevel;
    WriteBranch(P(), n, b);
  }
  void Counters(int lastSegment, int lastNode) {
    P().model.pump.lastSegmentNo = static_cast<int16_t>(lastSegment);
    P().model.pump.lastNodeNo = static_cast<int16_t>(lastNode);
    WritePump(P());
  }
  void Load(int branch) {
    P().model.currentBranch = branch;
    LoadModel(P());
  }
  bool Played(const std::string& notes) {
    const auto& t = Console().tones;
    return std::find(t.begin(), t.end(), notes) != t.end();
  }
};

TEST_F(EditorTest, LoadingAPathListsTheItemsOfItsSegmentsInOrder) {
  Segment(1, "/10/G/", 1, 2);
  Segment(2, "/Me/", 2, 3);
  Segment(3, "/5/", 3, 4, "E");
  Segment(4, "/6/", 4, 5, "E");
  Segment(5, "/7/E/", 3, 6, "E");
  Counters(5, 6);
  P().model.branchCount = 1;
  P().model.branchPaths[1] = "|1|2|5|4|";  // loading stops at the end item
  P().model.pumpSpecificGravity = 0;
  Load(1);
  const Program& p = P();
  EXPECT_EQ(Listing(1, 1, 7), std::string("   1 \x10 "));
  EXPECT_EQ(Listing(1, 9, 20), "10 ft. of pipe      ");
  EXPECT_EQ(Listing(1, 32, 4), "N   ");
  EXPECT_EQ(Listing(2, 1, 7), std::string(7, '\0'));
  EXPECT_EQ(Listing(2, 9, 20), "Gate Valve          ");
  EXPECT_EQ(Listing(3, 1, 7), std::string("   2 \x10 "));
  EXPECT_EQ(Listing(3, 9, 20), "Pump                ");
  EXPECT_EQ(Listing(4, 1, 7), std::string("   3 \x10 "));
  EXPECT_EQ(Listing(4, 9, 20), "7 ft. of pipe       ");
  EXPECT_EQ(Listing(4, 32, 4), "E   ");  // the line after the pump shows its direction
  EXPECT_EQ(Listing(5, 9, 13), "End of Branch");
  EXPECT_EQ(ListingText(p, 6), std::string(36, '\0'));
  EXPECT_EQ(p.model.lastListingLine, 5);
  EXPECT_EQ(p.model.nextListingLine, 6);
  EXPECT_EQ(p.model.branchStored, -1);
  EXPECT_FLOAT_EQ(p.model.pumpSpecificGravity, 1);
  EXPECT_EQ(TrimmedText(p.model.pumpSegment.description), "/Me/");
  // The first segment is in the buffer and the cursor is on line 1.
  EXPECT_EQ(p.model.recordInBuffer, 1);
  EXPECT_EQ(p.model.listingRow, 7);
  EXPECT_EQ(p.builder.lastItem, "10");
  EXPECT_EQ(ScreenText(9, 11, 4), "Pump");
}

TEST_F(EditorTest, UpFromTheEndLineDiscardsAnUnplacedItemAndCompletesTheBranch) {
  ASSERT_TRUE(Build("10<Enter>G<Up>"));
  EXPECT_EQ(Description(1), "/10/");
  EXPECT_EQ(Listing(2, 9, 23), std::string(23, '\0'));
  EXPECT_EQ(BranchOnDisk(1).complete, -1);
  EXPECT_EQ(FileBytes("NEWPUMP.DAT"), "|1|\r\n");
  EXPECT_EQ(P().model.listingRow, 7);
  EXPECT_TRUE(P().builder.editFlag);
  EXPECT_TRUE(P().builder.advanceRequest);
  // Typed items are not taken while browsing; Down goes back to the end line, where the
  // request of the browse ends with it.
  ASSERT_TRUE(Build("5<Enter>"));
  EXPECT_EQ(Description(1), "/10/");
  EXPECT_EQ(P().model.listingRow, 8);
  EXPECT_FALSE(P().builder.advanceRequest);
  ASSERT_TRUE(Build("5<Enter>"));
  EXPECT_EQ(Description(1), "/10/5/");
}

TEST_F(EditorTest, HomeOnTheEndLineEndsTheBranchAndDownStopsAtTheEndItem) {
  AssumePump();
  ASSERT_TRUE(Build(std::string("10<Enter>20<Enter><Home>") + kEndAnswers));
  EXPECT_EQ(Description(1), "/10/20/E/");
  EXPECT_EQ(Listing(3, 9, 13), "End of Branch");
  EXPECT_EQ(BranchOnDisk(1).complete, -1);
  EXPECT_FLOAT_EQ(BranchOnDisk(1).endPressurePsig, 7.5f);
  EXPECT_EQ(P().model.listingRow, 7);
  ASSERT_TRUE(Build("<Down><Down><Down><Down>"));
  EXPECT_EQ(P().model.listingRow, 9);  // on the end item, line 3
  EXPECT_EQ(Description(1), "/10/20/E/");
}

TEST_F(EditorTest, PageDownWithFewerThanTenLinesBelowActsAsEnd) {
  ASSERT_TRUE(Build("10<Enter>20<Enter>30<Enter><Up><Up><Up>"));
  EXPECT_EQ(P().model.listingRow, 7);
  ASSERT_TRUE(Build("<PgDn>"));
  EXPECT_EQ(P().model.listingRow, 10);  // the end line, line 4
  EXPECT_EQ(P().model.descriptionCursor, 10);
  ASSERT_TRUE(Build("40<Enter>"));
  EXPECT_EQ(Description(1), "/10/20/30/40/");
}

TEST_F(EditorTest, BranchKeysNeedTheEndItemAndStopAtTheEndsOfTheList) {
  P().config.soundOn = -1;
  AssumePump();
  ASSERT_TRUE(Build("10<Enter>+"));
  EXPECT_TRUE(Played("O4 T250 A"));
  EXPECT_EQ(P().model.currentBranch, 1);
  ASSERT_TRUE(Build(std::string("<Home>") + kEndAnswers + "+"));
  EXPECT_TRUE(Played("O3T120A"));
  EXPECT_EQ(P().model.currentBranch, 1);
  ASSERT_TRUE(Build("-"));
  EXPECT_EQ(P().model.currentBranch, 1);
}

TEST_F(EditorTest, SegmentDataKeyOffersTheValuesInForceAndRewritesTheRecordInPlace) {
  ASSERT_TRUE(Build("10<Enter><Up>"));
  Console().logScreens = true;
  ASSERT_TRUE(
      Build("<F10>Y<Enter>N<Enter>N<Enter>"
            "<Enter><Enter><Enter>5<Enter><Enter><Enter>"));
  const SegmentRecord s = SegmentOnDisk(1);
  EXPECT_EQ(SegmentsOnDisk(), 1);
  EXPECT_EQ(TrimmedText(s.description), "/10/");
  EXPECT_FLOAT_EQ(s.flowGpm, 500);
  EXPECT_FLOAT_EQ(s.temperatureF, 60);
  EXPECT_EQ(s.nodeElevation, 5 * 192);
  EXPECT_EQ(FieldText(s.nominalSize), "6     ");
  // The flow entry, read at key 8, offered the flow in force as its default.
  const std::string& log = Console().screenLog;
  const size_t at = log.find("=== key 8\n");
  ASSERT_NE(at, std::string::npos);
  size_t row = at;
  for (int i = 0; i < 6; ++i) row = log.find('\n', row) + 1;
  const std::string flowRow = log.substr(row, log.find('\n', row) - row);
  EXPECT_NE(flowRow.find("Flow Rate :  500"), std::string::npos) << flowRow;
}

TEST_F(EditorTest, CuttingBranchOneAtSegmentFiveRemovesTheBranchBeyondIt) {
  // Branch 1: segments 1 to 9; branch 2 left it after segment 7, branch 3 after segment 3.
  for (int n = 1; n <= 8; ++n) Segment(n, "/" + std::to_string(n) + "/", n, n + 1);
  Segment(9, "/E/", 9, 10);
  Segment(10, "/E/", 8, 11);
  Segment(11, "/E/", 4, 12);
  Counters(11, 12);
  Program& p = P();
  p.model.branchCount = 3;
  p.model.branchPaths[1] = "|1|2|3|4|5|6|7|8|9|";
  p.model.branchPaths[2] = "|1|2|3|4|5|6|7|10|";
  p.model.branchPaths[3] = "|1|2|3|11|";
  for (int n = 1; n <= 3; ++n) Branch(n, -1, 5, 100);
  Load(1);
  ASSERT_EQ(p.model.lastListingLine, 9);

  // On segment 1 the cut is refused.
  ASSERT_TRUE(Build("<Space>"));
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|3|4|5|6|7|8|9|");
  ASSERT_TRUE(Build("<Down><Down><Down><Down><Space>Y<Enter>"));
  EXPECT_EQ(FileBytes("NEWPUMP.DAT"), "|1|2|3|4|\r\n\r\n|1|2|3|11|\r\n");
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|3|4|12|");
  EXPECT_EQ(p.model.branchPaths[2], "");
  EXPECT_EQ(p.model.branchPaths[3], "|1|2|3|11|");
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(BranchOnDisk(n).complete, 0) << n;
    EXPECT_EQ(BranchOnDisk(n).endPressurePsig, 0) << n;
    EXPECT_EQ(BranchOnDisk(n).endLevel, 0) << n;
  }
  EXPECT_EQ(BranchOnDisk(3).complete, -1);
  EXPECT_EQ(BranchOnDisk(3).endLevel, 100);
  // Building goes on from the cut node in a new segment.
  EXPECT_EQ(p.model.currentSegment, 12);
  EXPECT_EQ(p.model.current.fromNode, 5);
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 12);
  EXPECT_EQ(Line(), 5);
  EXPECT_EQ(Listing(5, 1, 7), std::string("   5 \x10 "));
  EXPECT_EQ(p.model.pumpSpecificGravity, 0);
  ASSERT_TRUE(Build("33<Enter>"));
  EXPECT_EQ(Description(12), "/33/");
}

TEST_F(EditorTest, CutHandsOutNoNodeNumberThatAnotherBranchHolds) {
  // Branch 1: segments 1 to 9, nodes 1 to 10. Branch 2 leaves it at node 4 with nodes 11
  // and 12 of its own (its end node 11 is shown in its listing).
  for (int n = 1; n <= 8; ++n) Segment(n, "/" + std::to_string(n) + "/", n, n + 1);
  Segment(9, "/E/", 9, 10);
  Segment(10, "/S/5/", 4, 11);
  Segment(11, "/E/", 11, 12);
  Counters(11, 12);
  Program& p = P();
  p.model.branchCount = 2;
  p.model.branchPaths[1] = "|1|2|3|4|5|6|7|8|9|";
  p.model.branchPaths[2] = "|1|2|3|10|11|";
  for (int n = 1; n <= 2; ++n) Branch(n, -1, 5, 100);
  Load(1);

  // Cut at segment 5: building goes on from node 5, the cut node, towards a new node.
  ASSERT_TRUE(Build("<Down><Down><Down><Down><Space>Y<Enter>"));
  EXPECT_EQ(p.model.current.fromNode, 5);
  EXPECT_EQ(p.model.current.toNode, 13);
  EXPECT_EQ(PumpOnDisk().lastNodeNo, 13);
  EXPECT_EQ(SegmentOnDisk(4).toNode, 5);
  EXPECT_EQ(Listing(5, 1, 7), std::string("   5 \x10 "));

  // Nodes added after the cut never take a number of branch 2.
  ASSERT_TRUE(Build("1<Enter>X<Enter>Y<Enter>2<Enter>X<Enter>Y<Enter>3<Enter>"));
  EXPECT_EQ(Description(12), "/1/");
  EXPECT_EQ(Description(14), "/X/3/");
  const int expectedNodes[][2] = {{5, 13}, {13, 14}, {14, 15}};
  for (int n = 12; n <= 14; ++n) {
    EXPECT_EQ(SegmentOnDisk(n).fromNode, expectedNodes[n - 12][0]) << "segment " << n;
    EXPECT_EQ(SegmentOnDisk(n).toNode, expectedNodes[n - 12][1]) << "segment " << n;
  }
}

TEST_F(EditorTest, TurnsShowOnTheLineAfterThemAndACutGoesOnInTheDirectionInForce) {
  Segment(1, "/Ne/10/", 1, 2);
  Segment(2, "/5/Fne/5/", 2, 3, "E");
  Segment(3, "/7/", 3, 4, "NE");
  Segment(4, "/E/", 4, 5, "NE");
  Counters(4, 5);
  P().model.branchCount = 1;
  P().model.branchPaths[1] = "|1|2|3|4|";
  Branch(1, -1, 5, 100);
  Load(1);
  // Line 1 shows the initial direction; the turn to east shows on the line after the elbow.
  EXPECT_EQ(Listing(1, 32, 4), "N   ");
  EXPECT_EQ(Listing(2, 32, 4), "E   ");
  EXPECT_EQ(Listing(5, 32, 4), "NE  ");

  // Cut at segment 3: segment 2 ends north-east, after its 45 degree elbow.
  ASSERT_TRUE(Build("<Down*5><Space>Y<Enter>"));
  ASSERT_EQ(P().model.branchPaths[1], "|1|2|5|");
  EXPECT_EQ(P().model.currentDirection, "NE  ");
  EXPECT_EQ(FieldText(P().model.current.startDirection), "NE  ");
  ASSERT_TRUE(Build("9<Enter>"));
  EXPECT_EQ(FieldText(SegmentOnDisk(5).startDirection), "NE  ");
}

}  // namespace
