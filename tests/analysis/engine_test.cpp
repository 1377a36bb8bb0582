#include "analysis/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "analysis/pump_sizing.h"
#include "analysis_fixture.h"
#include "outcome_bytes.h"
#include "base/errors.h"
#include "base/files.h"

namespace {

constexpr double kHeadTolerance = 0.005;

// Two branches of 400 and 150 gpm behind one pump, with every part of the analysis at work:
// elbows, a gate valve and a reducer into smaller pipe, a system-sized control valve on the
// branch that does not size the pump, a lighter fluid beyond the tee, and a hump of cold water
// on branch 2 that needs a siphon correction.
//   1 /20/L/    suction, 8 in        2 /Mn/ pump          3 /T/ tee
//   branch 1:  4 /150/L/L/G/  5 /E/ at 90 ft, end level 95 ft, 5 PSIG
//   branch 2:  6 /30/R/V/ into 4 in, SG 0.9, rising 40 ft   7 /40/ falling to 0
//              8 /E/ at 0 ft, end level 0
void WriteTwoBranchPlant(AnalysisModel& m) {
  m.SetFitting(6, 300, 0.1);    // gate valve
  m.SetFitting(10, 800, 0.25);  // 90 degree elbow
  m.SetFitting(18, 0, 0);       // reducer: Kinf from the diameters
  const SegmentRecord big = AnalysisModel::Liquid(550, 7.981);
  SegmentRecord b1 = AnalysisModel::Liquid(400, 6.065);
  SegmentRecord b2 = AnalysisModel::Liquid(150, 4.026, 0.9);
  b2.vaporPressurePsia = 0.26f;
  m.Segment(1, big, "/20/L/", 20, 0);
  m.Segment(2, big, "/Mn/", 0, 0);
  m.Segment(3, big, "/T/", 0, 0);
  m.Segment(4, b1, "/150/L/L/G/", 150, 0);
  m.Segment(5, b1, "/E/", 0, 90);
  m.Segment(6, b2, "/30/R/V/", 30, 0);
  m.Segment(7, b2, "/40/", 40, 40);
  m.Segment(8, b2, "/E/", 0, 0);
  m.Branch(1, {1, 2, 3, 4, 5}, 95, 5, 10, 12);
  m.Branch(2, {1, 2, 3, 6, 7, 8}, 0, 0, 10, 12);
}

TEST(AnalysisEngine, EightThreadsOnOneModelAgreeAndLeaveTheFilesAndTheConsoleAlone) {
  AnalysisModel m;
  WriteTwoBranchPlant(m);
  Program& p = m.p;
  const AnalysisInput input = ReadAnalysisInput(p);
  const std::string segmentsBefore = ReadWholeFile(p.model.segmentFileName);
  const std::string branchesBefore = ReadWholeFile(p.model.branchFileName);
  const TextScreen screenBefore = m.console.screen;

  const AnalysisOutcome serial = RunAnalysis(input);
  ASSERT_EQ(serial.error, 0) << serial.errorText;
  // The model is worth the test: balanced, its control valve sized, a siphon corrected.
  EXPECT_GT(serial.siphonRestarts, 0);
  EXPECT_NE(serial.segments[6].balanceHead, 0);
  EXPECT_NE(serial.segments[7].siphonHead, 0);
  const std::string expected = Bytes(serial);

  constexpr int kThreads = 8, kRuns = 4;
  std::vector<std::string> got(kThreads * kRuns);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int r = 0; r < kRuns; ++r) got[t * kRuns + r] = Bytes(RunAnalysis(input));
    });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected) << "run " << i;

  EXPECT_EQ(ReadWholeFile(p.model.segmentFileName), segmentsBefore);
  EXPECT_EQ(ReadWholeFile(p.model.branchFileName), branchesBefore);
  EXPECT_TRUE(m.console.tones.empty());
  EXPECT_EQ(std::memcmp(&m.console.screen.cells, &screenBefore.cells, sizeof screenBefore.cells), 0);
  EXPECT_FALSE(p.analysis.valid);  // the program's results are the caller's to set

  // Written back, the outcome is what the program's own analysis leaves.
  ComputePumpDuty(p);
  const AnalysisResults& a = p.analysis;
  EXPECT_EQ(a.sizingBranch, serial.duty.sizingBranch);
  EXPECT_EQ(a.totalPumpHead, serial.duty.totalPumpHead);
  EXPECT_EQ(a.npshAvailable, serial.duty.npshAvailable);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(PackSegment(m.Read(n)), PackSegment(serial.segments[n]));
}

// The one-branch water system of the pump sizing tests, held in memory only.
AnalysisInput OneBranchWaterInMemory() {
  AnalysisInput in;
  const SegmentRecord water = AnalysisModel::Liquid(500, 6.065);
  const struct {
    const char* description;
    double pipe, elevation;
  } rows[] = {{"/100/", 100, 0}, {"/Mn/", 0, 0}, {"/200/G/", 200, 0}, {"/E/", 0, 50}};
  in.segments.resize(1);
  for (const auto& r : rows) {
    SegmentRecord s = water;
    AssignText(s.description, r.description);
    s.pipeLengthFt = static_cast<float>(r.pipe);
    s.nodeElevation = Feet(r.elevation);
    s.fromNode = static_cast<int16_t>(in.segments.size());
    s.toNode = static_cast<int16_t>(s.fromNode + 1);
    in.segments.push_back(s);
  }
  in.pumpSegment = in.segments[2];
  in.pump.lastSegmentNo = 4;
  BranchRecord b;
  b.suctionLevelMin = Feet(10);
  b.suctionLevelMax = Feet(12);
  b.endLevel = Feet(55);
  b.endPressurePsig = 10;
  b.complete = -1;
  in.branches = {BranchRecord{}, b};
  in.branchPaths = {"", "|1|2|3|4|"};
  in.branchCount = 1;
  in.fittingTable[6].k1 = 300;
  in.fittingTable[6].kInf = 0.1f;
  return in;
}

