// The whole system tree built by keys: the pump, a thru tee and a side out tee with
// sub-branches, a control valve, branch ends, and the builder going on with each branch at
// its tee; equipment with several outlets; the refusals of a second pump and of an end
// without a pump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "builder_test_support.h"
#include "model/branches.h"
#include "model/editor.h"

namespace {

class TreeTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    WriteSuctionConditions();
  }
};

// Pump: its direction, then the discharge size (the previous size offered) and the elevation
// of the node after the pump.
const char* const kPump = "M<Enter>e<Enter><Enter><Enter><Enter><Enter>";
// An end level of 0 ft, confirmed.
const char* const kEndLevel = "0<Enter><Enter><Enter>y<Enter>";

TEST_F(TreeTest, ThreeBranchesFromATeeAndASideOutTeeWithAControlValve) {
  const std::string script = std::string("10<Enter>") + kPump +
                             "20<Enter>"
                             "T<Enter>300<Enter>Y<Enter>"          // thru tee, 300 gpm on: branch 2
                             "15<Enter>"                           //
                             "S<Enter>n<Enter>100<Enter>Y<Enter>"  // side out north: branch 3
                             "8<Enter>"                            //
                             "V<Enter>U<Enter>12.5<Enter>"         // control valve, user loss
                             "5<Enter>"                            //
                             "E<Enter>10<Enter>" +                 // end at 10 psig
                             kEndLevel +
                             "Y<Enter>"                   // on to branch 2, at the thru tee
                             "s<Enter>200<Enter><Enter>"  //   its side outlet turns south
                             "7<Enter>E<Enter>5<Enter>" +
                             kEndLevel +
                             "Y<Enter>"                 // on to branch 3, at the side tee
                             "<Enter>50<Enter><Enter>"  //   its thru leg
                             "9<Enter>E<Enter>3<Enter>" +
                             kEndLevel;
  ASSERT_TRUE(Build(script));

  struct Expected {
    const char* description;
    int fromNode, toNode;
    float flow;
  };
  const Expected expected[] = {
      {"/10/", 1, 2, 500},   {"/Me/", 2, 3, 500}, {"/20/", 3, 4, 500},  {"/T/15/", 4, 5, 300},
      {"/Sn/8/", 5, 6, 100}, {"/V/", 6, 7, 100},  {"/5/", 7, 8, 100},   {"/E/", 8, 9, 100},
      {"/Ss/7/", 4, 9, 200}, {"/E/", 9, 10, 200}, {"/T/9/", 5, 10, 50}, {"/E/", 10, 11, 50},
  };
  ASSERT_EQ(SegmentsOnDisk(), 12);
  for (int n = 1; n <= 12; ++n) {
    const Expected& e = expected[n - 1];
    const SegmentRecord s = SegmentOnDisk(n);
    EXPECT_EQ(TrimmedText(s.description), e.description) << "segment " << n;
    EXPECT_EQ(s.fromNode, e.fromNode) << "segment " << n;
    EXPECT_EQ(s.toNode, e.toNode) << "segment " << n;
    EXPECT_FLOAT_EQ(s.flowGpm, e.flow) << "segment " << n;
  }
  EXPECT_FLOAT_EQ(SegmentOnDisk(6).cvEqLossPsi, 12.5f);
  EXPECT_FLOAT_EQ(SegmentOnDisk(7).cvEqLossPsi, 0);
  EXPECT_EQ(FieldText(SegmentOnDisk(9).startDirection), "E   ");
  EXPECT_EQ(FieldText(SegmentOnDisk(11).startDirection), "E   ");  // the thru leg goes on east
  EXPECT_EQ(FieldText(SegmentOnDisk(2).nominalSize), "6     ");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).pipeLengthFt, 0);

  EXPECT_EQ(FileBytes("NEWPUMP.DAT"), "|1|2|3|4|5|6|7|8|\r\n|1|2|3|9|10|\r\n|1|2|3|4|11|12|\r\n");
  const std::string pump = FileBytes("NEWPUMP.DB");
  EXPECT_EQ(GetI16(pump, 124), 12);
  EXPECT_EQ(GetI16(pump, 126), 11);

  const float endPressures[] = {10, 5, 3};
  const std::string branches = FileBytes("NEWPUMP.BRN");
  ASSERT_EQ(branches.size(), 3u * 22);
  for (int n = 1; n <= 3; ++n) {
    const BranchRecord b = BranchOnDisk(n);
    // Offsets 0 to 11 are copies of record 1.
    EXPECT_EQ(branches.substr((n - 1) * 22, 12), branches.substr(0, 12)) << "branch " << n;
    EXPECT_FLOAT_EQ(b.suctionPressurePsig, 2.5f);
    EXPECT_EQ(b.suctionLevelMax, 2024);
    EXPECT_EQ(b.suctionLevelMin, 1000);
    EXPECT_FLOAT_EQ(b.endPressurePsig, endPressures[n - 1]) << "branch " << n;
    EXPECT_EQ(b.endLevel, 0);
    EXPECT_EQ(b.complete, -1) << "branch " << n;
  }
  EXPECT_EQ(P().model.branchCount, 3);
  EXPECT_EQ(P().model.currentBranch, 3);
  EXPECT_NE(P().model.pumpSpecificGravity, 0);
  // The last branch ended: the cursor is at the start of the branch for browsing.
  EXPECT_EQ(P().model.listingTop + P().model.listingRow - 6, 1);
  EXPECT_TRUE(LastLineHoldsEnd(P()));
}

