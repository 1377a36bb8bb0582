// The elevation check as a source of the analysis warnings: a segment whose rise by its lengths
// and directions differs from the difference of its nodes' typed elevations by more than an
// inch. A caution: the hydraulics use the typed elevations, and the engineer decides which
// figure was mistyped.
#include "geometry/geometry.h"
#include "warnings/analysis_warnings.h"

void ElevationWarnings(const WarningContext& context, WarningList& into) {
  const AnalysisInput& in = context.input;
  const PipingModel model = PipingModelOfRecords(in.segments, in.branches, in.branchPaths, in.branchCount);
  const ModelGeometry geometry = PlaceModel(model, false);
  for (const ElevationMismatch& e : CheckElevations(model, geometry)) {
    const PlacedSegment* s = FindPlaced(geometry, e.segment);
    into.push_back({WarningLevel::kCaution, "ELEVATION_MISMATCH", s != nullptr ? s->branch : 0,
                    e.segment, e.fromNode, MismatchText(e)});
  }
}
