// Where the piping is: the 3-D position of every node and item of the model, in feet (x east,
// y north, z up), from the lengths and directions that were typed. Every branch path is walked
// from node 1 at the suction vessel, which stands at (0, 0, its typed elevation): a pipe length
// runs along the direction in force (a diagonal or a 45-degree rising or falling code splits it
// into its components), components sit at points, a turn changes the direction for what
// follows, a tee or an equipment outlet starts its sub-branch at its own position, and a branch
// ends at its end vessel. A control valve in a rising or falling run takes the one foot of rise
// or fall that the builder adds to the next node by itself.
//
// The typed node elevations are the truth for the hydraulics; the geometry is what the lengths
// and directions say, and the elevation check compares the two. Pure functions on plain data.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "geometry/piping_model.h"

struct Point3 {
  double x = 0;  // ft east
  double y = 0;  // ft north
  double z = 0;  // ft up
};

// The unit vector of a direction code (trailing blanks ignored); (0, 0, 0) for no code.
Point3 DirectionVector(std::string_view code);

struct PlacedItem {
  std::string text;      // the item as in the description: "12", "Ne", "G"
  int component = 0;     // 1 to 21, 0 for a pipe length
  double lengthFt = 0;   // a pipe length
  Point3 start, end;     // equal for a component, except a control valve in a vertical run
  std::string direction; // the direction in force after the item, upper case
};

struct PlacedSegment {
  int number = 0;
  int fromNode = 0;
  int toNode = 0;     // 0 for a segment that ends its branch (its second node is no node)
  int branch = 0;     // the first branch whose path holds it
  Point3 start, end;
  std::string startDirection, endDirection;
  std::vector<PlacedItem> items;
};

struct ModelGeometry {
  std::vector<PlacedSegment> segments;  // in walk order: branch 1's path, then the others' own
  std::vector<int> segmentIndex;        // segment number -> index in segments, -1 when none
  std::vector<Point3> nodes;            // node number -> position
  std::vector<char> nodePlaced;         // node number -> 1 once placed
};

// `withItems` false leaves every placed segment's items out (its ends and directions are the
// same): what the elevation check needs.
ModelGeometry PlaceModel(const PipingModel& m, bool withItems = true);

// The placed segment of a number; null when the walk did not reach it.
const PlacedSegment* FindPlaced(const ModelGeometry& g, int number);
// The position of a node; false when the node was not placed.
bool NodePosition(const ModelGeometry& g, int node, Point3& at);

// The elevation check: a segment whose rise by lengths and directions differs from the
// difference of the typed elevations of its two nodes by more than this.
constexpr double kElevationToleranceFt = 1.0 / 12;  // one inch

struct ElevationMismatch {
  int segment = 0;
  int fromNode = 0, toNode = 0;
  double geometricRiseFt = 0;  // what the lengths and directions give
  double typedRiseFt = 0;      // the difference of the typed elevations
};

// Every segment between two nodes of known elevation, in walk order, except the pump and
// equipment segments (their nozzles stand at heights of their own) and the segments that end a
// branch. Changes nothing.
std::vector<ElevationMismatch> CheckElevations(const PipingModel& m, const ModelGeometry& g);
// The warning of a mismatch: "Nodes 3 to 4 rise 20.00 ft by their lengths and directions but
// 30.00 ft by their typed elevations: a length or an elevation may be mistyped".
std::string MismatchText(const ElevationMismatch& e);
// Feet with two decimals and no leading blanks: "20.00", "-1.50".
std::string FeetText(double ft);
