// The data panel of the current segment on the right of the work screen.
#include "model/segment_data.h"

#include "base/elevation.h"
#include "base/numbers.h"
#include "hydraulics/monitoring.h"
#include "refdata/pipe_specs.h"
#include "screen/displays.h"
#include "screen/screen_services.h"

namespace {

// Draws the data panel from the current record, one labelled row at a time. Drawing is not free of
// side effects: it settles the pipe specification between the record and the program state,
// rewrites one stored label and calls the size lookup, so the record can differ afterwards. The
// specification must be settled before its name is looked up.
const std::string& Label(const Program& p, int entry) {
  return p.screen.panelLabels[static_cast<size_t>(entry)];
}

// A panel row: the label at column 44 and the value right after it.
void ShowRow(Program& p, int row, int entry, const std::string& value) {
  PrintAt(p, row, 44, Label(p, entry));
  PrintText(p, value);
}

bool IsStock(int fluidNo) {
  return fluidNo == 4 || fluidNo == 5;
}

}  // namespace

void ShowSegmentData(Program& p) {
  ShowNodeHeading(p);  // leaves white on blue
  SegmentRecord& seg = p.model.current;
  if (p.spec.currentSpec == 0) LoadSpec(p);
  // The record's own specification wins and becomes the program's current one; a record without
  // one takes over the current one.
  if (seg.specNo != 0) {
    p.spec.currentSpec = seg.specNo;
  } else {
    seg.specNo = static_cast<int16_t>(p.spec.currentSpec);
  }

  PrintAt(p, 13, 44, Label(p, 9));
  HideCursor(p);
  std::string shortName;
  // Entry 0 and numbers past the list leave the name empty instead of indexing outside it.
  if (p.spec.currentSpec > 0 && p.spec.currentSpec < static_cast<int>(p.ref.specList.size())) {
    shortName = p.ref.specList[static_cast<size_t>(p.spec.currentSpec)].shortName;
  }
  PrintAt(p, 13, 57, shortName);

  PrintAt(p, 5, 44, Label(p, 1));
  PrintAt(p, 5, 57, FieldText(seg.fluidName));
  ShowRow(p, 6, 2, FormatPicture(seg.flowGpm, "###### GPM          "));
  ShowRow(p, 8, 4, FormatPicture(seg.temperatureF, "####.#"));
  ShowRow(p, 9, 5, FormatPicture(seg.specificGravity, "  ##.###         "));
  bool stock = IsStock(seg.fluidNo);
  // The label is kept in shared screen state, so it is set on every draw, before ShowRow reads
  // entry 6.
  p.screen.panelLabels[6] = stock ? "Consistency      :" : "Viscosity        :";
  ShowRow(p, 10, 6, FormatPicture(seg.viscosity, stock ? "####.## %    " : "####.## CPS   "));
  ShowRow(p, 11, 7, FormatPicture(seg.vaporPressurePsia, "####.### PSIA"));

  FindSize(p);
  SetColour(p, Colour::kWhite, Colour::kBlue);  // the size lookup may have used the prompt area
  ShowRow(p, 14, 10, " " + TrimmedText(seg.nominalSize) + " inch            ");

  PrintAt(p, 16, 44, "New Node El :  ");
  // An elevation of 1000 sixteenths reads 5 ft 2 in 8/16.
  const ElevationParts split = SplitElevation(seg.nodeElevation);
  PrintAt(p, 16, 57,
          FormatFields("   #### ft ## in ##/16", split.feet, split.inches, split.sixteenths));

  if (p.builder.editFlag) ShowMonitoring(p);
}
