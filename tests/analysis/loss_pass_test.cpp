#include "analysis/loss_pass.h"

#include <gtest/gtest.h>

#include "analysis/branch_walk.h"
#include "analysis/record_cache.h"
#include "analysis_fixture.h"
#include "base/errors.h"
#include "hydraulics/friction.h"
#include "model/model_ops.h"
#include "screen/screen_services.h"

namespace {

// Walks the current branch from its start and passes `count` segments, as the analysis does.
void PassSegments(Program& p, int count) {
  StartBranchWalk(p);
  ReadAnalysisBranch(p, p.model.currentBranch, p.model.branch);
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(StepBranchWalk(p, +1, p.model.current));
    SegmentLossPass(p);
    if (i + 1 < count) p.model.previous = p.model.current;
  }
}

// 500 gpm of water in 6.065 in pipe: V = 5.5527 FPS, hv = 0.47876 ft.
constexpr double kV = 0.4085 * 500 / (6.065 * 6.065);
constexpr double kHv = kV * kV / 64.4;

// Suction liquid level 10 ft (minimum) with node 1 at 4 ft; the pipe then climbs to the branch
// end at 30 ft, whose liquid level is 36 ft.
//   1 /50/ at 4 ft   2 /Mn/ at 4 ft   3 /80/ at 4 ft (rises 26 ft)   4 /E/ at 30 ft
class WaterWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    const SegmentRecord w = AnalysisModel::Liquid(500, 6.065);
    m.Segment(1, w, "/50/", 50, 4);
    m.Segment(2, w, "/Mn/", 0, 4);
    m.Segment(3, w, "/80/", 80, 4);
    m.Segment(4, w, "/E/", 0, 30);
    m.Branch(1, {1, 2, 3, 4}, 36, 0, 10, 10);
    m.p.model.currentBranch = 1;
  }
  AnalysisModel m;
};

TEST_F(WaterWalk, FirstSegmentHasItsEntranceAndTheRiseFromTheSuctionLevel) {
  Program& p = m.p;
  PassSegments(p, 1);
  const AnalysisResults& a = p.analysis;
  EXPECT_EQ(a.previousVelocity, 0);
  EXPECT_NEAR(a.local.velocity, kV, 1e-4);
  EXPECT_NEAR(a.local.velocityHeadChange, kHv, 1e-5);  // nothing flowed before it
  EXPECT_NEAR(a.local.entrance, kHv / 2, 1e-5);
  EXPECT_EQ(a.local.exit, 0);
  EXPECT_NEAR(a.entranceExit, kHv / 2, 1e-5);
  EXPECT_EQ(a.local.staticHead, 0);  // node 2 is at node 1's elevation
  // The branch static: node 1 (4 ft) less the suction level (10 ft) = -6 ft.
  EXPECT_NEAR(a.totals.staticHead, -6, 1e-6);
  // 50 ft of pipe at 1.638 ft per 100 ft.
  EXPECT_NEAR(a.local.pipeFriction, 0.819, 0.001);
  EXPECT_NEAR(a.totalLocal, kHv * 1.5 + 0.819, 0.001);
  EXPECT_FLOAT_EQ(a.totalLocal, a.totalPump);  // every gravity is the pump's
  EXPECT_FLOAT_EQ(a.segmentTable[1].totalLoss, a.totalLocal);
}

TEST_F(WaterWalk, TheExitBelongsToTheSegmentBeforeTheEnd) {
  Program& p = m.p;
  PassSegments(p, 3);
  const AnalysisResults& a = p.analysis;
  EXPECT_NEAR(a.local.exit, kHv, 1e-5);
  EXPECT_NEAR(a.entranceExit, kHv, 1e-5);
  EXPECT_EQ(a.local.velocityHeadChange, 0);  // the same pipe as before
  EXPECT_NEAR(a.previousVelocity, kV, 1e-4);
  EXPECT_NEAR(a.local.staticHead, 26, 1e-6);
  // The branch so far: -6 + 26 = 20 ft of static, entrance and exit 1.5 hv.
  EXPECT_NEAR(a.totals.staticHead, 20, 1e-5);
  EXPECT_NEAR(a.totals.entranceExit, 1.5 * kHv, 1e-5);

  // The end-of-branch segment: no exit, no static of its own, but the rise to the end level.
  p.model.previous = p.model.current;
  ASSERT_TRUE(StepBranchWalk(p, +1, p.model.current));
  SegmentLossPass(p);
  EXPECT_EQ(a.local.exit, 0);
  EXPECT_EQ(a.local.staticHead, 0);
  EXPECT_NEAR(a.totals.staticHead, 26, 1e-5);  // + (36 - 30)
}

