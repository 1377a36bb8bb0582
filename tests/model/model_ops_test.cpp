// The system model on its working files: numbering of new segments, stepping along a branch
// path, the path file, record access and its refusals of damaged files.
#include "model/model_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/bytes.h"
#include "model_test_support.h"
#include "screen/screen_services.h"

namespace {

class ModelOpsTest : public ModelTest {
 protected:
  // A new model as the main flow leaves it just before the builder starts.
  void StartNewModel() {
    Program& p = P();
    p.model.currentBranch = 1;
    p.model.branchCount = 1;
    OpenWorkingFiles(p);
    WriteBranch(p, 1, p.model.branch);
    p.model.listingRow = 7;
    p.model.currentDirection = "N   ";
    AssignText(p.model.current.startDirection, "N   ");
    p.model.current.toNode = 1;
    StartNewSegment(p);
  }

  // Segments 1 to `count` on disk, segment n holding the description "/n/", and the current
  // branch path set to `path`.
  void SegmentsWithPath(int count, const std::string& path) {
    Program& p = P();
    OpenWorkingFiles(p);
    for (int n = 1; n <= count; ++n) {
      SegmentRecord r;
      AssignText(r.description, "/" + std::to_string(n) + "/");
      r.fromNode = static_cast<int16_t>(n);
      r.toNode = static_cast<int16_t>(n + 1);
      WriteSegment(p, n, r);
    }
    p.model.currentBranch = 1;
    p.model.branchCount = 1;
    p.model.branchPaths[1] = path;
    p.model.pathCursor = 1;
  }

  // One step; the number of the segment in the target buffer afterwards (its fromNode).
  int Step(int step) {
    StepAlongBranch(P(), step, P().model.current);
    return P().model.current.fromNode;
  }
};

TEST_F(ModelOpsTest, NewModelOpensSegmentOneFromNodeOneToTwoWithCountersOnDisk) {
  StartNewModel();
  Program& p = P();
  EXPECT_EQ(p.model.currentSegment, 1);
  EXPECT_EQ(p.model.recordInBuffer, 1);
  EXPECT_EQ(p.model.current.fromNode, 1);
  EXPECT_EQ(p.model.current.toNode, 2);
  EXPECT_EQ(p.model.branchPaths[1], "|1|");
  EXPECT_EQ(p.model.pathCursor, 3);
  EXPECT_EQ(p.model.descriptionCursor, 1);
  EXPECT_EQ(FieldText(p.model.current.description), "/" + std::string(41, ' '));

  const std::string pump = FileBytes("NEWPUMP.DB");
  ASSERT_EQ(pump.size(), 128u);
  EXPECT_EQ(GetI16(pump, 124), 1);  // lastSegmentNo
  EXPECT_EQ(GetI16(pump, 126), 2);  // lastNodeNo
  EXPECT_EQ(ListingText(p, 1).substr(0, 7), std::string("   1 \x10 "));

  // The next opening continues from the last node with new numbers.
  StartNewSegment(p);
  EXPECT_EQ(p.model.currentSegment, 2);
  EXPECT_EQ(p.model.current.fromNode, 2);
  EXPECT_EQ(p.model.current.toNode, 3);
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|");
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 2);
  EXPECT_EQ(PumpOnDisk().lastNodeNo, 3);
}

TEST_F(ModelOpsTest, FirstSegmentOfANewModelIsOneWhateverTheSegmentNumberHeld) {
  // A segment number left in the model (a loaded branch sets it to 1) does not count while
  // no segment has been handed out.
  P().model.currentSegment = 1;
  StartNewModel();
  EXPECT_EQ(P().model.currentSegment, 1);
  EXPECT_EQ(P().model.branchPaths[1], "|1|");
  EXPECT_EQ(PumpOnDisk().lastSegmentNo, 1);
}

TEST_F(ModelOpsTest, ClosingAnEmptySegmentWritesSlashAndBlanksZoneAndKeepsUnassignedZero) {
  StartNewModel();
  Program& p = P();
  SegmentRecord& s = p.model.current;
  s.flowGpm = 500;
  s.insideDiameter = 6.065f;
  s.specificGravity = 1;
  s.viscosity = 1;
  s.carrierViscosity = 1;
  s.fluidNo = 1;
  AssignText(s.nominalSize, "6");
  p.model.currentDirection = "E   ";
  CloseSegment(p);

  const std::string bytes = FileBytes("NEWPUMP.Rec");
  ASSERT_EQ(bytes.size(), 159u);
  EXPECT_EQ(bytes.substr(0, 42), "/" + std::string(41, ' '));
  EXPECT_EQ(bytes.substr(58, 4), "N   ");  // written with the direction at its first node
  EXPECT_EQ(bytes[95], 'T');               // Re about 260 000
  EXPECT_EQ(bytes.substr(100, 6), "6     ");
  EXPECT_EQ(bytes.substr(106, 4), std::string(4, '\0'));   // reserved
  EXPECT_EQ(bytes[128], '\0');                             // flowBasis
  EXPECT_EQ(bytes.substr(68, 21), std::string(21, '\0'));  // fluid name never assigned
  // The segment opened next starts in the direction now in force.
  EXPECT_EQ(FieldText(s.startDirection), "E   ");
}

