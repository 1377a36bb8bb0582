// The analysis keeps work from one walk to the next: the loss terms of every segment in its
// neighbourhood and the branch paths scanned once. Over generated models of 1 to 150 branches
// (a header of tees, a balanced tree of tees, one branch, with lengths, rises, valves, flows,
// reducers and end conditions drawn at random) every value the analysis writes back and every
// result equals, bit for bit, that of the analysis that computes every pass and every step
// afresh.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/branch_walk.h"
#include "analysis/record_cache.h"
#include "model/path_cursor.h"
#include "model_gen/generated_input.h"
#include "outcome_bytes.h"
#include "program.h"

namespace {

TEST(KeptWork, EveryValueEqualsTheAnalysisComputedAfresh) {
  std::mt19937 random(20261224);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const int branchCounts[] = {1, 2, 3, 150, 150, 0, 0, 0, 0, 0, 0, 0};
  int shapes[3] = {};
  for (int i = 0; i < static_cast<int>(std::size(branchCounts)); ++i) {
    const int branches = branchCounts[i] != 0 ? branchCounts[i] : pick(4, 149);
    const unsigned seed = static_cast<unsigned>(random()) | 1u;
    const int shape = branches == 1 ? 2 : i % 2;
    GeneratedPump g;
    if (shape == 0) {
      g = HeaderOfTees(branches, pick(4, 40), seed);
    } else if (shape == 1) {
      g = BalancedTree(branches, pick(12, 45), seed);
    } else {
      g = OneBranch(pick(4, 80), seed);
    }
    ++shapes[shape];
    SCOPED_TRACE(testing::Message() << "model " << i << ": shape " << shape << ", " << branches
                                    << " branches, seed " << seed);
    AnalysisInput input = AnalysisInputOf(g);
    const AnalysisOutcome kept = RunAnalysis(input);
    input.reuseWork = false;
    const AnalysisOutcome afresh = RunAnalysis(input);
    ASSERT_EQ(kept.error, 0) << kept.errorText;
    // The model is worth comparing: its branches balanced by their valves.
    EXPECT_GT(kept.changedRecords.size(), 0u);
    ASSERT_EQ(kept.branchPasses.size(), afresh.branchPasses.size());
    EXPECT_TRUE(Bytes(kept) == Bytes(afresh));
  }
  EXPECT_GT(shapes[0], 0);
  EXPECT_GT(shapes[1], 0);
  EXPECT_GT(shapes[2], 0);
}

// A walk of a plain path takes how far it goes from what it found before only while the records
// have changed in their heads alone: a record that no longer holds a segment, or an end item
// taken away or added, is seen at the next walk.
TEST(KeptWork, PlainPathWalksSeeRecordsThatChangeInMoreThanTheirHeads) {
  const GeneratedPump g = HeaderOfTees(3, 6, 7);
  auto p = std::make_unique<Program>();
  for (size_t b = 1; b < g.paths.size(); ++b) p->model.branchPaths[b] = g.paths[b];
  p->model.branchCount = static_cast<int>(g.paths.size()) - 1;
  StartDetachedRecordCache(*p, g.segments, g.branches);
  p->model.currentBranch = 2;
  const std::vector<int> path = PathSegments(g.paths[2]);
  auto walk = [&](std::vector<int>& records) {
    records.clear();
    StartBranchWalk(*p);
    return WalkPathToBranchEnd(*p, records);
  };
  std::vector<int> records;
  ASSERT_TRUE(walk(records));
  EXPECT_EQ(records, path);

  const int middle = path[path.size() / 2];
  SegmentRecord seg = g.segments[static_cast<size_t>(middle)];
  seg.balanceHead = 3.5f;  // the heads alone
  WriteAnalysisSegment(*p, middle, seg);
  ASSERT_TRUE(walk(records));
  EXPECT_EQ(records, path);

  const int end = path.back();
  SegmentRecord endless = g.segments[static_cast<size_t>(end)];
  AssignText(endless.description, "/10/");  // no end item: the walk runs to the path's end
  WriteAnalysisSegment(*p, end, endless);
  ASSERT_TRUE(walk(records));
  EXPECT_EQ(records, path);
  EXPECT_FALSE(AtBranchEnd(*p));

  const int before = path[path.size() - 2];
  SegmentRecord ends = g.segments[static_cast<size_t>(before)];
  AssignText(ends.description, "/10/E/");  // an end item before the last segment
  WriteAnalysisSegment(*p, before, ends);
  ASSERT_TRUE(walk(records));
  EXPECT_EQ(records, std::vector<int>(path.begin(), path.end() - 1));

  SegmentRecord none = seg;
  AssignText(none.description, "no segment");
  WriteAnalysisSegment(*p, middle, none);
  EXPECT_FALSE(walk(records));  // to be walked step by step, which finds the bad record
}

}  // namespace
