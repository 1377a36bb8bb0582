#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../analysis/analysis_fixture.h"
#include "../drawing/piping_fixture.h"
#include "model/direction_codes.h"

namespace {

constexpr double kSixteenthFt = 1.0 / 192;

// A model of hand-made segments (number, nodes, description, start direction, elevation of the
// first node in ft) and branch paths.
PipingModel Model(std::initializer_list<FixtureSegment> segments,
                  std::initializer_list<std::vector<int>> paths) {
  return FixtureModel(segments, paths);
}

struct Expected {
  int node;
  double x, y, z;  // hand-worked, ft
};

struct Case {
  const char* name;
  PipingModel model;
  std::vector<Expected> nodes;
};

}  // namespace

TEST(Geometry, HandWorkedNodeCoordinatesToASixteenthOfAnInch) {
  const double r = std::sqrt(0.5);  // 7.0711 ft of each 10 ft at 45 degrees: 7 ft 0 13/16 in
  const Case cases[] = {
      // 10 ft east, an elbow north, 5 ft: an L on the ground, node 1 at its typed 4 ft.
      {"L-shaped run", Model({{1, 1, 2, "/10/Nn/5/", "E", 4}}, {{1}}),
       {{1, 0, 0, 4}, {2, 10, 5, 4}}},
      // 10 ft rising north at 45 degrees, then 10 ft north-east on the level.
      {"45-degree rise", Model({{1, 1, 2, "/10/", "UN", 0}, {2, 2, 3, "/Fn/3/Fne/10/", "UN", 7.07}}, {{1, 2}}),
       {{2, 0, 10 * r, 10 * r}, {3, 10 * r, 10 * r + 3 + 10 * r, 10 * r}}},
      // 5 ft east, 8 ft up, 5 ft west, 8 ft down: back at node 1's place, a control valve in the
      // falling leg taking its foot of fall.
      {"vertical loop",
       Model({{1, 1, 2, "/5/Nu/", "E", 0}, {2, 2, 3, "/8/Nw/", "U", 0}, {3, 3, 4, "/5/Nd/", "W", 8},
              {4, 4, 5, "/V/", "D", 8}, {5, 5, 6, "/7/", "D", 7}},
              {{1, 2, 3, 4, 5}}),
       {{2, 5, 0, 0}, {3, 5, 0, 8}, {4, 0, 0, 8}, {5, 0, 0, 7}, {6, 0, 0, 0}}},
      // A thru tee after 10 ft east; the sub-branch leaves the tee north by its side outlet and
      // rises at 45 degrees for 2 ft.
      {"tee with a sub-branch",
       Model({{1, 1, 2, "/10/", "E", 0}, {2, 2, 3, "/T/6/", "E", 0}, {3, 3, 4, "/E/", "E", 0},
              {4, 2, 4, "/Sn/4/Fun/2/", "E", 0}, {5, 4, 5, "/E/", "UN", 0}},
              {{1, 2, 3}, {1, 4, 5}}),
       {{3, 16, 0, 0}, {4, 10, 4 + 2 * r, 2 * r}}},
      // Equipment with two outlets: the first goes on north, the second leaves west.
      {"equipment outlet",
       Model({{1, 1, 2, "/4/", "E", 0}, {2, 2, 3, "/Qn/", "E", 0}, {3, 3, 4, "/6/", "N", 0},
              {5, 2, 5, "/Qw/", "E", 0}, {6, 5, 6, "/2.5/Fsw/1/", "W", 0}},
              {{1, 2, 3}, {1, 5, 6}}),
       {{3, 4, 0, 0}, {4, 4, 6, 0}, {5, 4, 0, 0}, {6, 1.5 - r, -r, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelGeometry g = PlaceModel(c.model);
    for (const Expected& e : c.nodes) {
      SCOPED_TRACE("node " + std::to_string(e.node));
      Point3 at;
      ASSERT_TRUE(NodePosition(g, e.node, at));
      EXPECT_NEAR(at.x, e.x, kSixteenthFt);
      EXPECT_NEAR(at.y, e.y, kSixteenthFt);
      EXPECT_NEAR(at.z, e.z, kSixteenthFt);
    }
  }
}

TEST(Geometry, ItemsSitOnTheirRunsAndBranchEndsNameNoSecondNode) {
  const PipingModel m = Model({{1, 1, 2, "/3/G/2/Ne/4/", "N", 0}, {2, 2, 3, "/E/", "E", 0}}, {{1, 2}});
  const ModelGeometry g = PlaceModel(m);
  const PlacedSegment* s = FindPlaced(g, 1);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->items.size(), 5u);
  EXPECT_EQ(s->items[1].component, Component::kGateValve);
  EXPECT_NEAR(s->items[1].start.y, 3, 1e-9);
  EXPECT_NEAR(s->items[3].end.y, 5, 1e-9);  // the elbow at the corner
  EXPECT_EQ(s->items[3].direction, "E");
  EXPECT_NEAR(s->items[4].lengthFt, 4, 1e-9);
  EXPECT_EQ(s->endDirection, "E");
  // The end segment's second node is a placeholder that the next branch takes again.
  EXPECT_EQ(FindPlaced(g, 2)->toNode, 0);
  Point3 at;
  EXPECT_FALSE(NodePosition(g, 3, at));
  EXPECT_EQ(FindPlaced(g, 7), nullptr);

  const Point3 une = DirectionVector("UNE ");
  EXPECT_NEAR(une.x, 0.5, 1e-12);
  EXPECT_NEAR(une.z, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(std::hypot(une.x, une.y, une.z), 1, 1e-12);
  EXPECT_EQ(DirectionVector("X").z, 0);
}

TEST(ElevationCheck, TwentyFeetOfVerticalPipeBetweenNodesTypedZeroAndThirty) {
  const PipingModel m =
      Model({{1, 1, 2, "/20/", "U", 0}, {2, 2, 3, "/Ne/5/", "U", 30}, {3, 3, 4, "/E/", "E", 30}},
            {{1, 2, 3}});
  const std::vector<ElevationMismatch> found = CheckElevations(m, PlaceModel(m));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fromNode, 1);
  EXPECT_EQ(found[0].toNode, 2);
  EXPECT_NEAR(found[0].geometricRiseFt, 20, 1e-9);
  EXPECT_NEAR(found[0].typedRiseFt, 30, 1e-9);
  EXPECT_EQ(MismatchText(found[0]),
            "Nodes 1 to 2 rise 20.00 ft by their lengths and directions but 30.00 ft by their "
            "typed elevations: a length or an elevation may be mistyped");
}

TEST(ElevationCheck, OneInchIsTheLimitAndMachinesAreNotChecked) {
  struct Row {
    const char* what;
    double nextElevationFt;
    bool warned;
  } rows[] = {
      {"consistent", 20, false},
      {"one inch short", 20 - 1.0 / 12, false},
      {"one inch over", 20 + 1.0 / 12, false},
      {"a sixteenth more than an inch over", 20 + 17.0 / 192, true},
      {"falling instead", -20, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PipingModel m =
        Model({{1, 1, 2, "/20/", "U", 0}, {2, 2, 3, "/5/", "E", row.nextElevationFt}}, {{1, 2}});
    EXPECT_EQ(CheckElevations(m, PlaceModel(m)).size(), row.warned ? 1u : 0u);
  }
  // A pump and an equipment whose outlet nozzles stand higher than their inlets, a control
  // valve in a rising run with its one foot, a 45-degree rise of 10 ft typed as 7 ft 1 in.
  const PipingModel machines = Model({{1, 1, 2, "/Mu/", "E", 0}, {2, 2, 3, "/Qn/", "U", 2},
                                      {3, 3, 4, "/V/", "U", 3}, {4, 4, 5, "/10/", "UN", 4},
                                      {5, 5, 6, "/E/", "UN", 4 + 7 + 1.0 / 12}},
                                     {{1, 2, 3, 4, 5}});
  for (const ElevationMismatch& e : CheckElevations(machines, PlaceModel(machines)))
    ADD_FAILURE() << MismatchText(e);
}

TEST(PipingModel, ReadFromTheWorkingFilesThroughThePaths) {
  AnalysisModel am;
  SegmentRecord s = AnalysisModel::Liquid(500, 6.065);
  AssignText(s.startDirection, "UN  ");
  AssignText(s.nominalSize, "6");
  am.Segment(1, s, "/Mn/", 0, 1.5);
  am.Segment(2, s, "/12/Ne/30.5/G/", 42.5, 2);
  am.Segment(3, s, "/E/", 0, 2);
  am.Segment(4, s, "/Sn/7/", 7, 2);
  am.Branch(1, {1, 2, 3}, 5);
  am.Branch(2, {1, 4}, 0);
  am.p.model.branchPaths[2] = "|1|4|";
  am.p.model.current.flowGpm = 123;  // the buffers are not touched

  const PipingModel m = ReadPipingModel(am.p);
  ASSERT_EQ(m.branches.size(), 2u);
  EXPECT_EQ(m.branches[1].segments, (std::vector<int>{1, 4}));
  EXPECT_TRUE(m.branches[0].complete);
  EXPECT_EQ(m.branches[0].endLevel, 5 * 192);
  const PipingSegment* two = FindSegment(m, 2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->description, "/12/Ne/30.5/G/");
  EXPECT_EQ(two->startDirection, "UN");
  EXPECT_EQ(two->nominalSize, "6");
  EXPECT_EQ(two->nodeElevation, 2 * 192);
  EXPECT_EQ(two->fromNode, 2);
  EXPECT_EQ(FindSegment(m, 5), nullptr);
  EXPECT_EQ(am.p.model.current.flowGpm, 123);

  // A path naming a record beyond the segment file is the model's error 63; from records in
  // memory such a segment is passed over.
  am.p.model.branchPaths[2] = "|1|99999|";
  EXPECT_EQ(ErrorCodeOf([&] { ReadPipingModel(am.p); }), ErrorCode::kBadRecordNumber);
  std::vector<SegmentRecord> records(3);
  records[1] = am.Read(1);
  const PipingModel held = PipingModelOfRecords(records, {BranchRecord{}, BranchRecord{}},
                                                {"", "|1|2|99999|"}, 1);
  EXPECT_NE(FindSegment(held, 1), nullptr);
  EXPECT_EQ(FindSegment(held, 2), nullptr);  // a record that holds no segment
  EXPECT_EQ(held.segments.size(), 2u);

  EXPECT_EQ(DescriptionItems("/12/Ne/30.5/G/      "), (std::vector<std::string>{"12", "Ne", "30.5", "G"}));
  EXPECT_EQ(PathSegments("|10|2|333|"), (std::vector<int>{10, 2, 333}));
  EXPECT_EQ(ErrorCodeOf([] { PathSegments("|1|x|"); }), ErrorCode::kBadRecordNumber);
}