TEST_F(ModelOpsTest, ZoneLetterFollowsTheReynoldsNumberRule) {
  StartNewModel();
  Program& p = P();
  SegmentRecord& s = p.model.current;
  s.insideDiameter = 1;
  s.specificGravity = 1;
  s.viscosity = 3162;  // Re = flow
  s.carrierViscosity = 3162;
  s.fluidNo = 1;
  struct Case {
    float flow;
    char zone;
  };
  for (const Case& c : {Case{1999, 'L'}, Case{2000, 'C'}, Case{4000, 'C'}, Case{4001, 'T'}}) {
    s.flowGpm = c.flow;
    CloseSegment(p);
    EXPECT_EQ(FileBytes("NEWPUMP.Rec")[95], c.zone) << "flow " << c.flow;
  }
}

TEST_F(ModelOpsTest, ThreeForwardStepsReadOneTwoThreeThenNothingThenBackReadsTwo) {
  SegmentsWithPath(3, "|1|2|3|");
  EXPECT_EQ(Step(+1), 1);
  EXPECT_EQ(P().model.recordInBuffer, 1);
  EXPECT_EQ(Step(+1), 2);
  EXPECT_EQ(Step(+1), 3);
  EXPECT_EQ(P().model.descriptionCursor, 1);
  EXPECT_EQ(Step(+1), 3);  // past the end: nothing read, the buffer as it was
  EXPECT_EQ(P().model.pathCursor, 7);
  EXPECT_EQ(Step(-1), 2);
  EXPECT_EQ(P().model.descriptionCursor, 3);  // the end of "/2/"
  EXPECT_EQ(Step(-1), 1);
  EXPECT_EQ(Step(-1), 1);  // before the start: nothing read
  EXPECT_EQ(P().model.pathCursor, 1);
  EXPECT_EQ(Step(+1), 2);  // reversing yields the neighbour of the last segment read
}

TEST_F(ModelOpsTest, ReversalRightAfterAReadYieldsTheNeighbour) {
  SegmentsWithPath(5, "|1|2|5|");
  EXPECT_EQ(Step(+1), 1);
  EXPECT_EQ(Step(+1), 2);
  EXPECT_EQ(Step(+1), 5);
  EXPECT_EQ(Step(-1), 2);
  EXPECT_EQ(Step(+1), 5);
  EXPECT_EQ(Step(-1), 2);
  EXPECT_EQ(Step(-1), 1);
}

TEST_F(ModelOpsTest, HomeMakesAnyStepReadTheFirstSegment) {
  SegmentsWithPath(3, "|1|2|3|");
  Step(+1);
  Step(+1);
  Step(+1);
  P().screen.lastKey = Key::kHome;
  EXPECT_EQ(Step(-1), 1);
  EXPECT_EQ(P().model.lastStep, 1);
  P().screen.lastKey = 0;
  EXPECT_EQ(Step(+1), 2);
}

TEST_F(ModelOpsTest, ForcedDirectionActsAsTheLastStepAndIsClearedAfterTheCall) {
  SegmentsWithPath(3, "|1|2|3|");
  Step(+1);
  Step(+1);  // cursor after "2|"
  // Forced backward before a backward step: no reversal, so the scan starts at the cursor
  // and reads segment 2 again instead of its neighbour.
  P().model.forcedStep = -1;
  EXPECT_EQ(Step(-1), 2);
  EXPECT_EQ(P().model.forcedStep, 0);
}

TEST_F(ModelOpsTest, StepInsideTheBuiltListingSetsTheEditFlagUnlessTheAnalysisRuns) {
  SegmentsWithPath(3, "|1|2|3|");
  Program& p = P();
  p.model.listingRow = 7;  // line 1
  p.model.lastListingLine = 3;
  p.model.analysisRunning = true;
  Step(+1);
  EXPECT_FALSE(p.builder.editFlag);
  p.model.analysisRunning = false;
  p.model.lastListingLine = 0;
  Step(+1);
  EXPECT_FALSE(p.builder.editFlag);
}

