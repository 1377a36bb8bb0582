/*
 * Turns the typed segment descriptions of a piping model into points in feet and compares the
 * rises found with the typed elevations. PlaceModel walks the segments of a branch in order,
 * carrying the end point and direction of one into the next, and keeps a segment or node where it
 * was first placed. FindPlaced, NodePosition and CheckElevations read the ModelGeometry it
 * returns, so it must run first and on the same model. In these points x grows to the east, y to
 * the north and z upwards.
 */
#include "geometry/geometry.h"

#include <cmath>

#include "base/numbers.h"
#include "model/direction_codes.h"

namespace {

constexpr double kHalfRoot2 = 0.70710678118654752440;

Point3 Plus(Point3 a, Point3 d, double t) {
  return Point3{a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
}

bool IsCode(std::string_view code) {
  return DirectionNumber(code) != 0;
}

void PlaceNode(ModelGeometry& g, int node, Point3 at) {
  // Zero stands for no node, as for the open end of a branch.
  if (node <= 0) return;
  if (node >= static_cast<int>(g.nodes.size())) {
    g.nodes.resize(static_cast<size_t>(node) + 1);
    g.nodePlaced.resize(static_cast<size_t>(node) + 1, 0);
  }
  // A node reached twice keeps its first place (a damaged model may name it twice).
  if (g.nodePlaced[static_cast<size_t>(node)]) return;
  g.nodes[static_cast<size_t>(node)] = at;
  g.nodePlaced[static_cast<size_t>(node)] = 1;
}

// Places one segment from `at` in direction `direction` (the walk's); returns the segment,
// with its items when `withItems`.
PlacedSegment PlaceSegment(const PipingSegment& s, int branch, Point3 at,
                           const std::string& directionBefore, bool withItems) {
  std::string direction = directionBefore;
  PlacedSegment out;
  out.number = s.number;
  out.fromNode = s.fromNode;
  out.branch = branch;
  // The record's own start direction is the truth where it holds a code.
  if (IsCode(s.startDirection)) direction = s.startDirection;
  out.start = at;
  out.startDirection = direction;
  // Without a valid code this is the zero vector, so lengths leave the point where it is until an
  // item gives a direction.
  Point3 heading = DirectionVector(direction);  // of the direction in force
  bool endsBranch = false;
  ForEachDescriptionItem(s.description, [&](std::string_view text) {
    if (text == "E") endsBranch = true;
    const Point3 start = at;
    double lengthFt = 0;
    int component = 0;
    const char first = text[0];
    if ((first >= '0' && first <= '9') || first == '.') {
      lengthFt = Val(text);
      at = Plus(at, heading, lengthFt);
    } else {
      component = ComponentNumber(first);
      const std::string turn = ItemDirection(text);
      // An item without a direction code keeps the heading; a turn acts on the lengths that follow
      // it.
      if (IsCode(turn)) {
        direction = turn;
        heading = DirectionVector(direction);
      }
      if (component == Component::kControlValve) {
        // One foot of rise or fall, along the run.
        if (std::fabs(heading.z) > 1e-9) at = Plus(at, heading, 1.0 / std::fabs(heading.z));
      }
    }
    // Only the record of the item is optional: the point and direction have already moved, so both
    // modes give the same ends.
    if (!withItems) return;
    PlacedItem& item = out.items.emplace_back();
    item.text = std::string(text);
    item.component = component;
    item.lengthFt = lengthFt;
    item.start = start;
    item.end = at;
    item.direction = direction;
  });
  out.end = at;
  out.endDirection = direction;
  // The end of a branch gets node 0, which PlaceNode ignores and CheckElevations skips.
  out.toNode = endsBranch ? 0 : s.toNode;
  return out;
}

}  // namespace

Point3 DirectionVector(std::string_view code) {
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  if (!IsCode(code)) return {};
  Point3 v;
  bool rising = false, falling = false;
  std::string_view compass = code;
  // The plain verticals must be settled before the prefix is removed, or they would come out
  // 0.7071 long.
  if (code == "U") return Point3{0, 0, 1};
  if (code == "D") return Point3{0, 0, -1};
  if (compass[0] == 'U') {
    rising = true;
    compass.remove_prefix(1);
  } else if (compass[0] == 'D') {
    falling = true;
    compass.remove_prefix(1);
  }
  for (char c : compass) {
    if (c == 'N') v.y += 1;
    if (c == 'S') v.y -= 1;
    if (c == 'E') v.x += 1;
    if (c == 'W') v.x -= 1;
  }
  if (compass.size() == 2) {
    v.x *= kHalfRoot2;
    v.y *= kHalfRoot2;
  }
  // A slope is 45 degrees, which keeps the length at 1: U before NE gives 0.5, 0.5 and 0.7071.
  if (rising || falling) {
    v.x *= kHalfRoot2;
    v.y *= kHalfRoot2;
    v.z = rising ? kHalfRoot2 : -kHalfRoot2;
  }
  return v;
}

ModelGeometry PlaceModel(const PipingModel& m, bool withItems) {
  ModelGeometry g;
  static const std::string kNoDirection;  // before the first segment of a path
  g.segmentIndex.assign(m.segments.size(), -1);
  g.segments.reserve(m.segments.size());  // each segment placed once
  for (const PipingBranch& b : m.branches) {
    Point3 at;
    int before = -1;  // the index of the segment placed before, -1 at the start of the path
    bool started = false;
    for (int n : b.segments) {
      const PipingSegment* s = FindSegment(m, n);
      if (s == nullptr) continue;
      if (!started) {
        // Node 1 at the suction vessel stands at its typed elevation.
        at = Point3{0, 0, s->nodeElevation / 192.0};
        started = true;
      }
      int& index = g.segmentIndex[static_cast<size_t>(n)];
      // Branches may share segments. With paths 1, 2, 3 and 1, 2, 4, the second reuses 1 and 2,
      // and segment 4 starts at the end of 2 with its direction.
      if (index < 0) {
        const std::string& direction =
            before < 0 ? kNoDirection : g.segments[static_cast<size_t>(before)].endDirection;
        PlacedSegment placed = PlaceSegment(*s, b.number, at, direction, withItems);
        PlaceNode(g, placed.fromNode, placed.start);
        PlaceNode(g, placed.toNode, placed.end);
        index = static_cast<int>(g.segments.size());
        g.segments.push_back(std::move(placed));
      }
      at = g.segments[static_cast<size_t>(index)].end;
      before = index;
    }
  }
  return g;
}

// Returns null for a number out of range or a segment on no path. The pointer lasts only while the
// segments of `g` stay unchanged.
const PlacedSegment* FindPlaced(const ModelGeometry& g, int number) {
  if (number <= 0 || number >= static_cast<int>(g.segmentIndex.size())) return nullptr;
  const int index = g.segmentIndex[static_cast<size_t>(number)];
  return index < 0 ? nullptr : &g.segments[static_cast<size_t>(index)];
}

// Leaves `at` untouched when it returns false.
bool NodePosition(const ModelGeometry& g, int node, Point3& at) {
  if (node <= 0 || node >= static_cast<int>(g.nodes.size()) || !g.nodePlaced[static_cast<size_t>(node)])
    return false;
  at = g.nodes[static_cast<size_t>(node)];
  return true;
}

std::vector<ElevationMismatch> CheckElevations(const PipingModel& m, const ModelGeometry& g) {
  std::vector<ElevationMismatch> out;
  std::vector<char> checked(m.segments.size(), 0);
  for (const PipingBranch& b : m.branches) {
    // The last segment of a path has no follower to supply the elevation of its end, so the loop
    // stops before it.
    for (size_t i = 0; i + 1 < b.segments.size(); ++i) {
      const int n = b.segments[i];
      const PipingSegment* s = FindSegment(m, n);
      const PipingSegment* next = FindSegment(m, b.segments[i + 1]);
      const PlacedSegment* placed = FindPlaced(g, n);
      if (s == nullptr || next == nullptr || placed == nullptr || checked[static_cast<size_t>(n)])
        continue;
      checked[static_cast<size_t>(n)] = 1;
      // The typed elevation belongs to the start node of a segment, so the follower's serves as
      // this end's only when it starts at that node.
      if (placed->toNode == 0 || next->fromNode != s->toNode) continue;
      char first = 0;  // of the first item
      bool seen = false;
      ForEachDescriptionItem(s->description, [&](std::string_view item) {
        if (!seen) first = item[0];
        seen = true;
      });
      if (first == 'M' || first == 'Q') continue;
      ElevationMismatch e;
      e.segment = n;
      e.fromNode = s->fromNode;
      e.toNode = s->toNode;
      e.geometricRiseFt = placed->end.z - placed->start.z;
      e.typedRiseFt = (next->nodeElevation - s->nodeElevation) / 192.0;
      // Compared in sixteenths, with room for the rounding of the typed lengths.
      if (std::fabs(e.geometricRiseFt - e.typedRiseFt) * 192 > 16 + 1e-6) out.push_back(e);
    }
  }
  return out;
}

std::string FeetText(double ft) {
  std::string text = FormatPicture(ft, "#######.##");
  // Cuts the blanks that pad the picture on the left, so that the number fits into a sentence.
  return text.substr(text.find_first_not_of(' '));
}

std::string MismatchText(const ElevationMismatch& e) {
  return "Nodes " + NumberText(e.fromNode) + " to " + NumberText(e.toNode) + " rise " +
         FeetText(e.geometricRiseFt) + " ft by their lengths and directions but " +
         FeetText(e.typedRiseFt) + " ft by their typed elevations: a length or an elevation may be mistyped";
}