TEST_F(TreeTest, EquipmentWithThreeOutletsAddsTwoBranchesAfterTheCount) {
  Program& p = P();
  p.model.branchCount = 2;
  p.model.branchPaths[2] = "|1|";
  ASSERT_TRUE(
      Build("10<Enter>"
            "Q<Enter>n<Enter>"                               // equipment, leaving north
            "5<Enter>"                                       // minimum inlet pressure
            "<Enter>8<Enter>"                                // pressure drop: 0 is asked again
            "N<Enter>N<Enter>"                               // no spec change, no fluid change
            "400<Enter><Enter><Enter><Enter><Enter><Enter>"  // flow, temperature, size, elevation
            "0<Enter>3<Enter>"));                            // outlets: 0 is asked again
  EXPECT_EQ(Description(2), "/Qn/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).eqptMinInletPsig, 5);
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).cvEqLossPsi, 8);
  const SegmentRecord after = SegmentOnDisk(3);
  EXPECT_EQ(after.fromNode, 3);
  EXPECT_FLOAT_EQ(after.flowGpm, 400);
  EXPECT_FLOAT_EQ(after.temperatureF, 60);
  EXPECT_FLOAT_EQ(after.cvEqLossPsi, 0);
  EXPECT_FLOAT_EQ(after.eqptMinInletPsig, 0);
  EXPECT_GT(after.specificGravity, 0.99f);
  EXPECT_EQ(p.model.branchCount, 4);
  EXPECT_EQ(p.model.branchPaths[3], "|1|");
  EXPECT_EQ(p.model.branchPaths[4], "|1|");
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|3|");
  EXPECT_EQ(p.model.nextPendingBranch, 3);
}

TEST_F(TreeTest, EquipmentWithOneOutletCreatesNoBranchButSetsThePending) {
  ASSERT_TRUE(
      Build("Q<Enter>n<Enter><Enter>8<Enter>N<Enter>N<Enter>"
            "400<Enter><Enter><Enter><Enter><Enter><Enter>1<Enter>"));
  EXPECT_EQ(Description(1), "/Qn/");
  EXPECT_EQ(P().model.branchCount, 1);
  EXPECT_EQ(P().model.nextPendingBranch, 2);
}

TEST_F(TreeTest, SecondPumpAndEndWithoutPumpAreRefused) {
  // No pump yet: the end item is discarded.
  ASSERT_TRUE(Build("10<Enter>E<Enter>"));
  EXPECT_EQ(Description(1), "/10/");
  EXPECT_EQ(SegmentsOnDisk(), 1);
  EXPECT_EQ(Listing(2, 9, 13), std::string(13, '\0'));
  ASSERT_TRUE(Build(std::string(kPump) + "5<Enter>M<Enter>"));
  EXPECT_EQ(Description(2), "/Me/");
  EXPECT_EQ(Description(3), "/5/");
  EXPECT_EQ(SegmentsOnDisk(), 3);
  EXPECT_EQ(Listing(4, 9, 21), std::string(21, '\0'));
  EXPECT_EQ(P().model.pump.lastSegmentNo, 3);
}