TEST_F(ModelOpsTest, SegmentOfABrechtAndHellerStockLoadsTheStockTable) {
  SegmentsWithPath(2, "|1|2|");
  Program& p = P();
  SegmentRecord r;
  AssignText(r.description, "/2/");
  r.bhStockNo = 3;
  WriteSegment(p, 2, r);
  Step(+1);
  EXPECT_FALSE(p.ref.stockTableLoaded);
  Step(+1);
  EXPECT_TRUE(p.ref.stockTableLoaded);
  EXPECT_FALSE(p.ref.stockTable[1].name.empty());
}

TEST_F(ModelOpsTest, StoreBranchPathsWritesEveryPathWithCrLfAndCompletesTheCurrentBranch) {
  Program& p = P();
  OpenWorkingFiles(p);
  BranchRecord r;
  r.suctionLevelMax = 2024;
  WriteBranch(p, 1, r);
  WriteBranch(p, 2, r);
  p.model.branchCount = 3;
  p.model.currentBranch = 2;
  p.model.branchPaths[1] = "|1|2|3|7|8|";
  p.model.branchPaths[2] = "|1|2|4|";
  p.model.branchPaths[3] = "";
  StoreBranchPaths(p);
  EXPECT_EQ(FileBytes("NEWPUMP.DAT"), "|1|2|3|7|8|\r\n|1|2|4|\r\n\r\n");
  EXPECT_EQ(BranchOnDisk(2).complete, -1);
  EXPECT_EQ(BranchOnDisk(2).suctionLevelMax, 2024);
  EXPECT_EQ(BranchOnDisk(1).complete, 0);
  EXPECT_EQ(p.model.branchStored, -1);

  // Stored once: a second call writes nothing.
  p.model.branchPaths[2] = "|1|2|4|9|";
  StoreBranchPaths(p);
  EXPECT_EQ(FileBytes("NEWPUMP.DAT"), "|1|2|3|7|8|\r\n|1|2|4|\r\n\r\n");

  // Read back: the branch count follows the lines, an empty line is an unused branch.
  p.model.branchPaths = {};
  p.model.branchCount = 0;
  ReadBranchPaths(p);
  EXPECT_EQ(p.model.branchCount, 3);
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|3|7|8|");
  EXPECT_EQ(p.model.branchPaths[2], "|1|2|4|");
  EXPECT_EQ(p.model.branchPaths[3], "");
}

TEST_F(ModelOpsTest, BranchRecordNotYetWrittenReadsFresh) {
  Program& p = P();
  OpenWorkingFiles(p);
  BranchRecord r;
  r.endPressurePsig = 5;
  WriteBranch(p, 1, r);
  BranchRecord got;
  got.endPressurePsig = 99;
  ReadBranch(p, 4, got);
  EXPECT_EQ(got.endPressurePsig, 0);
  EXPECT_EQ(got.complete, 0);
}

TEST_F(ModelOpsTest, DamagedFilesAndBadNumbersRaiseTrapErrorsWithTheirCodes) {
  Program& p = P();
  SegmentsWithPath(2, "|1|2|");
  SegmentRecord r;
  BranchRecord b;
  struct Case {
    const char* what;
    std::function<void()> call;
    int code;
  };
  const Case cases[] = {
      {"record 0", [&] { ReadSegment(p, 0, r); }, ErrorCode::kBadRecordNumber},
      {"beyond the file", [&] { ReadSegment(p, 3, r); }, ErrorCode::kBadRecordNumber},
      {"branch 151", [&] { ReadBranch(p, 151, b); }, ErrorCode::kBadRecordNumber},
      {"branch 0 written", [&] { WriteBranch(p, 0, b); }, ErrorCode::kBadRecordNumber},
      {"path with a letter",
       [&] {
         p.model.branchPaths[1] = "|1|x|";
         p.model.pathCursor = 1;
         p.model.lastStep = 0;
         p.model.lastReadText.clear();
         StepAlongBranch(p, 1, r);
         StepAlongBranch(p, 1, r);
       },
       ErrorCode::kBadRecordNumber},
      {"path naming a segment beyond the file",
       [&] {
         p.model.branchPaths[1] = "|9|";
         p.model.pathCursor = 1;
         p.model.lastStep = 0;
         StepAlongBranch(p, 1, r);
       },
       ErrorCode::kBadRecordNumber},
      {"path with an empty number",
       [&] {
         p.model.branchPaths[1] = "||";
         p.model.pathCursor = 1;
         p.model.lastStep = 0;
         StepAlongBranch(p, 1, r);
       },
       ErrorCode::kBadRecordNumber},
      {"no current branch",
       [&] {
         p.model.currentBranch = 0;
         StartNewSegment(p);
       },
       ErrorCode::kBadRecordNumber},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorCodeOf(c.call), c.code) << c.what;
    p.model.currentBranch = 1;
  }
}