TEST_F(WaterWalk, AStoredSiphonHeadCountsOnlyAboveZero) {
  Program& p = m.p;
  for (float siphon : {-3.0f, 0.0f, 2.5f}) {
    SCOPED_TRACE(siphon);
    SegmentRecord s = m.Read(3);
    s.siphonHead = siphon;
    WriteRecord(p.model.segmentFile, 3, PackSegment(s));
    p.analysis = AnalysisResults{};
    PassSegments(p, 3);
    const float counted = siphon > 0 ? siphon : 0.0f;
    EXPECT_EQ(p.analysis.local.siphon, counted);
    EXPECT_EQ(p.analysis.totals.siphon, counted);
  }
}

// A segment of SG 1.2 in a system pumped at SG 1.0, with every kind of term: 100 ft of pipe, a
// gate valve, an elbow, equipment of 5 PSI, 2 ft for an equipment inlet, 3 ft of balance, 1 ft
// of siphon, and a rise of 10 ft to the next node. The previous segment is the same pipe and
// fluid, so the velocity head does not change.
TEST(SegmentLossPass, HeavierFluidThanThePumpsIsConvertedTermByTerm) {
  AnalysisModel m;
  Program& p = m.p;
  m.SetFitting(6, 300, 0.1);    // gate valve
  m.SetFitting(10, 800, 0.25);  // 90 degree elbow
  const SegmentRecord water = AnalysisModel::Liquid(500, 6.065);
  SegmentRecord heavy = AnalysisModel::Liquid(500, 6.065, 1.2);
  m.Segment(1, water, "/10/", 10, 0);
  m.Segment(2, water, "/Mn/", 0, 0);
  m.Segment(3, heavy, "/10/", 10, 0);
  heavy.cvEqLossPsi = 5;
  heavy.eqptInletHead = 2;
  heavy.balanceHead = 3;
  heavy.siphonHead = 1;
  m.Segment(4, heavy, "/100/G/Ne/", 100, 0);
  m.Segment(5, AnalysisModel::Liquid(500, 6.065, 1.2), "/20/", 20, 10);
  m.Segment(6, AnalysisModel::Liquid(500, 6.065, 1.2), "/E/", 0, 10);
  m.Branch(1, {1, 2, 3, 4, 5, 6}, 10);
  p.model.currentBranch = 1;
  PassSegments(p, 4);
  const AnalysisResults& a = p.analysis;
  const LossTerms& l = a.local;
  const LossTerms& u = a.pump;

  // Equipment: 5 x 2.31 / 1.2 = 9.625 ft of the segment's fluid, 5 x 2.31 / 1.0 = 11.55 ft of
  // the pump's.
  EXPECT_NEAR(l.equipment, 9.625, 1e-5);
  EXPECT_NEAR(u.equipment, 11.55, 1e-5);
  EXPECT_NEAR(l.staticHead, 10, 1e-6);
  EXPECT_NEAR(u.staticHead, 12, 1e-5);
  EXPECT_NEAR(u.eqptMinInlet, 2.4, 1e-5);
  EXPECT_NEAR(u.balance, 3.6, 1e-5);
  EXPECT_NEAR(u.siphon, 1.2, 1e-5);
  EXPECT_NEAR(l.velocityHeadChange, 0, 1e-9);
  EXPECT_NEAR(u.pipeFriction, 1.2 * l.pipeFriction, 1e-5);
  EXPECT_GT(l.pipeFriction, 1.5);

  // Valve and elbow, K = K1 / Re + Kinf (1 + 1 / 6.065), with Re = 3162 x 500 x 1.2 / 6.065.
  const double re = 3162.0 * 500 * 1.2 / 6.065;
  const double gate = kHv * (300 / re + 0.1 * (1 + 1 / 6.065));
  const double elbow = kHv * (800 / re + 0.25 * (1 + 1 / 6.065));
  // In pump mode the component losses are in pump conditions.
  EXPECT_NEAR(a.components.valves, 1.2 * gate, 1e-5);
  EXPECT_NEAR(a.components.fittings, 1.2 * elbow, 1e-5);
  EXPECT_NEAR(a.totals.valves, 1.2 * gate, 1e-5);

  // The local total turns the pump-condition valves and fittings back by 1.0 / 1.2.
  const double local = 10 + l.pipeFriction + 9.625 + 2 + 3 + 1 + gate + elbow;
  EXPECT_NEAR(a.totalLocal, local, 1e-4);
  EXPECT_NEAR(a.totalPump, 1.2 * local, 1e-4);
  EXPECT_FLOAT_EQ(a.segmentTable[4].totalLoss, a.totalLocal);

  // In local mode only the component losses change their conditions.
  p.analysis = AnalysisResults{};
  p.analysis.lossMode = LossMode::kLocal;
  PassSegments(p, 4);
  EXPECT_NEAR(p.analysis.components.valves, gate, 1e-5);
  EXPECT_NEAR(p.analysis.components.fittings, elbow, 1e-5);
  EXPECT_NEAR(p.analysis.totalLocal, local, 1e-4);
  EXPECT_NEAR(p.analysis.totalPump, 1.2 * local, 1e-4);
}

