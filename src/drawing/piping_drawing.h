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

// F6 on the building screen: the drawing on the whole screen in half-block graphics, the
// segment in the current buffer (the one under the listing cursor) highlighted, a legend on
// row 25. Any key returns to the building screen exactly as it was; the key is not handled
// further.
void ShowPipingDrawing(Program& p);
