// The reports print from the results the analysis computed once: the same bytes as reports
// that run the loss pass themselves, in a first print run and in a second one after it.
#include <gtest/gtest.h>

#include <string>

#include "analysis/pump_sizing.h"
#include "report_fixture.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";
// Every report, then every report once more, then the exit item.
const std::string kTwice = "6<Enter>6<Enter>" + kLeave;

class ReportsFromResults : public ::testing::TestWithParam<void (*)(ReportModel&)> {};

TEST_P(ReportsFromResults, PrintAsTheLossPassesWould) {
  ReportModel fromResults;
  GetParam()(fromResults);
  ComputePumpDuty(fromResults.p);
  ASSERT_TRUE(fromResults.p.analysis.view.filled);
  ASSERT_FALSE(fromResults.p.analysis.view.branchPasses.empty());
  const std::string printed = fromResults.RunDriver(kTwice);

  ReportModel computed;
  GetParam()(computed);
  ComputePumpDuty(computed.p);
  computed.p.analysis.view = ResultsView{};  // as for a model the analysis never saw
  const std::string expected = computed.RunDriver(kTwice);

  EXPECT_GT(printed.size(), 10000u);
  EXPECT_TRUE(printed == expected);
}

INSTANTIATE_TEST_SUITE_P(BothSystems, ReportsFromResults,
                         ::testing::Values(BuildOneBranchOfWater, BuildThreeBranches));

}  // namespace