TEST_F(TreeTest, ThruTeeWithTheFlowUnchangedAsksNoSubBranchQuestion) {
  ASSERT_TRUE(Build(std::string(kPump) + "T<Enter><Enter>"));
  EXPECT_EQ(Description(2), "/T/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).flowGpm, 500);
  EXPECT_EQ(P().model.branchCount, 1);
  EXPECT_EQ(P().model.nextPendingBranch, 0);
}

TEST_F(TreeTest, ControlValveInAnUpRunRaisesTheNextNodeByOneFoot) {
  ASSERT_TRUE(
      Build("10<Enter>N<Enter>u<Enter>"
            "V<Enter>10<Enter><Enter><Enter>T<Enter>"));
  EXPECT_EQ(Description(2), "/V/");
  EXPECT_EQ(SegmentOnDisk(2).nodeElevation, 1920);
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).cvEqLossPsi, 0);
  EXPECT_EQ(FieldText(SegmentOnDisk(2).startDirection), "U   ");
  EXPECT_EQ(P().model.currentSegment, 3);
  EXPECT_EQ(P().model.current.nodeElevation, 1920 + 192);
}

TEST_F(TreeTest, TeeOnTheEmptySegmentAfterEquipmentOffersAndComparesTheFlowInForce) {
  // Equipment with one outlet: the segment after it carries 400 gpm (500 before it).
  ASSERT_TRUE(
      Build("Q<Enter>n<Enter><Enter>8<Enter>N<Enter>N<Enter>"
            "400<Enter><Enter><Enter><Enter><Enter><Enter>1<Enter>"));
  ASSERT_FLOAT_EQ(P().model.current.flowGpm, 400);
  // A thru tee at once, its flow taken as offered: 400 goes on and no flow leaves.
  ASSERT_TRUE(Build("T<Enter><Enter>"));
  EXPECT_EQ(Description(2), "/T/");
  EXPECT_FLOAT_EQ(SegmentOnDisk(2).flowGpm, 400);
  EXPECT_EQ(P().model.branchCount, 1);
  // A tee further on with 300 after it: part of the flow leaves, and the sub-branch is kept.
  ASSERT_TRUE(Build("5<Enter>T<Enter>300<Enter>Y<Enter>"));
  EXPECT_EQ(P().model.branchCount, 2);
  EXPECT_EQ(P().model.branchPaths[2], "|1|2|");
}

TEST_F(TreeTest, SubBranchOfATeeOrEquipmentFirstInItsSegmentStartsAtTheForkNode) {
  // Right after the pump, a vertical elbow, a control valve or a cut the segment in force is
  // open and empty; a tee or equipment typed there goes into it. The sub-branch's path ends at
  // the segment that ends at the fork, and it starts there with its own leg and flow, as
  // after a pipe length.
  const struct {
    const char* before;
    std::string keys;
    const char* forkPath;
    int forkNode;
  } places[] = {
      {"a pipe length", std::string(kPump) + "5<Enter>", "|1|2|", 3},
      {"the pump", kPump, "|1|", 2},
      {"a vertical elbow",
       std::string(kPump) + "5<Enter>N<Enter>u<Enter>10<Enter>N<Enter>e<Enter>10<Enter><Enter><Enter>",
       "|1|2|3|", 4},
      {"a control valve", std::string(kPump) + "5<Enter>V<Enter>T<Enter>", "|1|2|3|", 4},
      {"a cut", std::string(kPump) + "5<Enter>X<Enter>Y<Enter>7<Enter><Up><Space>Y<Enter>", "|1|2|",
       3},
  };
  const struct {
    const char* kind;
    std::string fork;       // the fork on branch 1, 300 of 500 gpm going on
    std::string leg;        // the start of branch 2 at the fork, 200 gpm
    const char* legItem;    // the first item of branch 2's own segment
    int flowSegment;        // the segment of branch 2, counted from its first, with its flow
  } forks[] = {
      {"tee", "T<Enter>300<Enter>Y<Enter>", "s<Enter>200<Enter><Enter>", "/Ss/", 0},
      {"equipment",
       "Q<Enter>e<Enter><Enter>8<Enter>N<Enter>N<Enter>300<Enter><Enter><Enter><Enter><Enter>"
       "<Enter>2<Enter>",
       "n<Enter>6<Enter>N<Enter>N<Enter>200<Enter><Enter><Enter><Enter><Enter><Enter>", "/Qn/", 1},
  };
  for (const auto& place : places) {
    for (const auto& fork : forks) {
      SCOPED_TRACE(std::string(fork.kind) + " after " + place.before);
      Restart();
      // The branch ends with their levels at 50 ft, above every node.
      const std::string level = "50<Enter><Enter><Enter>y<Enter>";
      ASSERT_TRUE(Build(place.keys + fork.fork + "40<Enter>E<Enter>10<Enter>" + level +
                        "Y<Enter>" + fork.leg + "30<Enter>E<Enter>5<Enter>" + level));
      const SystemModel& m = P().model;
      ASSERT_EQ(m.currentBranch, 2);
      const std::string& path = m.branchPaths[2];
      ASSERT_EQ(path.rfind(place.forkPath, 0), 0u) << path;
      // Branch 2's own segments follow the fork path: the leg first, from the fork node.
      std::vector<int> own;
      for (size_t at = std::string(place.forkPath).size(); at < path.size();) {
        own.push_back(std::atoi(path.c_str() + at));
        at = path.find('|', at) + 1;
      }
      ASSERT_GE(own.size(), 2u) << path;
      const SegmentRecord leg = SegmentOnDisk(own[0]);
      EXPECT_EQ(TrimmedText(leg.description).substr(0, 4), fork.legItem);
      EXPECT_EQ(leg.fromNode, place.forkNode);
      EXPECT_FLOAT_EQ(SegmentOnDisk(own[static_cast<size_t>(fork.flowSegment)]).flowGpm, 200);
      EXPECT_EQ(Description(own.back()), "/E/");
      // Branch 1 went on from the fork with 300 gpm.
      EXPECT_EQ(m.branchPaths[1].rfind(place.forkPath, 0), 0u);
    }
  }
}

