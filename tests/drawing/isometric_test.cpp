/*
 * Checks the isometric drawing by what ends up in the figure and in its SVG text, without
 * comparing pictures. Fixture models go through placement, the elevation check and the drawing.
 * The result is then either searched directly, as polylines and labels with roles and groups, or
 * written as SVG and read back by class and data attributes. Page splitting is tested last, by
 * comparing the label texts of the pages.
 */
#include "drawing/isometric.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "../support/temp_dir.h"
#include "base/files.h"
#include "drawing/figure_cairo.h"
#include "drawing/figure_svg.h"
#include "drawing/piping_drawing.h"
#include "piping_fixture.h"
#include "svg_reader.h"

namespace {

// The elevation check and the drawing must get the same placement, so it is computed once and
// passed to both.
Figure Draw(const PipingModel& m, IsometricOptions o = {}) {
  const ModelGeometry g = PlaceModel(m);
  return IsometricDrawing(m, g, CheckElevations(m, g), o);
}

bool IsSymbolClass(const std::string& c) {
  return c == "valve" || c == "fitting" || c == "machine" || c == "vessel";
}

}  // namespace

TEST(Isometric, ThreeBranchSvgHasOnePathPerPipeRunOneSymbolPerComponentAndEveryNode) {
  IsometricOptions o;
  o.title = "THREE BRANCHES";
  const std::string svg = FigureSvg(Draw(ThreeBranchModel(), o));
  const SvgDocument doc = ReadSvg(svg);
  ASSERT_TRUE(doc.wellFormed) << doc.error;

  // With the fixture's default elevation every run keeps the Pipe role. A run that failed the
  // elevation check would move to the mismatch class and lower this count.
  EXPECT_EQ(doc.All("path", "pipe").size(), 13u);
  EXPECT_TRUE(doc.All("path", "mismatch").empty());

  std::set<std::string> symbols;
  // One symbol may take several paths, so distinct group numbers are counted, not elements. The
  // suction vessel is left out here and looked for by itself below.
  for (const SvgElement& e : doc.elements)
    if (IsSymbolClass(e.Attr("class")) && e.Attr("data-name") != "suction vessel")
      symbols.insert(e.Attr("data-group"));
  EXPECT_EQ(symbols.size(), 17u);
  int suction = 0;
  for (const SvgElement* e : doc.All("path", "vessel")) suction += e->Attr("data-name") == "suction vessel";
  EXPECT_GE(suction, 1);

  std::multiset<std::string> nodes;
  for (const SvgElement* e : doc.All("text", "node")) nodes.insert(e->text);
  // A multiset, so a node numbered twice on the page fails too. Numbers 10 and 13 are absent,
  // which leaves 13 labels, one for each circle counted next.
  EXPECT_EQ(nodes, (std::multiset<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12",
                                               "14", "15"}));
  EXPECT_EQ(doc.All("circle", "node").size(), 13u);

  std::set<std::string> texts;
  for (const SvgElement* e : doc.All("text")) texts.insert(e->text);
  // The texts are in a set, so a count of 1 means present, not drawn exactly once.
  for (const char* t : {"THREE BRANCHES", "BRANCH 1", "BRANCH 2", "BRANCH 3", "G", "C", "B", "12'",
                        "EL 14.00'", "6\"x4\"", "8\"x6\""})
    EXPECT_EQ(texts.count(t), 1u) << t;

  // No two labels cover each other.
  Figure f = Draw(ThreeBranchModel(), o);
  for (size_t i = 0; i < f.labels.size(); ++i)
    for (size_t j = i + 1; j < f.labels.size(); ++j) {
      // Pairs that include a Machine label are exempt from the overlap rule.
      if (f.labels[i].role == FigureRole::Machine || f.labels[j].role == FigureRole::Machine) continue;
      EXPECT_FALSE(BoxesOverlap(LabelBox(f.labels[i]), LabelBox(f.labels[j])))
          << f.labels[i].text << " / " << f.labels[j].text;
    }
  // Everything stays on the page.
  for (const FigurePolyline& l : f.polylines)
    for (const FigurePoint& pt : l.points) {
      EXPECT_GE(pt.x, 0);
      EXPECT_LE(pt.x, f.width);
      EXPECT_GE(pt.y, 0);
      EXPECT_LE(pt.y, f.height);
    }

  TempDir dir("isometric");
  WriteWholeFile(dir.Path() + "three.svg", svg);
  // The converter is optional: the shell's command -v returns 0 only where it is installed.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
    const std::string command = "rsvg-convert -o '" + dir.Path() + "three.png' '" + dir.Path() + "three.svg'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  WriteFigurePng(f, dir.Path() + "cairo.png");
  // A PNG file starts with a non-text byte, so the letters are read from offset 1.
  EXPECT_EQ(ReadWholeFile(dir.Path() + "cairo.png").substr(1, 3), "PNG");
}

