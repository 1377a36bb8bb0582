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

// Eight generated models: two of 150 branches and six of 2 to 60, headers of tees and balanced
// trees by turns; in half of them segment 1 starts with a reducer and each branch's end
// segment is narrowed by its own amount, so that the reducer coefficient each walk leaves in
// the fitting table is its branch's own.
struct GeneratedCase {
  GeneratedPump pump;
  std::string name;
};

std::vector<GeneratedCase> GeneratedCases() {
  std::vector<GeneratedCase> cases;
  std::mt19937 random(20261225);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < 8; ++i) {
    const int branches = i < 2 ? 150 : pick(2, 60);
    const unsigned seed = static_cast<unsigned>(random()) | 1u;
    GeneratedPump g = i % 2 == 0 ? HeaderOfTees(branches, pick(4, 40), seed)
                                 : BalancedTree(branches, pick(12, 45), seed);
    const bool startReducer = i % 4 >= 2;
    if (startReducer) {
      AssignText(g.segments[1].description, "/R/10/G/");
      for (size_t b = 1; b < g.paths.size(); ++b) {
        const std::vector<int> path = PathSegments(g.paths[b]);
        g.segments[static_cast<size_t>(path.back())].insideDiameter *= 0.6f + 0.001f * b;
      }
    }
    cases.push_back({std::move(g), "model " + std::to_string(i) + ", " + std::to_string(branches) +
                                       " branches, seed " + std::to_string(seed) +
                                       (startReducer ? ", reducer first" : "")});
  }
  return cases;
}

TEST(KeptWalks, EveryValueEqualsTheAnalysisWalkedAfresh) {
  for (const GeneratedCase& c : GeneratedCases()) {
    for (bool keepPasses : {true, false}) {
      SCOPED_TRACE(c.name + (keepPasses ? "" : ", no branch passes"));
      AnalysisInput input = AnalysisInputOf(c.pump);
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

std::string ComponentBytes(const ComponentLosses& c) {
  std::string out;
  Put(out, c.counts);
  Put(out, c.losses);
  Put(out, c.valves);
  Put(out, c.fittings);
  return out;
}

// The first pass of each segment and the side of the pump it lies on, as bytes.
std::string SegmentPassBytes(const AnalysisOutcome& o) {
  std::string out;
  for (const SegmentPass& s : o.segmentPasses) PutPass(out, s);
  out.append(o.segmentPassBeforePump.begin(), o.segmentPassBeforePump.end());
  return out;
}

// An analysis whose branch passes are listed only when first read gives every other value as
// the analysis that lists them at once, and the same first pass of every segment (taken from
// the walks it keeps, or, where they are not kept, from the passes listed after all); once
// read, the view holds the same branch passes with the same local component losses.
void ExpectDeferredAsListed(AnalysisInput input) {
  input.deferBranchPasses = false;
  AnalysisOutcome listed = RunAnalysis(input);
  auto run = std::make_shared<AnalysisRun>();
  run->input = input;
  run->input.deferBranchPasses = true;
  run->outcome = RunAnalysis(run->input);
  const AnalysisOutcome& deferred = run->outcome;
  ASSERT_EQ(listed.error, 0) << listed.errorText;
  EXPECT_TRUE(deferred.branchPasses.empty());
  EXPECT_FALSE(listed.segmentPasses.empty());
  EXPECT_EQ(listed.segmentPasses.size(), listed.segmentPassBeforePump.size());
  EXPECT_TRUE(SegmentPassBytes(deferred) == SegmentPassBytes(listed));

  BranchPassView view;
  view.Defer(run);
  const std::span<const SegmentPass> passes = view.Passes();
  const std::span<const ComponentLosses> local = view.LocalComponents();
  ASSERT_EQ(passes.size(), listed.branchPasses.size());
  for (size_t i = 0; i < passes.size(); ++i) {
    std::string a, b;
    PutPass(a, passes[i]);
    PutPass(b, listed.branchPasses[i]);
    ASSERT_TRUE(a == b) << "pass " << i;
    const int x = passes[i].localComponents, y = listed.branchPasses[i].localComponents;
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    ASSERT_TRUE(ComponentBytes(local[static_cast<size_t>(x)]) ==
                ComponentBytes(listed.localComponents[static_cast<size_t>(y)]))
        << "pass " << i;
  }
  listed.branchPasses.clear();
  EXPECT_TRUE(Bytes(deferred) == Bytes(listed));
}

TEST(KeptWalks, DeferredBranchPassesAreThePassesListedAtOnce) {
  for (const GeneratedCase& c : GeneratedCases()) {
    for (bool reuse : {true, false}) {
      SCOPED_TRACE(c.name + (reuse ? "" : ", walked afresh"));
      AnalysisInput input = AnalysisInputOf(c.pump);
      input.reuseWork = reuse;
      ExpectDeferredAsListed(input);
    }
  }
  AnalysisModel m;
  WriteSiphonHumps(m, AnalysisModel::Liquid(1, 6.065));
  SCOPED_TRACE("siphon restarts");
  ExpectDeferredAsListed(ReadAnalysisInput(m.p));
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