TEST_F(TreeTest, NoSubBranchLeavesTheFirstNodeOfTheSystem) {
  // A tee or equipment as the very first item stands at node 1: no path leads there.
  ASSERT_TRUE(Build("T<Enter>300<Enter>Y<Enter>"));
  EXPECT_EQ(Description(1), "/T/");
  EXPECT_EQ(P().model.branchCount, 1);
  Restart();
  ASSERT_TRUE(
      Build("Q<Enter>n<Enter><Enter>8<Enter>N<Enter>N<Enter>"
            "400<Enter><Enter><Enter><Enter><Enter><Enter>2<Enter>1<Enter>"));
  EXPECT_EQ(P().model.branchCount, 1);
  EXPECT_EQ(P().model.nextPendingBranch, 2);
}

TEST_F(TreeTest, BranchesAreTakenUpOnceEachAlsoPastARemovedOne) {
  // Branch 1 with three sub-branches: 2 at a thru tee, 3 at a side out tee, 4 at a thru tee.
  ASSERT_TRUE(Build(std::string("10<Enter>") + kPump +
                    "20<Enter>T<Enter>300<Enter>Y<Enter>"
                    "15<Enter>S<Enter>n<Enter>100<Enter>Y<Enter>"
                    "8<Enter>T<Enter>60<Enter>Y<Enter>5<Enter>"));
  ASSERT_EQ(P().model.branchCount, 4);
  ASSERT_EQ(P().model.nextPendingBranch, 2);
  P().model.branchPaths[2].clear();  // as a cut leaves a branch it removed
  // Ending branch 1 takes up branch 3, the first with a path.
  ASSERT_TRUE(Build(std::string("E<Enter>10<Enter>") + kEndLevel + "Y<Enter>" +
                    "<Enter>50<Enter><Enter>9<Enter>"));
  ASSERT_EQ(P().model.currentBranch, 3);
  // Ending branch 3 takes up branch 4, not branch 3 again; its side outlet leaves the north
  // run at a right angle only, so north is refused and east taken.
  Build(std::string("E<Enter>3<Enter>") + kEndLevel + "Y<Enter>n<Enter>e<Enter>");
  EXPECT_EQ(P().model.currentBranch, 4);
  EXPECT_EQ(TrimmedText(P().model.current.description), "/Se/");
  EXPECT_EQ(P().model.currentDirection, "E   ");
}

TEST_F(TreeTest, EquipmentPressureDropIsAskedWhateverTheBufferCarried) {
  P().model.current.cvEqLossPsi = 7;  // a value carried over from another segment
  ASSERT_TRUE(
      Build("Q<Enter>n<Enter><Enter>8<Enter>N<Enter>N<Enter>"
            "400<Enter><Enter><Enter><Enter><Enter><Enter>"
            "-2<Enter>0<Enter>1<Enter>"));  // outlets below 1 are asked again
  EXPECT_FLOAT_EQ(SegmentOnDisk(1).cvEqLossPsi, 8);
  EXPECT_EQ(P().model.branchCount, 1);
  EXPECT_EQ(Description(2), "/");  // the answers went to the question, none became an item
  EXPECT_EQ(ScreenText(19, 11, 17), std::string(17, ' '));  // the question is gone
}

