// Key sequences that once left the working files in a state no model can be in (an item after
// a branch end, an end without a pump, branch records without the suction conditions, an end
// level below its end node, a sub-branch path that takes in the run it leaves) now end with a
// sound model, checked by the model invariants on the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../support/model_invariants.h"
#include "builder_test_support.h"
#include "model/editor.h"

namespace {

// Pump: its direction, then the discharge size and the elevation of the node after the pump.
const std::string kPump = "M<Enter>e<Enter><Enter><Enter><Enter><Enter>";
// An end level of 0 ft, confirmed.
const std::string kEndLevel = "0<Enter><Enter><Enter>y<Enter>";
// Branch 1: 10 ft, the pump, 20 ft, a thru tee leaving 300 of 500 gpm on (branch 2 at the
// tee), 15 ft, the end at 10 PSIG.
const std::string kTwoBranches = "10<Enter>" + kPump +
                                 "20<Enter>T<Enter>300<Enter>Y<Enter>15<Enter>"
                                 "E<Enter>10<Enter>" +
                                 kEndLevel;
// On to branch 2 at the tee: its side outlet turns south with 200 gpm.
const std::string kOnToBranchTwo = "Y<Enter>s<Enter>200<Enter><Enter>";

class SoundModelTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    WriteSuctionConditions();
  }

 public:
  invariants::WorkingFiles Files() const {
    return {FileBytes("NEWPUMP.Rec"), FileBytes("NEWPUMP.BRN"), FileBytes("NEWPUMP.DAT"),
            FileBytes("NEWPUMP.DB")};
  }
  using BuilderTest::BranchOnDisk;
  using BuilderTest::Description;
  using BuilderTest::Line;
  using BuilderTest::P;
  using BuilderTest::ScreenText;

  // The end item on listing line 500, the last, and the branch complete; other items are
  // still refused there.
  void ExpectFullBranchEnded() {
    EXPECT_EQ(P().model.lastListingLine, 500);
    EXPECT_TRUE(LastLineHoldsEnd(P()));
    EXPECT_EQ(BranchOnDisk(1).complete, -1);
    EXPECT_FLOAT_EQ(BranchOnDisk(1).endPressurePsig, 1);
    const std::string d = Description(P().model.pump.lastSegmentNo);
    EXPECT_EQ(d.substr(d.size() - 3), "/E/") << d;
  }
  using BuilderTest::SegmentOnDisk;
};

// The pump and 498 pipe lengths of 1 ft: 499 items, the end line is listing line 500.
std::string FullBranch() {
  std::string keys = kPump;
  for (int i = 0; i < 498; ++i) keys += "1<Enter>";
  return keys;
}

struct Script {
  const char* fault;
  std::string keys;
  // What the script shows besides the invariants.
  std::function<void(SoundModelTest&)> check;
};