TEST_F(ModelOpsTest, TruncatedAndCorruptFilesAreRefused) {
  Program& p = P();
  SegmentsWithPath(2, "|1|2|");
  CloseWorkingFiles(p);
  std::string bytes = FileBytes("NEWPUMP.Rec");
  WriteFile("NEWPUMP.Rec", bytes.substr(0, 159 + 100));  // segment 2 cut short
  OpenWorkingFiles(p);
  SegmentRecord r;
  EXPECT_EQ(ErrorCodeOf([&] { ReadSegment(p, 2, r); }), ErrorCode::kInputPastEnd);
  EXPECT_EQ(ErrorCodeOf([&] { ReadSegment(p, 1, r); }), 0);
  CloseWorkingFiles(p);

  // A record that holds no segment (its description does not begin with "/").
  bytes[0] = 'Q';
  WriteFile("NEWPUMP.Rec", bytes);
  OpenWorkingFiles(p);
  EXPECT_EQ(ErrorCodeOf([&] { ReadSegment(p, 1, r); }), ErrorCode::kBadRecordNumber);

  WriteFile("NEWPUMP.DB", std::string(100, 'x'));
  EXPECT_EQ(ErrorCodeOf([&] { ReadPump(p); }), ErrorCode::kInputPastEnd);

  WriteFile("NEWPUMP.BRN", std::string(30, '\0'));
  CloseWorkingFiles(p);
  OpenWorkingFiles(p);
  BranchRecord b;
  EXPECT_EQ(ErrorCodeOf([&] { ReadBranch(p, 2, b); }), ErrorCode::kInputPastEnd);
}

TEST_F(ModelOpsTest, PathFilesThatAreNoPathsAreRefused) {
  Program& p = P();
  struct Case {
    std::string text;
    int code;
  };
  std::string many;
  for (int i = 0; i < 151; ++i) many += "|1|\r\n";
  const Case cases[] = {
      {"|1|2|\r\n|1|a|\r\n", ErrorCode::kBadRecordNumber},
      {"|1|2\r\n", ErrorCode::kBadRecordNumber},
      {"1|2|\r\n", ErrorCode::kBadRecordNumber},
      {"|1||2|\r\n", ErrorCode::kBadRecordNumber},
      {"|0|\r\n", ErrorCode::kBadRecordNumber},
      {"|99999|\r\n", ErrorCode::kBadRecordNumber},
      {many, ErrorCode::kBadRecordNumber},
      {"|1|2|\r\n|1|3|", 0},  // the last line without its line end
      {"|1|2|\n", 0},
  };
  for (const Case& c : cases) {
    WriteFile("NEWPUMP.DAT", c.text);
    EXPECT_EQ(ErrorCodeOf([&] { ReadBranchPaths(p); }), c.code) << c.text.substr(0, 20);
  }
  EXPECT_EQ(p.model.branchCount, 1);
  EXPECT_EQ(p.model.branchPaths[1], "|1|2|");
}

TEST(NodeColumn, LastSevenCharactersOfTheNodeNumberAndTriangle) {
  EXPECT_EQ(NodeColumn(1), std::string("   1 \x10 "));
  EXPECT_EQ(NodeColumn(12), std::string("  12 \x10 "));
  EXPECT_EQ(NodeColumn(123), std::string(" 123 \x10 "));
  EXPECT_EQ(NodeColumn(12345), std::string("2345 \x10 "));
}

TEST(ListingLines, ClearedLineIsThirtyZerosAndSixBlanksAndTextStopsAtColumn36) {
  SystemModel m;
  PutListingText(m, 3, 30, "ABCDEFGHIJ");
  EXPECT_EQ(std::string(m.listing[3].data() + 29, 7), "ABCDEFG");
  ClearListingLine(m, 3);
  EXPECT_EQ(std::string(m.listing[3].data(), 36), std::string(30, '\0') + std::string(6, ' '));
  EXPECT_TRUE(ListingLineEmpty(m, 3));
  EXPECT_EQ(ErrorCodeOf([&] { ListingAt(m, 501); }), ErrorCode::kBadRecordNumber);
}

}  // namespace