TEST_F(TreeTest, BranchKeyLoadsTheOtherBranchItemByItem) {
  const std::string script =
      std::string("10<Enter>") + kPump +
      "20<Enter>T<Enter>300<Enter>Y<Enter>15<Enter>"
      "E<Enter>10<Enter>" +
      kEndLevel + "Y<Enter>s<Enter>200<Enter><Enter>7<Enter>E<Enter>5<Enter>" + kEndLevel;
  ASSERT_TRUE(Build(script));
  ASSERT_EQ(P().model.currentBranch, 2);
  // "-" rebuilds the listing of branch 1 item by item, not its first item again and again.
  ASSERT_TRUE(Build("-"));
  EXPECT_EQ(P().model.currentBranch, 1);
  EXPECT_EQ(Listing(1, 9, 20), "10 ft. of pipe      ");
  EXPECT_EQ(Listing(2, 9, 4), "Pump");
  EXPECT_EQ(Listing(3, 9, 20), "20 ft. of pipe      ");
  EXPECT_EQ(Listing(4, 9, 8), "Thru Tee");
  EXPECT_EQ(Listing(5, 9, 20), "15 ft. of pipe      ");
  EXPECT_EQ(Listing(6, 9, 13), "End of Branch");
  EXPECT_EQ(P().model.lastListingLine, 6);
  EXPECT_EQ(Line(), 1);
}

TEST_F(TreeTest, NoBranchIsMadeBeyondTheHundredAndFiftieth) {
  Program& p = P();
  p.model.branchCount = 150;
  for (int n = 2; n <= 150; ++n) p.model.branchPaths[n] = "|1|";
  ASSERT_TRUE(Build(std::string(kPump) + "5<Enter>T<Enter>300<Enter>Y<Enter>"));
  EXPECT_EQ(p.model.branchCount, 150);
  EXPECT_EQ(Description(3), "/T/");  // the tee itself is placed

  // Equipment outlets: three would pass 150 and are asked again; one more outlet fits.
  p.model.branchCount = 149;
  p.model.branchPaths[150].clear();
  ASSERT_TRUE(
      Build("Q<Enter>n<Enter><Enter>8<Enter>N<Enter>N<Enter>"
            "250<Enter><Enter><Enter><Enter><Enter><Enter>3<Enter>2<Enter>"));
  EXPECT_EQ(p.model.branchCount, 150);
  EXPECT_EQ(p.model.branchPaths[150], "|1|2|3|");
}

}  // namespace

