/*
 * Turns the piping model into isometric figures by one chain: place the model, check its
 * elevations, draw. DrawPiping keeps the result of each stage for its caller, while
 * PipingDrawingPages repeats the chain on each group of branches and returns the figures alone.
 * ShowPipingDrawing uses the first to fill the screen, waits for a key and restores what was
 * there.
 */
#include "drawing/piping_drawing.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/numbers.h"
#include "drawing/figure_canvas.h"
#include "screen/screen_services.h"

PipingDrawing DrawPiping(Program& p, const IsometricOptions& options) {
  PipingDrawing d;
  d.model = ReadPipingModel(p);
  d.geometry = PlaceModel(d.model);
  d.mismatches = CheckElevations(d.model, d.geometry);
  d.figure = IsometricDrawing(d.model, d.geometry, d.mismatches, options);
  return d;
}

std::vector<Figure> PipingDrawingPages(const PipingModel& m, const IsometricOptions& options,
                                       size_t branchesPerPage) {
  // Geometry and check are worked out afresh for each part, so a page's mismatches come from its
  // own branches alone.
  auto draw = [&](const PipingModel& part, const IsometricOptions& o) {
    const ModelGeometry g = PlaceModel(part);
    return IsometricDrawing(part, g, CheckElevations(part, g), o);
  };
  // Zero means no paging; it must stop here, since a step of zero would keep the loop below from
  // advancing.
  if (branchesPerPage == 0 || m.branches.size() <= branchesPerPage) return {draw(m, options)};
  std::vector<Figure> pages;
  for (size_t first = 0; first < m.branches.size(); first += branchesPerPage) {
    PipingModel part = m;
    // The last group may be short: 25 branches at 10 a page give indexes 0-9, 10-19 and 20-24.
    const size_t last = std::min(first + branchesPerPage, m.branches.size());
    part.branches.assign(m.branches.begin() + static_cast<std::ptrdiff_t>(first),
                         m.branches.begin() + static_cast<std::ptrdiff_t>(last));
    IsometricOptions o = options;
    const std::string which = "BRANCHES " + NumberText(part.branches.front().number) + " TO " +
                              NumberText(part.branches.back().number);
    o.title = o.title.empty() ? which : o.title + ", " + which;
    pages.push_back(draw(part, o));
  }
  return pages;
}

namespace {

// Row 25: the colours of the roles, the highlighted segment and the count of warnings.
void ShowLegend(Program& p, int segment, size_t warnings) {
  TextScreen& s = Screen(p);
  for (int col = 1; col <= kScreenCols; ++col) CellAt(s, 25, col) = Cell{' ', Attribute(7, 0)};
  int col = 2;
  auto word = [&](FigureRole role, const std::string& text) {
    SetColour(s, RoleScreenColour(role), 0);
    PrintAt(s, 25, col, text);
    // One blank follows each word: PIPE at column 2 puts VALVE at 2 + 4 + 1 = 7.
    col += static_cast<int>(text.size()) + 1;
  };
  word(FigureRole::Pipe, "PIPE");
  word(FigureRole::Valve, "VALVE");
  word(FigureRole::Fitting, "FITTING");
  word(FigureRole::Machine, "PUMP/EQPT");
  word(FigureRole::Vessel, "VESSEL");
  word(FigureRole::Node, "NODE");
  if (segment > 0) word(FigureRole::Highlight, "SEGMENT " + NumberText(segment));
  word(FigureRole::Mismatch, "ELEV CHECK " + NumberText(static_cast<double>(warnings)));
  SetColour(s, 7, 0);
  // The seven characters end exactly in the last column.
  PrintAt(s, 25, kScreenCols - 6, "Any key");
}

}  // namespace

void ShowPipingDrawing(Program& p) {
  // The screen is kept whole, cursor and colours too, and put back as it was.
  const TextScreen saved = Screen(p);
  IsometricOptions o;
  o.width = 960;  // the proportions of the screen's graphics: 320 x 192 points
  o.height = 576;
  o.title = "PIPING ISOMETRIC";
  // The list of mismatches is left out; the legend gives their count instead.
  o.listMismatches = false;
  o.highlightSegment = p.model.recordInBuffer;
  const PipingDrawing d = DrawPiping(p, o);
  HideCursor(p);
  ShowFigureOnScreen(d.figure, Screen(p), 1, 24, 0);
  ShowLegend(p, o.highlightSegment, d.mismatches.size());
  ReadKey(p);
  Screen(p) = saved;
  // The key that closed the drawing is not handled further.
  p.screen.lastKey = 0;
  p.screen.keyText.clear();
  p.screen.typedText.clear();
}
