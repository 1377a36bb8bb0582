// The elevation check among the analysis warnings: a riser whose length disagrees with its
// nodes' typed elevations gives one caution with both figures; a riser that agrees gives none.
#include <gtest/gtest.h>

#include "warnings/analysis_warnings.h"

namespace {

SegmentRecord Record(int from, const char* description, const char* direction, double elevationFt) {
  SegmentRecord s;
  s.fromNode = static_cast<int16_t>(from);
  s.toNode = static_cast<int16_t>(from + 1);
  AssignText(s.description, description);
  AssignText(s.startDirection, direction);
  s.nodeElevation = static_cast<int32_t>(elevationFt * 192);
  return s;
}

// Suction pipe, pump, a 20 ft riser to node 4 typed at `node4Ft`, the end.
AnalysisInput Riser(double node4Ft) {
  AnalysisInput in;
  in.segments = {SegmentRecord{}, Record(1, "/10/", "E", 0), Record(2, "/Mu/", "E", 0),
                 Record(3, "/20/Ne/", "U", 0), Record(4, "/15/", "E", node4Ft), Record(5, "/E/", "E", node4Ft)};
  in.branches.resize(2);
  in.branches[1].complete = -1;
  in.branchPaths = {"", "|1|2|3|4|5|"};
  in.branchCount = 1;
  return in;
}

std::vector<Warning> ElevationOnes(const AnalysisInput& in) {
  std::vector<Warning> found;
  for (const Warning& w : AnalysisWarnings(in, AnalysisOutcome{}, PumpResults{}))
    if (w.code == "ELEVATION_MISMATCH") found.push_back(w);
  return found;
}

}  // namespace

TEST(ElevationWarnings, ARiserThatDisagreesWithItsTypedElevations) {
  const std::vector<Warning> found = ElevationOnes(Riser(30));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].level, WarningLevel::kCaution);
  EXPECT_EQ(found[0].branch, 1);
  EXPECT_EQ(found[0].segment, 3);
  EXPECT_EQ(found[0].node, 3);
  EXPECT_EQ(found[0].message,
            "Nodes 3 to 4 rise 20.00 ft by their lengths and directions but 30.00 ft by their "
            "typed elevations: a length or an elevation may be mistyped");

  EXPECT_TRUE(ElevationOnes(Riser(20)).empty());
  // A path naming a record that holds no segment is passed over, not an error.
  AnalysisInput broken = Riser(30);
  broken.segments[4] = SegmentRecord{};
  EXPECT_TRUE(ElevationOnes(broken).empty());
}
