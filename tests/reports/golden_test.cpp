// Golden printer output of every report for the two reference systems. Each golden file holds
// the whole printer stream of one run of the driver: the report chosen by its digit, Enter,
// and item 7 tagged with Enter to leave. Set TORVEX_UPDATE_GOLDEN=1 to write the files anew
// (then check every changed line by hand before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "report_fixture.h"
#include "screen/screen_services.h"

namespace {

const std::string kLeave = "<Down*6><Space><Enter>";

std::string GoldenPath(const std::string& name) {
  return std::string(TORVEX_SOURCE_DIR) + "/tests/reports/golden/" + name + ".prn";
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(GoldenPath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares the printed bytes with the golden file line by line, naming the first difference.
void ExpectGolden(const std::string& name, const std::string& printed) {
  if (std::getenv("TORVEX_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(GoldenPath(name), std::ios::binary) << printed;
    return;
  }
  const std::string golden = ReadGolden(name);
  ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenPath(name);
  const std::vector<std::string> want = PrintedLines(golden);
  const std::vector<std::string> got = PrintedLines(printed);
  for (size_t i = 0; i < want.size() && i < got.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << name << ", printed line " << i + 1;
  EXPECT_EQ(got.size(), want.size()) << name;
  EXPECT_EQ(printed, golden) << name;
}

struct GoldenCase {
  const char* name;
  void (*build)(ReportModel&);
  int report;
};

class GoldenReports : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReports, PrintedAsTheGoldenFile) {
  const GoldenCase& c = GetParam();
  ReportModel m;
  c.build(m);
  ExpectGolden(c.name, m.Run(std::to_string(c.report) + "<Enter>" + kLeave));
}

INSTANTIATE_TEST_SUITE_P(BothSystems, GoldenReports,
                         ::testing::Values(GoldenCase{"water_report1", BuildOneBranchOfWater, 1},
                                           GoldenCase{"water_report2", BuildOneBranchOfWater, 2},
                                           GoldenCase{"water_report3", BuildOneBranchOfWater, 3},
                                           GoldenCase{"water_report4", BuildOneBranchOfWater, 4},
                                           GoldenCase{"water_report5", BuildOneBranchOfWater, 5},
                                           GoldenCase{"three_report1", BuildThreeBranches, 1},
                                           GoldenCase{"three_report2", BuildThreeBranches, 2},
                                           GoldenCase{"three_report3", BuildThreeBranches, 3},
                                           GoldenCase{"three_report4", BuildThreeBranches, 4},
                                           GoldenCase{"three_report5", BuildThreeBranches, 5}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Home typed at a key wait while a report prints (an error box) must not steer the report's
// branch walk back to the first segment: the report comes out as it always does.
TEST(ReportWalks, HomeReadWhilePrintingLeavesTheWalkAlone) {
  for (int report : {2, 3, 5}) {
    ReportModel m;
    BuildThreeBranches(m);
    m.console.onDate = [&m] { m.p.screen.lastKey = Key::kHome; };
    std::string name = "three_report" + std::to_string(report);
    EXPECT_EQ(m.Run(std::to_string(report) + "<Enter>" + kLeave), ReadGolden(name)) << name;
  }
}

}  // namespace