TEST(AnalysisEngine, RunsOnAModelHeldOnlyInMemory) {
  const AnalysisInput in = OneBranchWaterInMemory();
  std::vector<AnalysisStage> stages;
  const AnalysisOutcome o =
      RunAnalysis(in, [&](AnalysisStage stage) { stages.push_back(stage); });
  ASSERT_EQ(o.error, 0) << o.errorText;
  // The figures derived in the pump sizing tests.
  EXPECT_EQ(o.duty.sizingBranch, 1);
  EXPECT_EQ(o.duty.endNode, 4);
  EXPECT_NEAR(o.branchHeads[1], 81.911, 0.01);
  EXPECT_FLOAT_EQ(o.duty.sizingHead, 81.91f);
  EXPECT_NEAR(o.duty.npshAvailable, 40.991, 0.01);
  EXPECT_NEAR(o.duty.totalPumpHead, 75.013, 0.01);
  EXPECT_NEAR(o.duty.totals.staticHead, 45.0, 1e-4);
  // One branch: nothing balanced, no record to write back.
  EXPECT_TRUE(o.changedRecords.empty());
  const std::vector<AnalysisStage> once = {AnalysisStage::kBalancing,
                                           AnalysisStage::kPressureHeads,
                                           AnalysisStage::kSizingBranch};
  EXPECT_EQ(stages, once);
  // The results screen's rows, and the passes the reports print from.
  ASSERT_EQ(o.resultsRows.size(), 14u);
  EXPECT_EQ(o.resultsRows[0].row, 7);
  EXPECT_EQ(o.resultsRows[0].value, o.duty.totals.staticHead);
  EXPECT_EQ(o.resultsRows[13].row, 21);
  EXPECT_EQ(o.resultsRows[13].column, 40);
  EXPECT_EQ(o.resultsRows[13].value, o.duty.npshAvailable);
  ASSERT_EQ(o.sizingPasses.size(), 4u);
  EXPECT_EQ(o.sizingPasses[0].record, 1);
  EXPECT_NEAR(o.sizingPasses[0].local.entrance, 0.23938, 0.0005);
  EXPECT_NEAR(o.sizingPasses[2].local.exit, 0.47876, 0.0005);
  EXPECT_EQ(o.branchPasses.size(), 4u);
}

TEST(AnalysisEngine, BalancingHeadsComeBackInTheOutcomeOnly) {
  // Branch 2 of the in-memory system: the same pipe to an end vessel 20 ft lower, whose last
  // segment before the end takes the 20 ft it has in excess.
  AnalysisInput in = OneBranchWaterInMemory();
  SegmentRecord end2 = in.segments[4];
  in.segments.push_back(in.segments[3]);  // 5 /200/G/
  end2.nodeElevation = Feet(30);
  in.segments.push_back(end2);  // 6 /E/ at 30 ft
  in.pump.lastSegmentNo = 6;
  BranchRecord b2 = in.branches[1];
  b2.endLevel = Feet(35);
  in.branches.push_back(b2);
  in.branchPaths.push_back("|1|2|5|6|");
  in.branchCount = 2;
  const AnalysisInput copy = in;
  const AnalysisOutcome o = RunAnalysis(in);
  ASSERT_EQ(o.error, 0) << o.errorText;
  EXPECT_EQ(o.duty.sizingBranch, 1);
  EXPECT_EQ(o.changedRecords, std::vector<int>{5});
  EXPECT_NEAR(o.segments[5].balanceHead, 20, kHeadTolerance);
  EXPECT_NEAR(o.branchHeads[2], o.branchHeads[1], kHeadTolerance);
  for (size_t n = 1; n < in.segments.size(); ++n)
    EXPECT_EQ(PackSegment(in.segments[n]), PackSegment(copy.segments[n])) << "record " << n;
}

TEST(AnalysisEngine, AModelThatCannotBeComputedGivesItsErrorCode) {
  const struct {
    const char* what;
    void (*damage)(AnalysisInput&);
    int code;
  } cases[] = {
      {"a flow beyond the program's numbers",
       [](AnalysisInput& in) { in.segments[3].flowGpm = 3e30f; }, ErrorCode::kOverflow},
      {"a path naming a record the model does not hold",
       [](AnalysisInput& in) { in.branchPaths[1] = "|1|2|3|99|"; }, ErrorCode::kBadRecordNumber},
      {"a path of letters", [](AnalysisInput& in) { in.branchPaths[1] = "|1|x|"; },
       ErrorCode::kBadRecordNumber},
      {"a TAPPI stock without its coefficients",
       [](AnalysisInput& in) {
         in.segments[3].fluidNo = 5;
         in.segments[3].duffyStockNo = 2;
       },
       ErrorCode::kFileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisInput in = OneBranchWaterInMemory();
    c.damage(in);
    const AnalysisOutcome o = RunAnalysis(in);
    EXPECT_EQ(o.error, c.code) << o.errorText;
    EXPECT_FALSE(o.errorText.empty());
  }
}

TEST(AnalysisEngine, TheProgramsAnalysisRaisesTheEnginesErrorAfterWritingBack) {
  AnalysisModel m;
  WriteOneBranchWater(m);
  m.Segment(3, AnalysisModel::Liquid(3e30, 6.065), "/200/G/", 200, 0);
  try {
    ComputePumpDuty(m.p);
    FAIL() << "no error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code, ErrorCode::kOverflow);
  }
  EXPECT_FALSE(m.p.analysis.valid);
}

}  // namespace
