// The reports read their segments from the record copy and keep the loss terms and scanned
// paths from walk to walk; over generated models (a header of tees, a balanced tree, one
// branch, with flows, lengths, rises, valves, reducers and end conditions drawn at random)
// every printed byte of the five reports equals that of the reports computed afresh at every
// pass and every step.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/model_ops.h"
#include "model_gen/generated_models.h"
#include "report_fixture.h"

namespace {

// The generated pump in the working files of the report model.
void WriteGenerated(ReportModel& m, const GeneratedPump& g) {
  Program& p = m.p;
  for (size_t n = 1; n < g.segments.size(); ++n) WriteSegment(p, static_cast<int>(n), g.segments[n]);
  for (size_t b = 1; b < g.branches.size(); ++b) {
    WriteBranch(p, static_cast<int>(b), g.branches[b]);
    p.model.branchPaths[b] = g.paths[b];
  }
  p.model.branchCount = static_cast<int>(g.branches.size()) - 1;
  p.model.pump = g.pump;
  p.model.pumpSegment = g.segments[2];
  p.model.pumpSpecificGravity = g.segments[2].specificGravity;
  p.projects.currentPumpNo = "G1";
  WriteBranchPaths(p);
  WritePump(p);
}

std::string PrintAll(const GeneratedPump& g, bool reuseWork) {
  ReportModel m;
  WriteGenerated(m, g);
  m.p.analysis.reuseWork = reuseWork;
  return m.Run("6<Enter><Down*6><Space><Enter>");
}

TEST(KeptWorkReports, EveryPrintedByteEqualsTheReportsComputedAfresh) {
  std::mt19937 random(1224);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < 6; ++i) {
    const unsigned seed = static_cast<unsigned>(random()) | 1u;
    const int branches = pick(2, 12);
    GeneratedPump g = i % 3 == 0   ? HeaderOfTees(branches, pick(4, 12), seed)
                      : i % 3 == 1 ? BalancedTree(branches, pick(10, 20), seed)
                                   : OneBranch(pick(4, 60), seed);
    SCOPED_TRACE(testing::Message() << "model " << i << ", seed " << seed);
    const std::string kept = PrintAll(g, true);
    const std::string afresh = PrintAll(g, false);
    EXPECT_GT(kept.size(), 10000u);
    EXPECT_TRUE(kept == afresh) << kept.size() << " bytes printed, " << afresh.size()
                                << " computed afresh";
  }
}

}  // namespace