const Script kScripts[] = {
    {"E again after a cut at the end segment, Y with no branch left",
     // Both branches ended; "-" back to branch 1, End to its end item, the cut there, E
     // again and Y to the other branches: none is left, so building goes on as after N.
     // The keys typed then are no items after the end.
     kTwoBranches + kOnToBranchTwo + "7<Enter>E<Enter>5<Enter>" + kEndLevel +
         "-<End><Space>Y<Enter>E<Enter>10<Enter>" + kEndLevel + "Y<Enter>G<Enter>5<Enter>",
     [](SoundModelTest& t) {
       EXPECT_EQ(t.P().model.currentBranch, 1);
       // Browsing from the start of the branch, as after N: G is not taken, Enter moves down.
       EXPECT_TRUE(t.P().builder.editFlag);
       EXPECT_EQ(t.Line(), 3);
       EXPECT_EQ(t.P().model.branchPaths[1], "|1|2|3|4|8|");
       EXPECT_EQ(t.Description(8), "/E/");
     }},
    {"Home on the first line before the pump",
     "<Home><Down>10<Enter>",
     [](SoundModelTest& t) {
       EXPECT_EQ(t.Description(1), "/10/");
       EXPECT_EQ(t.BranchOnDisk(1).complete, 0);
     }},
    {"a sub-branch left open with Up, ended later with Home above its end level",
     // Branch 2 rises 10 ft, is left with Up and ended with Home: its end pressure and level
     // are asked, and a level below the top of the rise is refused.
     kTwoBranches + kOnToBranchTwo +
         "N<Enter>u<Enter>10<Enter>N<Enter>e<Enter>10<Enter><Enter><Enter>5<Enter><Up><Down>"
         "<Home>3<Enter>" +
         kEndLevel + "12<Enter><Enter><Enter>y<Enter>",
     [](SoundModelTest& t) {
       const BranchRecord b = t.BranchOnDisk(2);
       EXPECT_FLOAT_EQ(b.endPressurePsig, 3);
       EXPECT_EQ(b.endLevel, 12 * 192);
       EXPECT_EQ(b.complete, -1);
     }},
    {"a tee right after the pump",
     // The tee goes into the open segment after the pump; branch 2 leaves at the pump's far
     // node with its own side outlet and flow.
     kPump + "T<Enter>300<Enter>Y<Enter>40<Enter>E<Enter>0<Enter>" + kEndLevel + kOnToBranchTwo +
         "30<Enter>E<Enter>0<Enter>" + kEndLevel,
     [](SoundModelTest& t) {
       EXPECT_EQ(t.P().model.branchPaths[1], "|1|2|3|");
       EXPECT_EQ(t.P().model.branchPaths[2], "|1|4|5|");
       EXPECT_EQ(t.Description(4), "/Ss/30/");
       EXPECT_EQ(t.SegmentOnDisk(4).fromNode, 2);
       EXPECT_FLOAT_EQ(t.SegmentOnDisk(4).flowGpm, 200);
     }},
    {"a specification change refused for its size",
     // 2 1/2 inch pipe is not in specification 10: the panel shows specification 1 again.
     "R<Enter>2 1/2<Enter>5<Enter>Z<Enter>Y<Enter>10<Enter>y<Enter>",
     [](SoundModelTest& t) {
       EXPECT_EQ(t.P().spec.currentSpec, 1);
       EXPECT_EQ(t.ScreenText(13, 44, 35), "Pipe Spec  : CS SCH 40             ");
     }},
    {"F10 on the end segment lifting its node above the end level",
     // The end level is 0 ft; F10 on the end segment answers 10 ft for its node, which is
     // refused as E refuses it, then 0 ft.
     kPump + "5<Enter>E<Enter>1<Enter>" + kEndLevel +
         "<End><F10>Y<Enter>N<Enter>N<Enter><Enter><Enter><Enter>10<Enter><Enter><Enter>"
         "0<Enter><Enter><Enter>",
     [](SoundModelTest& t) {
       EXPECT_EQ(t.Description(3), "/E/");
       EXPECT_EQ(t.SegmentOnDisk(3).nodeElevation, 0);
     }},
    {"numbers no single or elevation can hold",
     // A control valve with a user loss of 1E300, equipment with a pressure drop of 1E99 and
     // 9E9 outlets, an end pressure of 1E300 and an end level of 1E30 ft: each is asked again.
     kPump + "V<Enter>U<Enter>1E300<Enter>12.5<Enter>5<Enter>" +
         "Q<Enter>e<Enter><Enter>1E99<Enter>8<Enter>N<Enter>N<Enter>" +
         "<Enter><Enter><Enter><Enter><Enter><Enter>9E9<Enter>1<Enter>" +
         "E<Enter>1E300<Enter>4<Enter>1E30<Enter>0<Enter><Enter><Enter>y<Enter>",
     [](SoundModelTest& t) {
       EXPECT_FLOAT_EQ(t.SegmentOnDisk(2).cvEqLossPsi, 12.5f);
       EXPECT_EQ(t.Description(4), "/Qe/");
       EXPECT_FLOAT_EQ(t.SegmentOnDisk(4).cvEqLossPsi, 8);
       EXPECT_EQ(t.P().model.branchCount, 1);
       EXPECT_FLOAT_EQ(t.BranchOnDisk(1).endPressurePsig, 4);
       EXPECT_EQ(t.BranchOnDisk(1).endLevel, 0);
       EXPECT_EQ(t.BranchOnDisk(1).complete, -1);
     }},
    {"a full branch of 499 items ended with E", FullBranch() + "E<Enter>1<Enter>" + kEndLevel,
     [](SoundModelTest& t) { t.ExpectFullBranchEnded(); }},
    {"a full branch of 499 items ended with Home, after a valve refused there",
     FullBranch() + "G<Enter><Home>1<Enter>" + kEndLevel,
     [](SoundModelTest& t) { t.ExpectFullBranchEnded(); }},
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.fault; }