namespace {

// Branch 1 with a thru tee that leaves 300 of its 500 gpm on: branch 2 is created at the tee
// and stays pending, as the engineer declines to build the other branches on ending branch 1.
const std::string kParentWithPendingBranch = std::string("10<Enter>") + kPump +
                                             "20<Enter>T<Enter>300<Enter>Y<Enter>15<Enter>"
                                             "E<Enter>10<Enter>" +
                                             kEndLevel + "N<Enter>";

class PendingBranchTest : public TreeTest {
 protected:
  // Builds branch 1 with pending branch 2 and keeps its segment file as it stands.
  void BuildParent() {
    ASSERT_TRUE(Build(kParentWithPendingBranch));
    ASSERT_EQ(P().model.branchCount, 2);
    ASSERT_EQ(P().model.currentBranch, 1);
    ASSERT_EQ(P().model.branchPaths[2], "|1|2|3|");
    ASSERT_EQ(SegmentsOnDisk(), 5);
    parentSegments_ = FileBytes("NEWPUMP.Rec");
  }
  std::string parentSegments_;
};

TEST_F(PendingBranchTest, PlusOnAPendingBranchOpensItsOwnSegmentAtTheTee) {
  BuildParent();
  // "+" takes branch 2 up at its tee: it takes the side outlet (branch 1 went through), turns
  // south and carries 200 gpm; the pipe typed then is the first item of its own segment.
  ASSERT_TRUE(Build("+s<Enter>200<Enter><Enter>7<Enter>"));
  ASSERT_EQ(P().model.currentBranch, 2);
  EXPECT_EQ(P().model.branchPaths[2], "|1|2|3|6|");
  EXPECT_EQ(P().model.branchPaths[1], "|1|2|3|4|5|");
  ASSERT_EQ(SegmentsOnDisk(), 6);
  // Branch 1's segments are exactly as they were.
  EXPECT_EQ(FileBytes("NEWPUMP.Rec").substr(0, 5 * kSegmentRecordBytes), parentSegments_);
  const SegmentRecord s = SegmentOnDisk(6);
  EXPECT_EQ(TrimmedText(s.description), "/Ss/7/");
  EXPECT_EQ(s.fromNode, 4);  // the tee node
  EXPECT_EQ(s.toNode, 6);    // the unused node after the end of branch 1, as after Y
  EXPECT_FLOAT_EQ(s.flowGpm, 200);
  EXPECT_EQ(P().model.nextPendingBranch, 3);  // nothing is left pending
  EXPECT_EQ(Listing(4, 9, 13), "Side Out Tee ");
  EXPECT_EQ(Listing(5, 9, 13), "7 ft. of pipe");
}

TEST_F(PendingBranchTest, EndKeyAfterTakingUpKeepsTheParentIntact) {
  BuildParent();
  // Browsing keys on the branch just taken up, then an item on its end line.
  ASSERT_TRUE(Build("+s<Enter>200<Enter><Enter><Up><Up><End>7<Enter>"));
  ASSERT_EQ(P().model.currentBranch, 2);
  EXPECT_EQ(FileBytes("NEWPUMP.Rec").substr(0, 5 * kSegmentRecordBytes), parentSegments_);
  EXPECT_EQ(P().model.branchPaths[2].rfind("|1|2|3|6|", 0), 0u);
  EXPECT_EQ(TrimmedText(SegmentOnDisk(6).description), "/Ss/7/") << P().model.branchPaths[2];
}

TEST_F(PendingBranchTest, PlusOnAFinishedBranchOnlyShowsIt) {
  BuildParent();
  ASSERT_TRUE(
      Build("+s<Enter>200<Enter><Enter>7<Enter>E<Enter>5<Enter>" + std::string(kEndLevel) + "-"));
  ASSERT_EQ(P().model.currentBranch, 1);
  const std::string segments = FileBytes("NEWPUMP.Rec");
  // Back on branch 2, which is complete: nothing is opened, the cursor is on its first line.
  ASSERT_TRUE(Build("+"));
  EXPECT_EQ(P().model.currentBranch, 2);
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(FileBytes("NEWPUMP.Rec"), segments);
  EXPECT_EQ(P().model.branchPaths[2], "|1|2|3|6|7|");
}

TEST_F(PendingBranchTest, NodeCounterGoesBackOnlyOverAnUnusedPlaceholder) {
  BuildParent();
  // Nodes up to 9 handed out since the end segment: its placeholder node 6 is not the newest
  // node, so the new segment takes a node of its own.
  P().model.pump.lastNodeNo = 9;
  WritePump(P());
  ASSERT_TRUE(Build("+s<Enter>200<Enter><Enter>7<Enter>"));
  EXPECT_EQ(SegmentOnDisk(6).fromNode, 4);
  EXPECT_EQ(SegmentOnDisk(6).toNode, 10);
  EXPECT_EQ(FileBytes("NEWPUMP.Rec").substr(0, 5 * kSegmentRecordBytes), parentSegments_);
}

TEST(PendingBranch, IsTheCopyOfAPathThatGoesOnPastIt) {
  SystemModel m;
  m.branchCount = 6;
  m.branchPaths[1] = "|1|2|3|4|5|";
  m.branchPaths[2] = "|1|2|3|6|7|";  // taken up at the tee after segment 3
  m.branchPaths[3] = "|1|2|";        // pending on branch 1
  m.branchPaths[4] = "|1|2|";        // its sibling from the same outlet
  m.branchPaths[5] = "";             // removed by a cut
  m.branchPaths[6] = "|1|2|3|6|";    // pending on branch 2
  m.branchPaths[7] = "|1|";          // beyond the branch count
  const bool pending[] = {false, false, false, true, true, false, true, false};
  for (int b = 0; b <= 7; ++b) EXPECT_EQ(IsPendingBranch(m, b), pending[b]) << "branch " << b;
  // A number is not a prefix of a longer number: "|1|2|" does not go on in "|1|23|".
  m.branchCount = 2;
  m.branchPaths[1] = "|1|23|";
  m.branchPaths[2] = "|1|2|";
  EXPECT_FALSE(IsPendingBranch(m, 2));
}

}  // namespace
