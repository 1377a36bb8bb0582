// The analysis keeps work from one walk to the next: the loss terms of every segment in its
// neighbourhood and the branch paths scanned once. Over generated models of 1 to 150 branches
// (a header of tees, a balanced tree of tees, one branch, with lengths, rises, valves, flows,
// reducers and end conditions drawn at random) every value the analysis writes back and every
// result equals, bit for bit, that of the analysis that computes every pass and every step
// afresh.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model_gen/generated_input.h"
#include "outcome_bytes.h"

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

}  // namespace
