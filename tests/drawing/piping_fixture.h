// Hand-made models as plain data for the drawing tests.
#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/piping_model.h"

struct FixtureSegment {
  int number, from, to;
  const char* description;
  const char* direction;
  double elevationFt;
  const char* size = "";  // nominal size
};

inline PipingModel FixtureModel(std::initializer_list<FixtureSegment> segments,
                                std::initializer_list<std::vector<int>> paths,
                                std::initializer_list<double> endLevelsFt = {}) {
  PipingModel m;
  for (const FixtureSegment& s : segments) {
    if (s.number >= static_cast<int>(m.segments.size())) m.segments.resize(s.number + 1);
    PipingSegment& p = m.segments[s.number];
    p.number = s.number;
    p.fromNode = s.from;
    p.toNode = s.to;
    p.description = s.description;
    p.startDirection = s.direction;
    p.nodeElevation = static_cast<int32_t>(std::lround(s.elevationFt * 192));
    p.nominalSize = s.size;
  }
  int b = 0;
  auto level = endLevelsFt.begin();
  for (const auto& path : paths) {
    const double ft = level != endLevelsFt.end() ? *level++ : 0;
    m.branches.push_back(PipingBranch{++b, path, true, static_cast<int32_t>(std::lround(ft * 192))});
  }
  return m;
}

// Three branches: the main run through the pump, a check valve, a thru tee, a rise of 12 ft,
// a reducer and a control valve to its end vessel at 14 ft; branch 2 off the thru tee by its
// side outlet with a thru tee and a ball valve; branch 3 off that tee, falling 3 ft.
// 17 components, 13 pipe lengths, nodes 1 to 9, 11, 12, 14 and 15.
inline PipingModel ThreeBranchModel(double node6ElevationFt = 12) {
  return FixtureModel(
      {
          {1, 1, 2, "/5/G/3/", "E", 0, "8"},
          {2, 2, 3, "/Mn/", "E", 0, "8"},
          {3, 3, 4, "/10/C/4/Ne/20/", "N", 0, "6"},
          {4, 4, 5, "/T/15/Nu/", "E", 0, "6"},
          {5, 5, 6, "/12/Ne/", "U", 0, "6"},
          {6, 6, 7, "/R/8/", "E", node6ElevationFt, "4"},
          {7, 7, 8, "/V/", "E", 12, "4"},
          {8, 8, 9, "/6/", "E", 12, "4"},
          {9, 9, 10, "/E/", "E", 12, "4"},
          {10, 4, 11, "/Sn/9/", "E", 0, "3"},
          {11, 11, 12, "/T/B/6/", "N", 0, "3"},
          {12, 12, 13, "/E/", "N", 0, "3"},
          {13, 11, 14, "/Sw/4/Nd/", "N", 0, "2"},
          {14, 14, 15, "/3/", "D", 0, "2"},
          {15, 15, 16, "/E/", "D", -3, "2"},
      },
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 10, 11, 12}, {1, 2, 3, 10, 13, 14, 15}},
      {14, 2, -3});
}