TEST(PeekNextSegment, ReadsTheSegmentAfterTheCursorAndLeavesItWhereItIs) {
  AnalysisModel m;
  Program& p = m.p;
  const SegmentRecord w = AnalysisModel::Liquid(500, 6.065);
  m.Segment(1, w, "/10/", 10, 0);
  m.Segment(12, w, "/Mn/", 0, 1);
  m.Segment(305, w, "/E/", 0, 2);
  m.Branch(1, {1, 12, 305}, 2);
  p.model.currentBranch = 1;
  StartBranchWalk(p);
  PeekNextSegment(p);
  EXPECT_EQ(p.model.work.nodeElevation, Feet(0));  // the first segment, before any step
  const int cursor = p.model.pathCursor;
  PeekNextSegment(p);
  EXPECT_EQ(p.model.pathCursor, cursor);
  std::vector<int> seen;
  while (StepBranchWalk(p, +1, p.model.current)) {
    seen.push_back(p.model.recordInBuffer);
    PeekNextSegment(p);
    seen.push_back(p.model.work.nodeElevation / 192);
  }
  // Each step reads the next record, and the peek shows the one after it (blank at the end).
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 12, 2, 305, 0}));
  EXPECT_EQ(TrimmedText(p.model.work.description), "");
}

TEST(StepBranchWalk, ForwardBackAndTheEndsOfThePath) {
  AnalysisModel m;
  Program& p = m.p;
  const SegmentRecord w = AnalysisModel::Liquid(500, 6.065);
  for (int n : {1, 2, 3}) m.Segment(n, w, "/10/", 10, n);
  m.Branch(1, {1, 2, 3}, 5);
  p.model.currentBranch = 1;
  StartBranchWalk(p);
  std::vector<int> read;
  auto step = [&](int dir) {
    read.push_back(StepBranchWalk(p, dir, p.model.current) ? p.model.recordInBuffer : 0);
  };
  for (int dir : {+1, +1, +1, +1, -1, -1, -1, -1, +1}) step(dir);
  // Three forward, nothing past the end; back to the neighbour, then to the start and nothing
  // before it; forward again from the start reads the neighbour of segment 1.
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 0, 2, 1, 0, 0, 2}));
  // A forced direction makes the step read the segment at the cursor again.
  p.model.forcedStep = -1;
  step(-1);
  EXPECT_EQ(read.back(), 2);
  // StartBranchWalk always begins with the first segment.
  StartBranchWalk(p);
  step(+1);
  EXPECT_EQ(read.back(), 1);
}

}  // namespace

