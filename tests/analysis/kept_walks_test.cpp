// The balancing does not walk a branch again while none of its records has changed: it takes
// the figures of its last walk. Over generated models, with and without the loss passes of
// every branch in the outcome, and with a reducer at the start of segment 1 (whose coefficient
// is the one the walk of the branch before left in the fitting table), every value equals, bit
// for bit, that of the analysis that makes every walk afresh.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/balancing.h"
#include "analysis_fixture.h"
#include "model/path_cursor.h"
#include "model/records.h"
#include "model_gen/generated_input.h"
#include "outcome_bytes.h"

namespace {

TEST(KeptWalks, EveryValueEqualsTheAnalysisWalkedAfresh) {
  std::mt19937 random(20261225);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < 8; ++i) {
    const int branches = i < 2 ? 150 : pick(2, 60);
    const unsigned seed = static_cast<unsigned>(random()) | 1u;
    GeneratedPump g = i % 2 == 0 ? HeaderOfTees(branches, pick(4, 40), seed)
                                 : BalancedTree(branches, pick(12, 45), seed);
    // The end segments narrowed, each branch's by its own amount: the reducer coefficient each
    // walk leaves in the table is then its branch's own.
    const bool startReducer = i % 4 >= 2;
    if (startReducer) {
      AssignText(g.segments[1].description, "/R/10/G/");
      for (size_t b = 1; b < g.paths.size(); ++b) {
        const std::vector<int> path = PathSegments(g.paths[b]);
        g.segments[static_cast<size_t>(path.back())].insideDiameter *= 0.6f + 0.001f * b;
      }
    }
    for (bool keepPasses : {true, false}) {
      SCOPED_TRACE(testing::Message() << "model " << i << ", " << branches << " branches, seed "
                                      << seed << (startReducer ? ", reducer first" : "")
                                      << (keepPasses ? "" : ", no branch passes"));
      AnalysisInput input = AnalysisInputOf(g);
      input.keepBranchPasses = keepPasses;
      const AnalysisOutcome kept = RunAnalysis(input);
      input.reuseWork = false;
      const AnalysisOutcome afresh = RunAnalysis(input);
      ASSERT_EQ(kept.error, 0) << kept.errorText;
      EXPECT_GT(kept.changedRecords.size(), 0u);
      EXPECT_EQ(kept.branchPasses.empty(), !keepPasses);
      EXPECT_TRUE(Bytes(kept) == Bytes(afresh));
    }
  }
}

// A run of siphon tops, each mended in turn by a restart of the balancing (20 of them): every
// value as the analysis walked afresh finds it.
TEST(KeptWalks, SiphonRestartsEqualTheAnalysisWalkedAfresh) {
  AnalysisModel m;
  WriteSiphonHumps(m, AnalysisModel::Liquid(1, 6.065));
  AnalysisInput input = ReadAnalysisInput(m.p);
  const AnalysisOutcome kept = RunAnalysis(input);
  input.reuseWork = false;
  const AnalysisOutcome afresh = RunAnalysis(input);
  ASSERT_EQ(kept.error, 0) << kept.errorText;
  EXPECT_EQ(kept.siphonRestarts, kMaxSiphonRestarts);
  EXPECT_TRUE(Bytes(kept) == Bytes(afresh));
}

}  // namespace
