// The piping isometric: the standard 30-degree isometric of the model, single-line, built as a
// figure from the geometry. Pipes are lines (one per pipe length, at their true scale, vertical
// runs at their geometric length); each component has its isometric symbol: the valve bow-tie
// with its key letter (and the check valves' arrow), elbows as corners, thru and side out tees,
// reducer and increaser cones, the pump as a circle with its outlet, equipment as a box, the
// control valve with its actuator, the suction and end vessels as tanks at their liquid levels.
// Node numbers stand in circles on leaders, pipe lengths along their pipes, flow arrows on the
// runs, branch numbers at each branch's first own segment, size changes where the nominal size
// changes. The whole is scaled to fit the page; labels are kept from overlapping each other
// (a label with no free place is left out). Pipes of a segment whose typed elevations disagree
// with the geometry are drawn in the Mismatch role, and the warnings are listed under the
// drawing.
#pragma once
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "geometry/geometry.h"

struct IsometricOptions {
  double width = 1100;   // page, figure units
  double height = 800;
  std::string title;     // the heading; none when empty
  int highlightSegment = 0;    // the pipes of this segment are drawn in the Highlight role
  bool listMismatches = true;  // the warnings of the elevation check under the drawing
};

// The page point of a model point (ft) before scaling: x to the right, y downward. North runs
// up to the right at 30 degrees, east down to the right, up straight up.
FigurePoint IsometricPoint(const Point3& p);

Figure IsometricDrawing(const PipingModel& m, const ModelGeometry& g,
                        const std::vector<ElevationMismatch>& mismatches,
                        const IsometricOptions& options);