namespace {

// The analysis steps over its own copy of the records; its cursors must move exactly as the
// model's StepAlongBranch moves them, for any path, any sequence of steps and forced
// directions: paths of many lengths, descriptions of many lengths (trailing blanks and zero
// bytes), Brecht and Heller segments that load the stock table, and damaged paths that both
// refuse alike.
TEST(StepBranchWalk, MovesAsStepAlongBranchDoes) {
  AnalysisModel m;
  Program& p = m.p;
  p.model.analysisRunning = true;
  p.config.dataPath = TORVEX_SOURCE_DIR "/data/";
  p.screen.lastKey = Key::kF9;
  unsigned seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };

  // Segments 1 to 40 with descriptions of every length up to the full 42 characters.
  for (int n = 1; n <= 40; ++n) {
    SegmentRecord s = AnalysisModel::Liquid(100 + n, 6.065);
    if (n % 7 == 0) s.bhStockNo = 3;
    std::string d = "/";
    while (static_cast<int>(d.size()) + 3 <= 1 + static_cast<int>(next() % 42)) d += "10/";
    m.Segment(n, s, d, 10, n);
    if (n % 5 == 0) {  // a description never filled out: zero bytes after its items
      SegmentRecord z = m.Read(n);
      for (size_t i = d.size(); i < z.description.size(); ++i) z.description[i] = '\0';
      WriteRecord(p.model.segmentFile, n, PackSegment(z));
    }
  }
  const std::vector<std::string> damaged = {"",         "|",      "||",   "|3||4|", "|3|x|4|",
                                            "|123456|", "|7|99|", "3|4|", "|3|4"};
  RecordCacheScope cache(p);
  for (int run = 0; run < 200; ++run) {
    std::string path;
    if (run % 10 == 9) {
      path = damaged[next() % damaged.size()];
    } else {
      path = "|";
      const int count = static_cast<int>(next() % 8);
      for (int i = 0; i < count; ++i) path += std::to_string(1 + next() % 40) + "|";
    }
    p.model.branchPaths[1] = path;
    p.model.currentBranch = 1;
    p.ref.stockTableLoaded = false;
    StartBranchWalk(p);
    SystemModel walked = p.model;
    bool walkedStock = false;
    for (int i = 0; i < 30; ++i) {
      const int step = next() % 2 ? +1 : -1;
      const int forced[] = {0, 0, 0, +1, -1};
      walked.forcedStep = forced[next() % 5];
      const SystemModel expected = walked;
      const bool stockBefore = walkedStock;

      p.model = expected;
      p.ref.stockTableLoaded = stockBefore;
      bool read = false, walkThrew = false;
      try {
        read = StepBranchWalk(p, step, p.model.current);
      } catch (const TrapError&) {
        walkThrew = true;
      }
      walked = p.model;
      walkedStock = p.ref.stockTableLoaded;

      p.model = expected;
      p.ref.stockTableLoaded = stockBefore;
      bool modelThrew = false;
      try {
        StepAlongBranch(p, step, p.model.current);
      } catch (const TrapError&) {
        modelThrew = true;
      }
      SCOPED_TRACE(testing::Message() << "path " << path << " run " << run << " step " << i);
      ASSERT_EQ(walkThrew, modelThrew);
      if (walkThrew) break;
      ASSERT_EQ(read, p.model.lastStepRead);
      ASSERT_EQ(walked.lastStepRead, p.model.lastStepRead);
      ASSERT_EQ(walked.pathCursor, p.model.pathCursor);
      ASSERT_EQ(walked.lastStep, p.model.lastStep);
      ASSERT_EQ(walked.forcedStep, p.model.forcedStep);
      ASSERT_EQ(walked.lastReadText, p.model.lastReadText);
      ASSERT_EQ(walked.recordInBuffer, p.model.recordInBuffer);
      ASSERT_EQ(walked.descriptionCursor, p.model.descriptionCursor);
      ASSERT_EQ(PackSegment(walked.current), PackSegment(p.model.current));
      ASSERT_EQ(walkedStock, p.ref.stockTableLoaded);
      ASSERT_FALSE(p.builder.editFlag);
    }
  }
}

}  // namespace