class SoundModelScripts : public SoundModelTest, public ::testing::WithParamInterface<Script> {};

TEST_P(SoundModelScripts, EndWithASoundModel) {
  const Script& s = GetParam();
  SCOPED_TRACE(s.fault);
  Build(s.keys);
  EXPECT_EQ(invariants::FaultText(invariants::ModelFaults(Files())), "");
  s.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Faults, SoundModelScripts, ::testing::ValuesIn(kScripts));

TEST_F(SoundModelTest, NoItemIsPlacedAfterTheEndItemWhereverTheCursorStands) {
  ASSERT_TRUE(Build(kPump + "5<Enter>E<Enter>1<Enter>" + kEndLevel));
  const std::string segments = FileBytes("NEWPUMP.Rec");
  // The cursor put on the line after the end item, as building would stand there.
  SystemModel& m = P().model;
  const int end = m.lastListingLine;
  m.listingRow = 7 + end;
  P().builder.editFlag = false;
  P().config.soundOn = -1;
  Console().tones.clear();
  ASSERT_TRUE(Build("G<Enter>"));
  EXPECT_EQ(FileBytes("NEWPUMP.Rec"), segments);
  const std::vector<std::string>& tones = Console().tones;
  EXPECT_EQ(std::count(tones.begin(), tones.end(), "O3T150A"), 1);  // the refusal
  EXPECT_EQ(Listing(end + 1, 9, 13), std::string(13, '\0'));
  EXPECT_EQ(m.lastListingLine, end);
  // On the end item's own line the name typed over it is put back.
  m.listingRow = 6 + end;
  P().builder.editFlag = false;
  ASSERT_TRUE(Build("7<Enter>"));
  EXPECT_EQ(FileBytes("NEWPUMP.Rec"), segments);
  EXPECT_EQ(Listing(end, 9, 13), "End of Branch");
}

}  // namespace

namespace {

// The listing line `line` of the first page on the screen: the node column from screen column
// 3, the name from column 11.
struct ShownLine {
  int line;
  const char* node;
  const char* name;
};

TEST_F(SoundModelTest, BranchTakenUpShowsItsTeeOrOutletLineAtOnce) {
  const struct {
    const char* leg;
    std::string keys;
    ShownLine shown;
  } cases[] = {
      {"the side outlet of a thru tee", kTwoBranches + kOnToBranchTwo, {4, "   4 \x10 ", "Side Out Tee"}},
      {"the thru leg of a side out tee",
       "10<Enter>" + kPump + "20<Enter>S<Enter>n<Enter>300<Enter>Y<Enter>15<Enter>E<Enter>10<Enter>" +
           kEndLevel + "Y<Enter><Enter>200<Enter><Enter>",
       {4, "   4 \x10 ", "Thru Tee    "}},
      {"the second outlet of equipment",
       "10<Enter>" + kPump + "20<Enter>Q<Enter>e<Enter><Enter>8<Enter>N<Enter>N<Enter>" +
           "300<Enter><Enter><Enter><Enter><Enter><Enter>2<Enter>15<Enter>E<Enter>10<Enter>" +
           kEndLevel + "Y<Enter>n<Enter>6<Enter>N<Enter>N<Enter>" +
           "200<Enter><Enter><Enter><Enter><Enter><Enter>",
       {4, "   4 \x10 ", "Equipment   "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leg);
    Restart();
    ASSERT_TRUE(Build(c.keys));
    ASSERT_EQ(P().model.currentBranch, 2);
    const int row = 6 + c.shown.line;
    EXPECT_EQ(ScreenText(row, 3, 7), c.shown.node);
    EXPECT_EQ(ScreenText(row, 11, 12), c.shown.name);
  }
}

TEST_F(SoundModelTest, EndLineShowsItsNodeWhileTheEndConditionsAreAsked) {
  // The end level is still to be typed: the end line, line 4, already shows node 3.
  EXPECT_FALSE(Build(kPump + "5<Enter>G<Enter>E<Enter>1<Enter>"));
  EXPECT_EQ(ScreenText(10, 3, 7), "   3 \x10 ");
  EXPECT_EQ(ScreenText(10, 11, 13), "End of Branch");
  // Until the level is in, the files hold no end item: a run left here leaves a sound model.
  EXPECT_EQ(SegmentsOnDisk(), 2);
  EXPECT_EQ(invariants::FaultText(invariants::ModelFaults(Files())), "");
}

}  // namespace