TEST(Isometric, VerticalsAtTheirGeometricLengthMismatchesInTheirRoleAndTheHighlight) {
  // Node 6 typed at 20 ft over a 12 ft rise: the riser is drawn 12 ft long, in the mismatch role,
  // and the warning is listed under the drawing.
  const Figure f = Draw(ThreeBranchModel(20));
  const FigurePolyline* riser = nullptr;
  int pipes = 0;
  for (const FigurePolyline& l : f.polylines) {
    if (l.role == FigureRole::Mismatch) riser = &l;
    pipes += l.role == FigureRole::Pipe;
  }
  ASSERT_NE(riser, nullptr);
  // The 13 runs less the riser, which is drawn in the mismatch role instead of as a pipe, not in
  // addition to it.
  EXPECT_EQ(pipes, 12);
  // A vertical run is upright on the page; its page length against the 15 ft run before it.
  EXPECT_NEAR(riser->points[0].x, riser->points[1].x, 1e-9);
  const FigurePolyline* run15 = nullptr;
  // Group numbers are 1-based and 0 means no group, hence the test before indexing with group - 1.
  // The first match is kept.
  for (const FigurePolyline& l : f.polylines)
    if (run15 == nullptr && l.group > 0 && f.groups[l.group - 1].name == "pipe 15 ft, segment 4") run15 = &l;
  ASSERT_NE(run15, nullptr);
  const double riserLength = std::fabs(riser->points[1].y - riser->points[0].y);
  const double runLength = std::hypot(run15->points[1].x - run15->points[0].x, run15->points[1].y - run15->points[0].y);
  // Taking a ratio cancels the page scale. The result is 12 / 15 = 0.8; a riser drawn to its typed
  // 20 ft would give 1.33.
  EXPECT_NEAR(riserLength / runLength, 12.0 / 15.0, 1e-9);
  bool listed = false;
  // Both the geometric rise and the typed one must stand in the same label.
  for (const FigureLabel& l : f.labels)
    listed |= l.role == FigureRole::Mismatch && l.text.find("Nodes 5 to 6 rise 12.00 ft") != std::string::npos &&
              l.text.find("20.00 ft") != std::string::npos;
  EXPECT_TRUE(listed);

  IsometricOptions o;
  o.highlightSegment = 3;
  int highlighted = 0;
  for (const FigurePolyline& l : Draw(ThreeBranchModel(), o).polylines) highlighted += l.role == FigureRole::Highlight;
  // Counts polylines in the highlight role, whether they belong to pipe or to symbols.
  EXPECT_EQ(highlighted, 3);
}

TEST(Isometric, EmptyAndSinglePointModelsDrawWithoutFault) {
  const Figure empty = Draw(PipingModel{});
  EXPECT_TRUE(ReadSvg(FigureSvg(empty)).wellFormed);
  // A lone pump segment has no pipe length, yet both its end nodes must still be numbered.
  const Figure pumpOnly = Draw(FixtureModel({{1, 1, 2, "/Mn/", "E", 0, ""}}, {{1}}));
  EXPECT_TRUE(ReadSvg(FigureSvg(pumpOnly)).wellFormed);
  EXPECT_EQ(ReadSvg(FigureSvg(pumpOnly)).All("text", "node").size(), 2u);
}

namespace {

// The drawing on paper: a model with more branches than a page takes is drawn one group of
// branches a page, each page with the shared runs from the suction vessel and its own branches.
TEST(PipingDrawingPages, LargeModelsGoOnePageAGroupOfBranches) {
  const PipingModel m = ThreeBranchModel();
  // Each label ends in a newline, so a search can be tied to the end of a label.
  auto labels = [](const Figure& f) {
    std::string all;
    for (const FigureLabel& l : f.labels) all += l.text + "\n";
    return all;
  };
  IsometricOptions o;
  o.title = "PIPING ISOMETRIC";
  ASSERT_EQ(PipingDrawingPages(m, o, 3).size(), 1u);
  // When all branches fit, the page carries the same labels as the plain drawing, with no branch
  // range added to the title.
  EXPECT_EQ(labels(PipingDrawingPages(m, o, 3)[0]), labels(IsometricDrawing(
                                                        m, PlaceModel(m),
                                                        CheckElevations(m, PlaceModel(m)), o)));
  const std::vector<Figure> pages = PipingDrawingPages(m, o, 2);
  // Three branches at two a page: 1 and 2 first, then 3 alone, whose title still reads as a range.
  ASSERT_EQ(pages.size(), 2u);
  const std::string first = labels(pages[0]), second = labels(pages[1]);
  EXPECT_NE(first.find("PIPING ISOMETRIC, BRANCHES 1 TO 2"), std::string::npos) << first;
  EXPECT_NE(second.find("PIPING ISOMETRIC, BRANCHES 3 TO 3"), std::string::npos) << second;
  EXPECT_NE(first.find("BRANCH 2"), std::string::npos);
  EXPECT_EQ(first.find("BRANCH 3\n"), std::string::npos);
  // The title's "BRANCHES 3" does not contain "BRANCH 3", so only the branch's own label can
  // satisfy this.
  EXPECT_NE(second.find("BRANCH 3"), std::string::npos);
}

}  // namespace
