// The drawing of the model in the open working files, as the screen and the command line make
// it: the model read once, its geometry, the elevation check and the isometric figure.
#pragma once
#include <vector>

#include "drawing/isometric.h"
#include "geometry/geometry.h"
#include "program.h"

struct PipingDrawing {
  PipingModel model;
  ModelGeometry geometry;
  std::vector<ElevationMismatch> mismatches;
  Figure figure;
};

// Reads the model of the open working files (the branch paths in memory) and draws it.
PipingDrawing DrawPiping(Program& p, const IsometricOptions& options);

// The drawing on pages of paper: the whole model on one page while it has at most
// `branchesPerPage` branches, else one page per group of that many branches in number order,
// each group drawn with the paths from the suction vessel that it shares with the others and its
// title naming its branches. A page more would not make a small model readable; on a large one
// a single page would draw every run too small to read.
std::vector<Figure> PipingDrawingPages(const PipingModel& m, const IsometricOptions& options,
                                       size_t branchesPerPage);

// F6 on the building screen: the drawing on the whole screen in half-block graphics, the
// segment in the current buffer (the one under the listing cursor) highlighted, a legend on
// row 25. Any key returns to the building screen exactly as it was; the key is not handled
// further.
void ShowPipingDrawing(Program& p);
